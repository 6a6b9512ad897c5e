// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_map_range_to_range, pdf_map_one_to_many.
#include "graphics/cmap.h"

#include <span>

#include "base/mufields.h"
#include "base/muhooks.h"
#include "base/mupdf.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// A CMap with more than eight users above it stays empty, so a /UseCMap chain is followed through
// nine streams at most: the first has no users, the ninth has eight.
constexpr int kMaxUseDepth = 8;
// One range can claim four billion codes.
constexpr size_t kMaxListedCodes = 1 << 18;
// The most that a section may hold (9.10.3).
constexpr size_t kEntriesPerSection = 100;

// MuPDF checks every code of a new range against each code space range, one code at a time, and adds the rest
// of a range that a later mapping splits as a new range, checked again. A range wider than two-byte codes
// reach is ignored, and so are the mappings of a program from where they would cost more checks than this.
constexpr uint64_t kWidestRange = 1 << 16;
constexpr uint64_t kChecks = uint64_t{1} << 28;

// What the CMap that MuPDF is reading on this thread has cost so far.
struct MappingCost {
  const pdf_cmap* cmap = nullptr;
  // The number of codes in the widest range accepted since the last reset.
  uint64_t widest = 0;
  uint64_t checked = 0;
};
thread_local MappingCost t_cost;

// Charges a mapping to the program being read and tells whether MuPDF may add it. With one code
// space range, 65536 codes cost 65536 checks the first time and 131072 each time after, so 2048
// such ranges fit and the next is refused.
bool Affordable(const pdf_cmap* cmap, unsigned int low, unsigned int high) {
  // A new program starts with an empty tree of mappings.
  if (cmap != t_cost.cmap || MuMappingCount(cmap) == 0) t_cost = {cmap};
  // A reversed range is passed on free of charge. The subtraction below would wrap, and 5 to 3
  // would count as 2^64 - 1 codes.
  if (high < low) return true;
  // In 32 bits, the range from 0 to FFFFFFFF would have a width of 0 and pass the next test.
  const uint64_t width = uint64_t{high} - low + 1;
  if (width > kWidestRange) return false;
  // At worst the mapping splits the widest range so far.
  t_cost.checked += (width + t_cost.widest) * std::max(MuCodespaceCount(cmap), 1);
  t_cost.widest = std::max(t_cost.widest, width);
  // The sum only grows until the next reset, so once it is over the limit, later mappings that are
  // charged are refused too.
  return t_cost.checked <= kChecks;
}

// A refused mapping is dropped without an error, so MuPDF goes on reading the rest of the program.
const MuInstall kMapRange(mu::pdf_map_range_to_range, [](fz_context* context, pdf_cmap* cmap,
                                                         unsigned int low, unsigned int high, int out) {
  if (Affordable(cmap, low, high)) mu::pdf_map_range_to_range.own(context, cmap, low, high, out);
});

// Charged as a range of one code, since even a single code can split the widest range.
const MuInstall kMapOne(mu::pdf_map_one_to_many,
                        [](fz_context* context, pdf_cmap* cmap, unsigned int low, int* values, size_t len) {
                          if (Affordable(cmap, low, low))
                            mu::pdf_map_one_to_many.own(context, cmap, low, values, len);
                        });

std::shared_ptr<pdf_cmap> Owning(pdf_cmap* cmap) {
  return {cmap, MuDropper<pdf_drop_cmap>()};
}

// Writes at least two digits a byte, so 0x41 in two bytes is 0041. The buffer has room for the
// eight digits of any 32-bit value and the terminator.
std::string Hex(uint32_t value, int bytes) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%0*X", 2 * std::clamp(bytes, 1, 4), value);
  return digits;
}

// Above U+FFFF a character becomes a surrogate pair. For U+1F600, c >> 10 is 7D, which gives D83D,
// and the low ten bits are 200, which gives DE00.
std::string Utf16Hex(std::u32string_view text) {
  std::string hex;
  for (const char32_t c : text) {
    hex += c < 0x10000 ? Hex(c, 2) : Hex(0xD7C0 + (c >> 10), 2) + Hex(0xDC00 + (c & 0x3FF), 2);
  }
  return hex;
}

