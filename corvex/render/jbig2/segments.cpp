/*
 * Walks the segments of a JBIG2 stream, decodes them by type and returns the page packed into
 * bits. One PageDecoder reads the global segments and then the page's own, so both share the kept
 * results, the page and the budget. Dictionaries, tables and intermediate regions are kept under
 * their segment numbers for later segments to refer to, while other regions are drawn on the page.
 * The page information has to come before the regions that are drawn, since it creates the plane.
 * After an error other than a MuError, a page that has begun is still returned.
 */
#include "render/jbig2/segments.h"

#include <map>
#include <variant>

#include "base/log.h"
#include "base/mupdf.h"
#include "render/jbig2/halftones.h"
#include "render/jbig2/symbols.h"

namespace corvex::jbig2 {
namespace {

// 7.3. A region's type is that of an intermediate one; those that are drawn at once have 2 or 3 more.
enum Type {
  kSymbolDictionary = 0,
  kTextRegion = 4,
  kPatternDictionary = 16,
  kHalftoneRegion = 20,
  kGenericRegion = 36,
  kRefinementRegion = 40,
  kPageInformation = 48,
  kEndOfPage = 49,
  kEndOfStripe = 50,
  kEndOfFile = 51,
  kTable = 53,
};

constexpr uint32_t kUnknown = 0xFFFFFFFF;
// The shortest header has 4 bytes of number, 1 of flags, 1 of count, 1 of page and 4 of length.
// The region fields are four 32-bit numbers and a byte of flags.
constexpr size_t kMinHeaderBytes = 11, kRegionFieldBytes = 17;
// For the contexts that a segment may set up and keep.
constexpr uint64_t kSegmentCost = 1 << 16;

// 7.2.
struct Header {
  explicit Header(BitReader& data) : number(data.Read(32)) {
    const uint32_t flags = data.Read(8);
    type = BitsOf(flags, 0, 6);
    uint32_t count = data.Read(3);
    // The long form has a flag for each referred segment and one for this segment, padded to
    // bytes: a count of 8 means 9 flags, so 8 / 8 + 1 = 2 bytes. The short form has its flags in
    // the 5 bits that Align passes over.
    if (count == 7) data.Take((count = data.Read(29)) / 8 + 1);
    data.Align();
    while (count-- > 0) referred.push_back(data.Read(number <= 256 ? 8 : number <= 65536 ? 16 : 32));
    data.Read(BitsOf(flags, 6) ? 32 : 8);
    length = data.Read(32);
  }

  uint32_t number, type, length;
  std::vector<uint32_t> referred;
};

// 7.2.7: a generic region of unknown length ends with a marker and the number of its rows.
size_t LengthOf(const Header& header, ByteView data) {
  if (header.length != kUnknown || data.size() <= kRegionFieldBytes) return header.length;
  // The first byte after the region fields tells fax coding from arithmetic coding, and so which
  // marker to seek. The explicit length is needed because a zero byte would end a C string.
  const ByteView marker(BitsOf(data[kRegionFieldBytes], 0) ? "\0\0" : "\xFF\xAC", 2);
  // A marker found at offset 100 gives 100 + 2 + 4 = 106 bytes, which includes the row count that
  // ReadGeneric takes from the end.
  return std::min(data.find(marker, kRegionFieldBytes + 1), data.size()) + marker.size() + 4;
}

class PageDecoder {
 public:
  // With `headers_first`, all headers come before all data (D.2).
  void ReadSegments(ByteView bytes, bool headers_first) {
    BitReader headers(bytes), later(bytes);
    while (headers_first && Header(later).type != kEndOfFile) continue;
    // In a sequential stream both names mean one reader, so taking a body also moves on to the
    // next header. Otherwise `later` now stands behind the last header, where the bodies begin.
    BitReader& bodies = headers_first ? later : headers;
    while (headers.Rest().size() >= kMinHeaderBytes) {
      const Header header(headers);
      if (header.type == kEndOfPage || header.type == kEndOfFile) return;
      // Charged even for a segment that draws nothing, so that a long row of tiny segments still
      // reaches the limit.
      m_budget.Spend(kSegmentCost);
      BitReader body(bodies.Take(LengthOf(header, bodies.Rest())));
      ReadSegment(header, body);
    }
  }

