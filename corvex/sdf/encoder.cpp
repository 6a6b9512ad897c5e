/*
 * Encodes data for PDF streams, as a link in a chain of filters or for a stream object directly.
 * Load pulls everything from an attached input filter and encodes it once, while Flush pushes the
 * encoding of what was written into an attached output filter. FilterChain ignores the direction:
 * it collects the encoders of a chain and applies their encodings itself.
 */
#include "sdf/encoder.h"

#include <ranges>

#include "base/flate.h"

namespace corvex {
namespace {

// ISO 32000-1, 7.4.3.
Bytes EncodeAscii85(ByteView bytes, size_t line_width) {
  Bytes text;
  size_t column = 0;
  const auto put = [&](char character) {
    if (line_width != 0 && column == line_width) {
      text += '\n';
      column = 0;
    }
    text += character;
    ++column;
  };
  for (size_t at = 0; at < bytes.size(); at += 4) {
    const ByteView group = bytes.substr(at, 4);
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
      value = value << 8 | (i < group.size() ? static_cast<uint8_t>(group[i]) : 0);
    // Only a whole group may be shortened, because z stands for four zero bytes; a shorter last
    // group is written out as digits.
    if (value == 0 && group.size() == 4) {
      put('z');
      continue;
    }
    char digits[5];
    for (int i = 5; i-- > 0; value /= 85) digits[i] = static_cast<char>('!' + value % 85);
    // One digit more than there are bytes is enough: "A" is padded to 0x41000000, whose digits
    // begin with "5l", and just these two are written.
    for (size_t i = 0; i <= group.size(); ++i) put(digits[i]);
  }
  if (line_width != 0 && column + 2 > line_width) text += '\n';
  return text += "~>";
}

FilterPtr MakeEncoder(std::string_view name, FilterPtr attached, Encoder::Encoding encode) {
  const auto encoder = std::make_shared<Encoder>(name, std::move(encode));
  encoder->Attach(std::move(attached));
  return encoder;
}

}  // namespace

FilterPtr Encoder::Flate(FilterPtr attached, int level) {
  Require(level >= -1 && level <= 9, "The compression level is not one of -1 to 9");
  return MakeEncoder("Flate", std::move(attached), [level](ByteView bytes) { return Deflate(bytes, level); });
}

FilterPtr Encoder::Ascii85(FilterPtr attached, size_t line_width) {
  return MakeEncoder("ASCII85", std::move(attached),
                     [line_width](ByteView bytes) { return EncodeAscii85(bytes, line_width); });
}

Encoder::Encoder(std::string_view standard_name, Encoding encode)
    : Filter(Concat(standard_name, "Encode"), {}, true),
      m_decodeName(Concat(standard_name, "Decode")),
      m_encode(std::move(encode)) {}

void Encoder::Attach(FilterPtr filter) {
  Filter::Attach(std::move(filter));
  Restart({});
  // With nothing attached it counts as input, so Flush returns before it needs a target.
  m_isInput = !attached() || attached()->IsInput();
  m_loaded = false;
  m_start.reset();
}

void Encoder::Load() {
  if (m_loaded || !m_isInput || Chain().size() == 1) return;
  Restart(Encode(attached()->Read()));
  m_loaded = true;
}

// Each flush replaces what the last one wrote, so the attached filter always holds one complete encoding.
void Encoder::Flush() {
  if (m_isInput) return;
  Filter& target = *attached();
  Require(!target.IsInput(), "An input filter cannot be written");
  if (m_start) {
    // With a start of 10 and a position of 35, 25 bytes are taken back from the target and its
    // count before the data is encoded again.
    const size_t written = target.Tell() - std::min(target.Tell(), *m_start);
    target.Truncate(std::min(*m_start, target.Available().size()));
    target.SetCount(target.count() - std::min(target.count(), written));
  }
  m_start = target.Tell();
  target.Write(Encode(data()));
}

FilterChain::FilterChain(Filter* head) {
  if (!head) return;
  for (Filter* link : head->Chain()) {
    if (dynamic_cast<Encoder*>(link)) m_encoders.push_back(link->SharedAs<const Encoder>());
  }
  Require(!m_encoders.empty(), "The filter chain holds no encoder");
}

void FilterChain::Store(const Obj& stream, ByteView data) const {
  Bytes encoded;
  // The first filter named is the first to decode, so it must encode last. Encode returns new
  // bytes before `encoded`, which `data` may still view, is overwritten.
  for (const auto& encoder : m_encoders | std::views::reverse) data = encoded = encoder->Encode(data);
  stream.SetStreamData(data, Obj::Compression::kNone);

  Array names;
  for (const auto& encoder : m_encoders) names.items.push_back(Name(encoder->DecodeName()));
  if (!names.items.empty()) stream.Put("Filter", names.items.size() == 1 ? names.items[0] : Value(names));
}

FilterChain Marshal<FilterChain>::From(AnyHandle handle) {
  Filter* head = Marshal<Filter*>::From(handle);
  // The handle gives up its filter only after the chain is built, so a chain refused for want of
  // an encoder leaves ownership unchanged.
  FilterChain chain(head);
  if (head) head->Disown();
  return chain;
}

}  // namespace corvex