// 250 entries become sections of 100, 100 and 50, each headed by its own count. No entries give no
// section at all.
std::string Sections(std::string_view kind, const std::vector<std::string>& entries) {
  std::string sections;
  for (size_t first = 0; first < entries.size(); first += kEntriesPerSection) {
    const auto section =
        std::span(entries).subspan(first, std::min(kEntriesPerSection, entries.size() - first));
    sections += Concat(section.size(), " begin", kind, '\n');
    for (const std::string& entry : section) sections += entry + '\n';
    sections += Concat("end", kind, '\n');
  }
  return sections;
}

// `body` has to end in a line break, because endcmap follows it directly.
Bytes Program(std::string_view name, std::string_view ordering, std::string_view body) {
  return Concat("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n",
                "/CIDSystemInfo << /Registry (Adobe) /Ordering (", ordering, ") /Supplement 0 >> def\n",
                "/CMapName /", name, " def\n", body,
                "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
}

}  // namespace

CMap::CMap(const Obj& source) : CMap(source, {}) {}

CMap::CMap(const Obj& source, std::vector<int> users) {
  if (source.IsName()) *this = Predefined(source.AsName());
  // A CMap that uses itself, directly or through others, is read once.
  const bool cycle = std::find(users.begin(), users.end(), source.number()) != users.end();
  // A name ends here too, as it is no stream, with whatever Predefined found for it.
  if (!source.IsStream() || users.size() > kMaxUseDepth || (source.IsIndirect() && cycle)) return;
  // Added before /UseCMap is followed, so that the CMaps further down can recognise this one as
  // their user.
  users.push_back(source.number());
  try {
    const MuStream stream(Mu(pdf_open_stream, source.raw()));
    m_cmap = Owning(Mu(pdf_load_cmap, stream.get()));
  } catch (const MuError&) {
    return;
  }
  // The dictionary's /WMode wins over the one that the program set, which is only the default.
  m_cmap->wmode = source["WMode"].AsInt(m_cmap->wmode);
  // Likewise the dictionary's /UseCMap comes first, and the name in the program counts only where
  // the dictionary has no such entry.
  const CMap used = source["UseCMap"] ? CMap(source["UseCMap"], users) : Predefined(m_cmap->usecmap_name);
  // MuPDF takes a reference of its own, so `used` may go away, and lends its code space ranges to
  // a CMap that has none.
  if (used) Mu(pdf_set_usecmap, m_cmap.get(), used.m_cmap.get());
}

CMap CMap::Predefined(const std::string& name) {
  CMap cmap;
  // The first call returns null for an unknown name, where the second would throw. The second also
  // resolves the CMap that the found one uses.
  if (Mu(pdf_load_builtin_cmap, name.c_str())) cmap.m_cmap = Owning(Mu(pdf_load_system_cmap, name.c_str()));
  return cmap;
}

CMap CMap::OneByte() {
  CMap cmap;
  cmap.m_cmap = Owning(Mu(pdf_new_cmap));
  Mu(pdf_add_codespace, cmap.m_cmap.get(), 0, 0xFF, 1);
  return cmap;
}

std::string CMap::WriteCodeSpace() const {
  std::vector<std::string> ranges;
  for (int i = 0; m_cmap && i < m_cmap->codespace_len; ++i) {
    const auto& range = m_cmap->codespace[i];
    ranges.push_back(Concat('<', Hex(range.low, range.n), "> <", Hex(range.high, range.n), '>'));
  }
  // The same two-byte codes that TakeCode and BytesOf assume when there are no ranges.
  if (ranges.empty()) ranges.push_back("<0000> <FFFF>");
  return Sections("codespacerange", ranges);
}

// The digits follow BytesOf, so a code is written as long as the code space ranges written beside
// it demand.
std::string CMap::WriteCode(uint32_t code) const {
  return Concat('<', Hex(code, BytesOf(code).size()), "> ");
}

Bytes CMap::WriteToUnicode(const Texts& texts) const {
  std::vector<std::string> entries;
  for (const auto& [code, text] : texts) {
    if (!text.empty()) entries.push_back(Concat(WriteCode(code), '<', Utf16Hex(text), '>'));
  }
  return Program("Adobe-Identity-UCS", "UCS",
                 "/CMapType 2 def\n" + WriteCodeSpace() + Sections("bfchar", entries));
}

