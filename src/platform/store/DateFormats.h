#pragma once
#include <chrono>
#include <compare>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

// A calendar date and time of day, to the second, with no time zone attached.
struct CivilTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    auto operator<=>(const CivilTime&) const = default;
};

// A stored date text that does not have the expected format; the message names key and text.
class DateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SystemTime = std::chrono::system_clock::time_point;

// "MM/dd/yyyy HH:mm:ss" with invariant-culture digits, e.g. "06/15/2009 20:45:30".
std::string FormatInvariantDate(const CivilTime& time);
// Exactly that format (two-digit fields, four-digit year 0001..9999, a real calendar date and
// time, no surrounding spaces); nullopt otherwise.
std::optional<CivilTime> ParseInvariantDate(std::string_view text);

// The universal full date/time pattern "U" of the invariant culture, always in UTC:
// "dddd, dd MMMM yyyy HH:mm:ss", e.g. "Monday, 15 June 2009 20:45:30". Sub-seconds are dropped.
std::string FormatUniversalFullDateTime(SystemTime time);
// Reads that pattern back as a UTC time. The day name must be the right one for the date and
// names are matched as written (English, capitalised); the day may have one or two digits.
// A time outside FitsSystemTime gives nullopt.
std::optional<SystemTime> ParseUniversalFullDateTime(std::string_view text);

// Whether the time can be held by a SystemTime (nanoseconds since 1970: years 1678 to 2261).
bool FitsSystemTime(const CivilTime& time);

// Conversions between instants and civil times, in UTC and in the process's local time zone
// (the TZ rules of the C library). A local time that falls into a daylight-saving gap or
// overlap is resolved the way mktime resolves it. The From* forms need FitsSystemTime(time).
CivilTime ToUtcCivil(SystemTime time);
SystemTime FromUtcCivil(const CivilTime& time);
CivilTime ToLocalCivil(SystemTime time);
SystemTime FromLocalCivil(const CivilTime& time);

}  // namespace lw
