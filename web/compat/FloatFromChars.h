// std::from_chars for double, which the libc++ of Debian's emscripten 3.1.6 lacks. Force-included
// (web/CMakeLists.txt) into the core files that need it, so the core keeps the standard call.
// Reads what the standard's general format reads (a decimal number with an optional exponent; no
// sign "+", no leading blanks) with strtod; the worker runs in the "C" locale, so the point is ".".
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general)
{
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !((*p >= '0' && *p <= '9') || *p == '.')) {
        return {first, errc::invalid_argument};
    }
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, errc::invalid_argument};
    if (errno == ERANGE && std::isinf(read)) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

}  // namespace std
