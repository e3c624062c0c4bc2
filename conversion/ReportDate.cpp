/*
 * Builds the report date as "DD.MM.YYYY" text. ReportDateText reads SOURCE_DATE_EPOCH with
 * from_chars and uses it only when the whole value parses as a signed 64-bit integer; otherwise it
 * takes today's local date through localtime_r. DateTextOfEpochSeconds turns seconds into a
 * calendar date with chrono types.
 */
#include "conversion/ReportDate.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace tarvelin {

namespace {

std::u16string dateText(int day, unsigned month, int year)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02u.%04d", day, month, year);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

std::u16string DateTextOfEpochSeconds(std::int64_t seconds)
{
    using namespace std::chrono;
    // floor, not truncation, keeps moments before 1970 on the right day: -1 gives 31.12.1969.
    const sys_days day = floor<days>(sys_seconds(std::chrono::seconds(seconds)));
    const year_month_day date(day);
    return dateText(static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
}

std::u16string ReportDateText()
{
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr) {
        const std::string_view text(epoch);
        std::int64_t seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // An empty value or trailing text such as "12x" fails this check and falls back to the
        // clock.
        if (error == std::errc() && end == text.data() + text.size()) {
            return DateTextOfEpochSeconds(seconds);
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dateText(local.tm_mday, static_cast<unsigned>(local.tm_mon + 1), local.tm_year + 1900);
}

}  // namespace tarvelin
