// UTC times as ISO 8601 text, by the proleptic Gregorian calendar.
#include "heard/utctime.h"

#include <cstdio>

namespace kestrel {

namespace {

// Converts between seconds since 1970 and calendar text with integer arithmetic alone.
// DaysFromCivil and CivilFromDays are inverses that count years from 1 March, which puts the leap
// day at the end of the year, within cycles of 400 years or 146097 days. UtcIsoText splits off the
// time of day and formats the date; ParseUtcIso goes the other way and uses both conversions to
// reject dates that do not exist.
constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 of a calendar date (month 1-12).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too: January of year 0 counts as year -1, which gives era -1
  // and year 399 of it.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const int shifted_month = month > 2 ? month - 3 : month + 9;
  // Gives the days before a month counted from March: 0, 31, 61, 92 and so on. January is month
  // 10, with 306 days before it.
  const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 719468 is the day count of 1970-01-01 from 0000-03-01, so that date gives 0.
  return era * 146097 + day_of_era - 719468;
}

struct Civil {
  std::int64_t Year;
  int Month, Day;
};

Civil CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  // Takes out the leap days before dividing by 365. The last term keeps day 146096, the leap day
  // that closes the cycle, in year 399 instead of 400.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// For positive `b`. Division in C++ rounds toward zero, so second -1 would fall on day 0; this
// gives day -1, and UtcIsoText shows 1969-12-31T23:59:59Z.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b < 0 ? 1 : 0);
}

// The decimal number of `count` digits at text[at], or -1.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
  // The caller must ensure the text reaches to at + count; ParseUtcIso checks its length first. A
  // sign or blank gives -1, which the range checks there refuse.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string UtcIsoText(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, kDay);
  const std::int64_t in_day = seconds - days * kDay;
  const Civil date = CivilFromDays(days);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                static_cast<long long>(date.Year), date.Month, date.Day,
                static_cast<int>(in_day / 3600), static_cast<int>(in_day / 60 % 60),
                static_cast<int>(in_day % 60));
  return text;
}

std::string UtcDateText(std::int64_t seconds) {
  return UtcIsoText(seconds).substr(0, 10);
}

bool ParseUtcIso(const std::string& text, std::int64_t& seconds) {
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return false;
  }
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59) {
    return false;
  }
  const std::int64_t days = DaysFromCivil(year, month, day);
  // A day past the month's end runs into a later month: 30 February 2026 comes back as 2 March,
  // and 2 is not 30.
  if (CivilFromDays(days).Day != day) return false;  // the 31st of a short month
  seconds = days * kDay + hour * 3600 + minute * 60 + second;
  return true;
}

}  // namespace kestrel
