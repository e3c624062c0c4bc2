// The date a music report is written, as its head shows it: "TT.MM.JJJJ".
//
// Today's date on the system clock in the local time zone. When SOURCE_DATE_EPOCH holds a number
// of seconds since 1970 (the convention of reproducible builds), that moment's date in UTC is
// taken instead, so scripted runs and tests write the same files on every day.
#pragma once

#include <cstdint>
#include <string>

namespace tarvelin {

std::u16string ReportDateText();

// The date of a moment given in seconds since 1970-01-01 UTC, in UTC, as "TT.MM.JJJJ".
std::u16string DateTextOfEpochSeconds(std::int64_t seconds);

}  // namespace tarvelin