Obj CMap::NewRedirected(const std::map<uint32_t, uint32_t>& cids, const Obj& cid_font) const {
  constexpr const char* kName = "Redirected";
  std::vector<std::string> entries;
  for (const auto& [code, cid] : cids) entries.push_back(Concat(WriteCode(code), cid));
  // The new CMap names the font's own character collection, so that its CIDs are read as those of
  // that font.
  const Obj system = cid_font["CIDSystemInfo"];
  const std::string body = Concat("/CMapType 1 def\n/WMode ", int{IsVertical()}, " def\n", WriteCodeSpace(),
                                  Sections("cidchar", entries));
  return cid_font.document().NewStream(Program(kName, system["Ordering"].AsText(), body),
                                       {{"Type", Name("CMap")},
                                        {"CMapName", Name(kName)},
                                        {"CIDSystemInfo", system},
                                        {"WMode", int{IsVertical()}}});
}

bool CMap::IsIdentity() const {
  return m_cmap && std::string_view(m_cmap->cmap_name).starts_with("Identity-");
}

bool CMap::IsVertical() const {
  return m_cmap && m_cmap->wmode == 1;
}

CharCode CMap::TakeCode(ByteView& string) const {
  CharCode taken;
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(string.data()));
  if (m_cmap && m_cmap->codespace_len > 0) {
    taken.length = pdf_decode_cmap(m_cmap.get(), bytes, bytes + string.size(), &taken.code);
  } else {
    // Two bytes, high byte first: 01 02 is code 0102. A lone last byte is a code by itself.
    taken.length = std::min<size_t>(string.size(), 2);
    for (uint32_t i = 0; i < taken.length; ++i) taken.code = taken.code << 8 | bytes[i];
  }
  string.remove_prefix(taken.length);
  return taken;
}

Bytes CMap::BytesOf(uint32_t code) const {
  int length = 0;
  for (int i = 0; m_cmap && i < m_cmap->codespace_len; ++i) {
    const auto& range = m_cmap->codespace[i];
    // Where several ranges hold the code, the shortest wins: with 00 to 80 and 0000 to FFFF, code
    // 41 takes one byte.
    if (range.low <= code && code <= range.high && (!length || range.n < length)) length = range.n;
  }
  Bytes bytes;
  for (int i = length ? std::min(length, 4) : 2; i-- > 0;) bytes += static_cast<char>(code >> 8 * i);
  return bytes;
}

std::optional<uint32_t> CMap::Lookup(uint32_t code) const {
  const int value = m_cmap ? pdf_lookup_cmap(m_cmap.get(), code) : -1;
  // A negative value means no mapping, while CID 0 is a valid result.
  return value < 0 ? std::nullopt : std::optional<uint32_t>(value);
}

std::u32string CMap::LookupText(uint32_t code) const {
  int units[PDF_MRANGE_CAP];
  const int count = m_cmap ? pdf_lookup_cmap_full(m_cmap.get(), code, units) : 0;
  std::u32string text;
  for (int i = 0; i < count; ++i) {
    // Surrogates are known by their top bits: D83D >> 10 is 36 and DE00 >> 10 is 37. The pair
    // joins to (7D << 10) + 200, which is 1F600, and the low half is then skipped. Zero units are
    // left out.
    const bool is_pair = i + 1 < count && units[i] >> 10 == 0x36 && units[i + 1] >> 10 == 0x37;
    if (units[i]) text += is_pair ? ((units[i] - 0xD7C0) << 10) + (units[i + 1] & 0x3FF) : units[i];
    i += is_pair;
  }
  return text;
}

std::vector<uint32_t> CMap::Codes() const {
  std::vector<uint32_t> codes;
  const auto add = [&](uint64_t low, uint64_t high) {
    // The 64-bit counter lets a range that ends at FFFFFFFF finish. The limit counts codes before
    // duplicates are removed, and this CMap's own codes come before those of the CMaps it uses.
    for (uint64_t code = low; code <= high && codes.size() < kMaxListedCodes; ++code) codes.push_back(code);
  };
  for (const pdf_cmap* cmap = m_cmap.get(); cmap;) {
    const MuCMapRanges found = MuRangesOf(cmap);
    for (const auto& [low, high] : found.ranges) add(low, high);
    cmap = found.used;
  }
  std::ranges::sort(codes);
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

}  // namespace corvex
