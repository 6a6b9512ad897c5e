#pragma once

#include <map>

#include "graphics/font.h"

struct pdf_cmap;

namespace corvex {

// A map from character codes to CIDs or to Unicode (ISO 32000-1, 9.7.5 and 9.10.3).
class CMap {
 public:
  // One that maps nothing.
  CMap() = default;
  // A stream or the name of a predefined CMap. One that is missing or damaged maps nothing.
  explicit CMap(const Obj& source);
  static CMap Predefined(const std::string& name);
  // One that maps nothing, and has the codes of a simple font.
  static CMap OneByte();

  using Texts = std::map<uint32_t, std::u32string>;

  // Both write the program of a CMap that splits strings into codes as this one does.
  Bytes WriteToUnicode(const Texts& texts) const;
  // As a stream, for the /Encoding of the font that `cid_font` belongs to.
  Obj NewRedirected(const std::map<uint32_t, uint32_t>& cids, const Obj& cid_font) const;

  explicit operator bool() const { return m_cmap != nullptr; }
  bool IsIdentity() const;
  bool IsVertical() const;

  // Both go by the code space ranges, and take codes to have two bytes where there are none.
  CharCode TakeCode(ByteView& string) const;
  Bytes BytesOf(uint32_t code) const;

  std::optional<uint32_t> Lookup(uint32_t code) const;
  std::u32string LookupText(uint32_t code) const;
  // Those that it maps, in ascending order.
  std::vector<uint32_t> Codes() const;

 private:
  // `users` are the CMaps that led here by /UseCMap.
  CMap(const Obj& source, std::vector<int> users);
  std::string WriteCodeSpace() const;
  std::string WriteCode(uint32_t code) const;

  std::shared_ptr<pdf_cmap> m_cmap;
};

}  // namespace corvex
