#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvex {

// ISO 32000-1, 7.9.4. All zeros stands for no date.
struct Date {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char zone = 0;  // '+', '-', 'Z', or 0 when unknown.
  int zone_hours = 0, zone_minutes = 0;

  // No date when the text is not one.
  static Date Parse(std::string_view text);
  static Date FromUnixTime(int64_t seconds);
  static Date Now();

  bool operator==(const Date&) const = default;
  bool IsValid() const;
  int64_t ToUnixTime() const;
  // "D:20240131120000+01'00'"; an invalid date is an error.
  std::string ToPdf() const;
};

}  // namespace corvex
