/*
 * Converts dates between PDF text, Unix time and separate fields. Parsing takes digits off the
 * front of the text field by field, then checks the whole, so that a bad text yields the empty
 * date instead of an error. Writing a date as PDF text is stricter and throws for an invalid one.
 */
#include "base/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "base/error.h"

namespace corvex {
namespace {

// Takes `count` digits off the front of `text`, if they are there.
int TakeDigits(std::string_view& text, size_t count, int fallback) {
  const std::string_view digits = text.substr(0, count);
  // All or nothing: with too few digits the text stays untouched. At most 4 digits arrive here, so
  // the conversion cannot overflow.
  if (digits.size() < count || digits.find_first_not_of("0123456789") != digits.npos) return fallback;
  text.remove_prefix(count);
  return std::stoi(std::string(digits));
}

bool InRange(int value, int last) {
  return value >= 0 && value <= last;
}

}  // namespace

Date Date::Parse(std::string_view text) {
  if (text.starts_with("D:")) text.remove_prefix(2);
  // Braces evaluate their items from left to right, which this relies on, as each call continues
  // where the last one stopped. "D:2024" gives 1 January 2024 at 00:00:00.
  Date date{TakeDigits(text, 4, 0), TakeDigits(text, 2, 1), TakeDigits(text, 2, 1),
            TakeDigits(text, 2, 0), TakeDigits(text, 2, 0), TakeDigits(text, 2, 0)};
  if (text.starts_with('+') || text.starts_with('-') || text.starts_with('Z')) {
    date.zone = text.front();
    text.remove_prefix(1);
    date.zone_hours = TakeDigits(text, 2, 0);
    // The apostrophe is optional, so +0130 and +01'30' read alike.
    if (text.starts_with('\'')) text.remove_prefix(1);
    date.zone_minutes = TakeDigits(text, 2, 0);
  }
  // "D:20240230" fails here, as February has no day 30.
  return date.IsValid() ? date : Date{};
}

Date Date::FromUnixTime(int64_t seconds) {
  const time_t time = seconds;
  tm parts{};
  if (!gmtime_r(&time, &parts)) return {};
  return {
      parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, 'Z'};
}

Date Date::Now() {
  return FromUnixTime(std::time(nullptr));
}

bool Date::IsValid() const {
  // InRange lets 0 through; the calendar check then rejects month 0 and day 0. The ranges come
  // first because the calendar types hold small numbers and could wrap larger ones.
  return year > 0 && year <= 9999 && InRange(month, 12) && InRange(day, 31) &&
         (std::chrono::year(year) / month / day).ok() && InRange(hour, 23) && InRange(minute, 59) &&
         InRange(second, 59) && InRange(zone_hours, 23) && InRange(zone_minutes, 59) &&
         (zone == 0 || zone == '+' || zone == '-' || zone == 'Z');
}

int64_t Date::ToUnixTime() const {
  tm parts{.tm_sec = second,
           .tm_min = minute,
           .tm_hour = hour,
           .tm_mday = day,
           .tm_mon = month - 1,
           .tm_year = year - 1900};
  // A zone of '+' is ahead of UTC, so its offset is subtracted: 12:00 at +01'00' is 11:00 UTC. 'Z'
  // and an unknown zone both count as UTC.
  const int sign = zone == '+' ? 1 : zone == '-' ? -1 : 0;
  return timegm(&parts) - sign * (zone_hours * 3600 + zone_minutes * 60);
}

std::string Date::ToPdf() const {
  Require(IsValid(), "The date is not valid");
  char text[96];
  const int length =
      std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute, second);
  if (zone == '+' || zone == '-') {
    // Continues right after the seconds; a valid date takes at most 23 characters.
    std::snprintf(text + length, sizeof text - length, "%c%02d'%02d'", zone, zone_hours, zone_minutes);
  }
  return Concat(text, zone == 'Z' ? "Z" : "");
}

}  // namespace corvex
