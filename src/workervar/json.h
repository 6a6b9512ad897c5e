// Pieces of JSON text, written so that JSON.parse reads back the same values.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Bytes that are not UTF-8 become U+FFFD where the whole text is read, as they would alone.
void AppendJsonString(std::string_view text, std::string& json);
// What JSON cannot hold, NaN and the infinities, is written as null, as JSON.stringify writes it, and answers
// false.
bool AppendJsonNumber(double number, std::string& json);

}  // namespace velmora
