/*
 * Translates the short names in inline image dictionaries and finds where the image's data ends.
 * ExpandAbbreviations has to run on a dictionary before FindInlineImageData gets it, because the
 * length estimate looks only for the full names. The search for EI starts behind the bytes that
 * the dictionary promises. A candidate that isn't exactly where the data should stop counts only
 * if plausible content follows it.
 */
#include "content/inlineimage.h"

#include <cmath>
#include <span>

namespace corvex {
namespace {

using Abbreviation = std::pair<std::string_view, std::string_view>;

constexpr Abbreviation kKeys[] = {{"BPC", "BitsPerComponent"},
                                  {"CS", "ColorSpace"},
                                  {"D", "Decode"},
                                  {"DP", "DecodeParms"},
                                  {"F", "Filter"},
                                  {"H", "Height"},
                                  {"IM", "ImageMask"},
                                  {"I", "Interpolate"},
                                  {"L", "Length"},
                                  {"W", "Width"}};
constexpr Abbreviation kColorSpaces[] = {
    {"G", "DeviceGray"}, {"RGB", "DeviceRGB"}, {"CMYK", "DeviceCMYK"}, {"I", "Indexed"}};
constexpr Abbreviation kFilters[] = {
    {"AHx", "ASCIIHexDecode"}, {"A85", "ASCII85Decode"},  {"LZW", "LZWDecode"}, {"Fl", "FlateDecode"},
    {"RL", "RunLengthDecode"}, {"CCF", "CCITTFaxDecode"}, {"DCT", "DCTDecode"}};

// Nested arrays are expanded too, so the colour space [/I /RGB 255 ...] becomes Indexed over
// DeviceRGB.
void Expand(Operand& operand, std::span<const Abbreviation> abbreviations) {
  for (Operand& item : operand.items) Expand(item, abbreviations);
  if (operand.type != Obj::Type::kName) return;
  const auto found = std::ranges::find(abbreviations, operand.bytes, &Abbreviation::first);
  if (found != abbreviations.end()) operand.bytes = found->second;
}

bool IsSpace(char character) {
  return kWhiteSpace.find(character) != kWhiteSpace.npos;
}

// How long the data is at least. A named colour space counts as one component.
size_t LeastLength(const Operand& dictionary, ByteView data) {
  const Operand* filter = dictionary.Find("Filter");
  // The first filter of an array is the one to decode first, so it alone decides what the bytes
  // look like.
  if (filter && filter->type == Obj::Type::kArray)
    filter = filter->items.empty() ? nullptr : &filter->items[0];
  // ASCII85 data can contain the letters EI but no tilde, which begins its end mark. Other
  // encodings tell no length in advance, hence 0.
  if (filter) return filter->bytes == "ASCII85Decode" ? std::min(data.find('~'), data.size()) : 0;
  const auto number = [&](std::string_view key) {
    const Operand* value = dictionary.Find(key);
    return value ? std::max(value->number, 0.0) : 1;
  };
  const Operand* space = dictionary.Find("ColorSpace");
  const int components = !space ? 1 : space->bytes == "DeviceRGB" ? 3 : space->bytes == "DeviceCMYK" ? 4 : 1;
  // Rows are padded to whole bytes: a mask 10 wide and 4 high, at 1 bit, takes ceil(10 / 8) * 4 =
  // 8 bytes.
  const double length =
      std::ceil(number("Width") * number("BitsPerComponent") * components / 8) * number("Height");
  return length <= static_cast<double>(data.size()) ? static_cast<size_t>(length) : 0;
}

// The letters EI also occur in samples; only behind the real ones does text follow.
bool ContentFollows(ByteView rest) {
  if (!rest.empty() && !IsSpace(rest[0]) && rest[0] != '/' && rest[0] != 'Q') return false;
  for (const unsigned char character : rest.substr(0, 10)) {
    // A string may hold arbitrary bytes, so the check ends where one opens.
    if (character == '(') break;
    if (character > '~' || (character < ' ' && (character == 0 || !IsSpace(character)))) return false;
  }
  return true;
}

}  // namespace

std::string_view AbbreviatedKey(std::string_view key) {
  const auto found = std::ranges::find(kKeys, key, &Abbreviation::second);
  return found == std::end(kKeys) ? key : found->first;
}

void ExpandAbbreviations(Operand& dictionary) {
  for (size_t i = 0; i + 1 < dictionary.items.size(); i += 2) {
    Operand &key = dictionary.items[i], &value = dictionary.items[i + 1];
    Expand(key, kKeys);
    if (key.bytes == "ColorSpace") Expand(value, kColorSpaces);
    if (key.bytes == "Filter") Expand(value, kFilters);
  }
}

InlineImageData FindInlineImageData(const Operand& dictionary, ByteView rest) {
  const size_t start = rest.starts_with("\r\n") ? 2 : !rest.empty() && IsSpace(rest[0]) ? 1 : 0;
  const ByteView data = rest.substr(start);
  const size_t least = LeastLength(dictionary, data);
  // Without a known length this is npos, which no candidate equals, so each one must pass
  // ContentFollows.
  const size_t expected = least > 0 ? data.find_first_not_of(kWhiteSpace, least) : data.npos;
  for (size_t at = data.find("EI", least); at != data.npos; at = data.find("EI", at + 1)) {
    if (at != expected && !ContentFollows(data.substr(at + 2))) continue;
    // White space before EI is a separator only behind the promised bytes; within them it is a
    // sample and stays.
    const bool spaced = at > least && IsSpace(data[at - 1]);
    return {data.substr(0, at - spaced), start + at + 2};
  }
  return {data, rest.size()};
}

}  // namespace corvex
