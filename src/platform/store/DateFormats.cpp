/*
 * Converts between time points, calendar fields and two fixed text formats: the numeric
 * "01/05/2026 10:00:00" and the long English "Monday, 05 January 2026 10:00:00". Both parsers move
 * a Scanner over the text from left to right and validate the fields afterwards. The numeric
 * parser returns fields and leaves the range check and conversion to its caller; the long one does
 * both itself. UTC conversions are plain chrono arithmetic, while local ones use the C library's
 * time zone rules.
 */
#include "platform/store/DateFormats.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace lw {
namespace {

using namespace std::chrono;

// Begins with Sunday because c_encoding numbers the weekdays from Sunday as 0.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

// date.ok() rejects days that the month lacks, such as 02/30 or 02/29/2023. The explicit ranges
// are still needed, because chrono's month and day do not reliably keep numbers above 255. A leap
// second of 60 is refused.
bool IsValid(const CivilTime& t) {
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
           date.ok() && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

// Expects a date that exists, so the parsers call IsValid before they get here.
sys_days DaysOf(const CivilTime& t) {
    return sys_days{year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                   day{static_cast<unsigned>(t.day)}}};
}

// A small cursor over text for the two exact formats.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // Exactly `count` decimal digits.
    bool Digits(std::size_t count, int& value) { return DigitsBetween(count, count, value); }
    // Takes at most `most` digits and leaves the rest for the next step to refuse: with a limit of
    // 2, "123" gives 12 and stops before the 3. The limit also keeps `value` from overflowing. The
    // cursor moves even when too few digits are found, so a failed scan must be abandoned, not
    // retried.
    bool DigitsBetween(std::size_t least, std::size_t most, int& value) {
        std::size_t n = 0;
        value = 0;
        while (n < most && pos_ + n < text_.size() && text_[pos_ + n] >= '0' && text_[pos_ + n] <= '9') {
            value = value * 10 + (text_[pos_ + n] - '0');
            ++n;
        }
        pos_ += n;
        return n >= least;
    }
    // A mismatch leaves the cursor in place, which lets Name try one candidate after another. Case
    // must match. pos_ never passes the end of the text, so substr does not throw.
    bool Literal(std::string_view literal) {
        if (text_.substr(pos_, literal.size()) != literal) return false;
        pos_ += literal.size();
        return true;
    }
    // Index of the name that comes next, or -1.
    template <std::size_t N>
    int Name(const std::array<const char*, N>& names) {
        for (std::size_t i = 0; i < N; ++i) {
            if (Literal(names[i])) return static_cast<int>(i);
        }
        return -1;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool ScanTimeOfDay(Scanner& scan, CivilTime& t) {
    return scan.Digits(2, t.hour) && scan.Literal(":") && scan.Digits(2, t.minute) && scan.Literal(":") &&
           scan.Digits(2, t.second);
}

}  // namespace

std::string FormatInvariantDate(const CivilTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return buffer;
}

std::optional<CivilTime> ParseInvariantDate(std::string_view text) {
    Scanner scan(text);
    CivilTime t;
    // The chain stops at the first mismatch, and AtEnd refuses trailing text. "1/5/2026 10:00:00"
    // fails at once, since the month needs two digits.
    const bool matched = scan.Digits(2, t.month) && scan.Literal("/") && scan.Digits(2, t.day) &&
                         scan.Literal("/") && scan.Digits(4, t.year) && scan.Literal(" ") &&
                         ScanTimeOfDay(scan, t) && scan.AtEnd();
    if (!matched || !IsValid(t)) return std::nullopt;
    return t;
}

std::string FormatUniversalFullDateTime(SystemTime time) {
    const CivilTime t = ToUtcCivil(time);
    const unsigned weekdayIndex = weekday{DaysOf(t)}.c_encoding();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d", kDayNames[weekdayIndex], t.day,
                  kMonthNames[static_cast<std::size_t>(t.month - 1)], t.year, t.hour, t.minute, t.second);
    return buffer;
}

std::optional<SystemTime> ParseUniversalFullDateTime(std::string_view text) {
    Scanner scan(text);
    CivilTime t;
    const int dayName = scan.Name(kDayNames);
    // The day may have one digit here, although the formatter writes two.
    if (dayName < 0 || !scan.Literal(", ") || !scan.DigitsBetween(1, 2, t.day) || !scan.Literal(" ")) {
        return std::nullopt;
    }
    const int monthIndex = scan.Name(kMonthNames);
    if (monthIndex < 0) return std::nullopt;
    t.month = monthIndex + 1;
    if (!scan.Literal(" ") || !scan.Digits(4, t.year) || !scan.Literal(" ") || !ScanTimeOfDay(scan, t) ||
        !scan.AtEnd() || !IsValid(t)) {
        return std::nullopt;
    }
    // The day name must agree with the date: 5 January 2026 is accepted with Monday and refused
    // with Tuesday.
    if (weekday{DaysOf(t)}.c_encoding() != static_cast<unsigned>(dayName)) return std::nullopt;
    if (!FitsSystemTime(t)) return std::nullopt;
    return FromUtcCivil(t);
}

// Whole years only: a signed 64-bit count of nanoseconds from 1970 reaches from September 1677 to
// April 2262, so the partial years at both ends are left out.
bool FitsSystemTime(const CivilTime& time) { return time.year >= 1678 && time.year <= 2261; }

CivilTime ToUtcCivil(SystemTime time) {
    // floor rounds towards the past even before 1970, where a cast would round up: half a second
    // before the epoch becomes 23:59:59 on 31 December 1969. This keeps the time of day below from
    // going negative.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto days = floor<std::chrono::days>(seconds);
    const year_month_day date{days};
    const hh_mm_ss<std::chrono::seconds> clock{seconds - days};
    return CivilTime{static_cast<int>(date.year()),
                     static_cast<int>(unsigned(date.month())),
                     static_cast<int>(unsigned(date.day())),
                     static_cast<int>(clock.hours().count()),
                     static_cast<int>(clock.minutes().count()),
                     static_cast<int>(clock.seconds().count())};
}

SystemTime FromUtcCivil(const CivilTime& t) {
    // Does not check the range itself; a year that FitsSystemTime refuses may overflow.
    return SystemTime{DaysOf(t) + hours{t.hour} + minutes{t.minute} + seconds{t.second}};
}

CivilTime ToLocalCivil(SystemTime time) {
    const std::time_t seconds =
        static_cast<std::time_t>(floor<std::chrono::seconds>(time).time_since_epoch().count());
    std::tm local{};
    localtime_r(&seconds, &local);
    return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

SystemTime FromLocalCivil(const CivilTime& t) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so January 2026 goes in as 126 and 0.
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    // A negative value lets mktime find out whether daylight saving applies on that date; a fixed
    // 0 would shift summer times in zones that use it.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return SystemTime{std::chrono::seconds{seconds}};
}

}  // namespace lw