  // A page of unknown height counts only once something has made it grow.
  bool has_page() const { return m_page.height() > 0; }

  Bytes PackedPage() const {
    const size_t stride = (m_page.width() + 7) / 8;
    Bytes rows(stride * m_page.height(), '\0');
    for (int y = 0; y < m_page.height(); ++y) {
      const uint8_t* pixels = m_page.Row(y);
      for (int x = 0; x < m_page.width(); x += 8) {
        unsigned black = 0;
        for (int bit = 0; bit < 8; ++bit)
          black = black << 1 | (x + bit < m_page.width() ? pixels[x + bit] : 0);
        // Planes have 1 for black and the output has 0. The padding is zero before the inversion
        // and so comes out white: at a width of 10, the last 6 bits of a row are ones.
        rows[y * stride + x / 8] = ~black;
      }
    }
    return rows;
  }

 private:
  using Result = std::variant<SymbolDictionary, std::vector<Plane>, HuffmanTable, Plane>;

  void ReadSegment(const Header& header, BitReader& data) {
    // The result is complete before the map changes, so pointers from Referred hold while a
    // segment is decoded. A repeated number replaces the earlier result.
    const auto keep = [&](Result result) { m_results.insert_or_assign(header.number, std::move(result)); };
    switch (header.type) {
      case kSymbolDictionary: return keep(DecodeSymbolDictionary(data, InputsOf(header), m_budget));
      case kPatternDictionary: return keep(DecodePatternDictionary(data, m_budget));
      case kTable: return keep(HuffmanTable::OfSegment(data));
      case kPageInformation: return BeginPage(data);
      // The segment gives the last row of the stripe, so the height is one more. Widening first
      // keeps the largest value from wrapping to 0.
      case kEndOfStripe: return Reach(int64_t{data.Read(32)} + 1);
    }
    // Clears the two bits that tell how a region is used: 38 and 39 both become 36.
    const uint32_t type = header.type & ~3;
    if (type != kTextRegion && type != kHalftoneRegion && type != kGenericRegion && type != kRefinementRegion)
      return;

    // 7.4.1.
    const int64_t width = data.Read(32), height = data.Read(32), x = data.Read(32), y = data.Read(32);
    // The values 0 to 4 follow the order of Operator. Plane's drawing treats larger ones as
    // replacement.
    const Operator how{static_cast<int>(BitsOf(data.Read(8), 0, 3))};
    const bool is_intermediate = header.type == type;
    // The page grows before decoding, so that a refinement of the page finds rows of the page's
    // own colour there. With an unknown length the stated height may be too large, so growth waits
    // for the real one below.
    if (!is_intermediate && header.length != kUnknown) Reach(y + height);
    Plane region = type == kTextRegion ? DecodeTextRegion(data, width, height, InputsOf(header), m_budget)
                   : type == kHalftoneRegion ? ReadHalftone(header, data, width, height)
                   : type == kGenericRegion  ? ReadGeneric(header, data, width, height)
                                             : ReadRefinement(header, data, x, y, width, height);
    if (is_intermediate) return keep(std::move(region));
    Reach(y + region.height());
    m_page.Draw(region, x, y, how, m_budget);
  }

  // 7.4.8.
  void BeginPage(BitReader& data) {
    const uint32_t width = data.Read(32), height = data.Read(32);
    data.Take(8);
    m_isBlack = BitsOf(data.Read(8), 2);
    // A page of unknown height starts with no rows and grows through Reach. With a known height
    // Reach does nothing, and drawing is clipped to the page.
    m_grows = height == kUnknown;
    m_page = Plane(width, m_grows ? 0 : height, m_budget, m_isBlack);
  }

  void Reach(int64_t height) {
    if (m_grows) m_page.GrowTo(height, m_isBlack, m_budget);
  }

  template <class T>
  std::vector<const T*> Referred(const Header& header) const {
    std::vector<const T*> found;
    // Numbers without a result, or with one of another kind, are passed over. The rest keep the
    // order of the header, on which symbol numbering and the choice of tables depend.
    for (const uint32_t number : header.referred) {
      const auto result = m_results.find(number);
      if (result != m_results.end() && std::holds_alternative<T>(result->second))
        found.push_back(&std::get<T>(result->second));
    }
    return found;
  }

  SymbolInputs InputsOf(const Header& header) {
    const auto dictionaries = Referred<SymbolDictionary>(header);
    Symbols symbols;
    for (const SymbolDictionary* dictionary : dictionaries) {
      // Copying symbols draws nothing, but a few bytes of references can name large dictionaries
      // again and again, so it is charged too.
      m_budget.Spend(dictionary->symbols.size() * 2 * sizeof symbols[0]);
      symbols.insert(symbols.end(), dictionary->symbols.begin(), dictionary->symbols.end());
    }
    // Symbols come from all the dictionaries in turn, but the learnt contexts only from the last.
    // This is a copy, which the decoder may change without touching the kept dictionary.
    SymbolInputs inputs{dictionaries.empty() ? SymbolDictionary() : *dictionaries.back(),
                        Referred<HuffmanTable>(header)};
    inputs.dictionary.symbols = std::move(symbols);
    return inputs;
  }

  Plane ReadHalftone(const Header& header, BitReader& data, int64_t width, int64_t height) {
    const auto patterns = Referred<std::vector<Plane>>(header);
    Require(!patterns.empty(), "A JBIG2 halftone has no patterns");
    return DecodeHalftoneRegion(data, width, height, *patterns[0], m_budget);
  }

  // 7.4.6.
  Plane ReadGeneric(const Header& header, BitReader& data, int64_t width, int64_t height) {
    const uint32_t flags = data.Read(8);
    // The last four bytes hold the real number of rows. With a stated height of 1000 and a count
    // of 500, the region gets 500 rows; a larger count cannot raise the height.
    if (const ByteView rest = data.Rest(); header.length == kUnknown && rest.size() >= 4)
      height = std::min<int64_t>(height, BitReader(rest.substr(rest.size() - 4)).Read(32));
    Plane region(width, height, m_budget);
    if (BitsOf(flags, 0)) {
      DecodeFax(data.Rest(), region);
      return region;
    }
    Require(!BitsOf(flags, 4), "PDF does not allow the extended template of JBIG2");
    GenericCoding coding = GenericCoding::Read(data, BitsOf(flags, 1, 2));
    coding.predicts = BitsOf(flags, 3);
    ArithmeticDecoder decoder(data.Rest());
    coding.Decode(decoder, region, m_budget);
    return region;
  }

  // 7.4.7: of an intermediate region, or else of the page.
  Plane ReadRefinement(const Header& header, BitReader& data, int64_t x, int64_t y, int64_t width,
                       int64_t height) {
    const uint32_t flags = data.Read(8);
    RefinementCoding coding = RefinementCoding::Read(data, BitsOf(flags, 0));
    coding.predicts = BitsOf(flags, 1);
    const auto references = Referred<Plane>(header);
    // The cut starts at the region's own corner, so both kinds of reference are decoded with an
    // offset of 0, 0.
    const Plane of_page = references.empty() ? m_page.Cut(x, y, width, height, m_budget) : Plane();
    Plane region(width, height, m_budget);
    ArithmeticDecoder decoder(data.Rest());
    coding.Decode(decoder, region, references.empty() ? of_page : *references[0], 0, 0, m_budget);
    return region;
  }

  // Declared before the results and the page so that it is destroyed after them: their planes
  // release their pixels to it.
  Budget m_budget;
  std::map<uint32_t, Result> m_results;
  Plane m_page;
  bool m_isBlack = false, m_grows = false;
};

}  // namespace

Bytes DecodePage(ByteView globals, ByteView data, bool is_embedded) {
  BitReader file(data);
  bool headers_first = false;
  if (!is_embedded) {
    // D.4.
    file.Take(8);
    const uint32_t flags = file.Read(8);
    headers_first = !BitsOf(flags, 0);
    // The number of pages is present only when this bit is clear.
    if (!BitsOf(flags, 1)) file.Take(4);
  }
  PageDecoder decoder;
  try {
    decoder.ReadSegments(globals, false);
    decoder.ReadSegments(file.Rest(), headers_first);
  } catch (const MuError&) {
    // Passed on even if a page has begun, unlike the errors below.
    throw;
  } catch (const Error& error) {
    if (!decoder.has_page()) throw;
    Log(LogLevel::kError, error.what());
  }
  return decoder.PackedPage();
}

}  // namespace corvex::jbig2
