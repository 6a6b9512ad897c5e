/*
 * Decodes symbol dictionaries and the text regions that set their symbols. Both take their numbers
 * from a NumberReader, by Huffman tables or arithmetic coding as the segment's flags say.
 * Typesetter places symbols along strips and may refine them first; text regions use it for the
 * whole picture, dictionaries to compose a new symbol from earlier ones. A dictionary starts with
 * the symbols of those it refers to, appends its own to the same list and exports a selection.
 * Reads follow the order of the coded data, so moving one changes what later ones get.
 */
#include "render/jbig2/symbols.h"

#include <span>

#include "render/jbig2/numbers.h"

namespace corvex::jbig2 {
namespace {

using enum Field;

constexpr size_t kMaxSymbols = 1 << 22;
// What a step through the data costs, in pixels, even if it draws nothing.
constexpr uint64_t kStepCost = 64;

// Bits of a segment's flags that choose a field's table: one of the standard ones from `first_standard` on,
// or, when all are set, the next of those that the segment refers to.
struct TableChoice {
  // For kFirstS, a choice of 1 means standard table 6 + 1 = 7, and 3, with both bits set, means a
  // table of the segment's own.
  Field field;
  int lowest_bit, bits, first_standard;
};

constexpr TableChoice kTextTables[] = {
    {kFirstS, 0, 2, 6},         {kStepS, 2, 2, 8},      {kStripStep, 4, 2, 11}, {kRefinedWidth, 6, 2, 14},
    {kRefinedHeight, 8, 2, 14}, {kRefinedX, 10, 2, 14}, {kRefinedY, 12, 2, 14}, {kRefinementSize, 14, 1, 1}};
constexpr TableChoice kDictionaryTables[] = {
    {kHeightStep, 2, 2, 4}, {kWidthStep, 4, 2, 2}, {kBitmapSize, 6, 1, 1}, {kInstanceCount, 7, 1, 1}};

void ChooseTables(NumberReader& numbers, uint32_t flags, std::span<const TableChoice> choices,
                  const SymbolInputs& inputs) {
  // Own tables are handed out in the order of `choices`, so the order of the entries in the arrays
  // above matters.
  size_t next_own = 0;
  for (const auto& [field, lowest_bit, bits, first_standard] : choices) {
    const int choice = BitsOf(flags, lowest_bit, bits);
    const bool is_own = choice == (1 << bits) - 1;
    // There are 15 standard tables: a choice of 2 for kRefinedWidth would be table 16 and fails.
    Require(is_own ? next_own < inputs.tables.size() : first_standard + choice <= 15,
            "A JBIG2 table is missing");
    numbers.Use(field, is_own ? *inputs.tables[next_own++] : HuffmanTable::Standard(first_standard + choice));
  }
}

// Lays symbols out in strips. S runs along a strip and T across it. The defaults are those of Table 17.
struct Typesetter {
  void Set(Plane& region, int64_t count);
  const Plane& ReadSymbol();
  // Returns how far the symbol reaches along the strip.
  int64_t SetOne(Plane& region, int64_t s, int64_t t);

  NumberReader& numbers;
  RefinementCoding& refinement;
  const Symbols& symbols;
  // The number of symbols that an id may name, which can exceed the size of `symbols` while a
  // dictionary is still being decoded.
  size_t id_count;
  Budget& budget;
  bool refines = true, is_transposed = false, from_top = true, from_right = false;
  int strip_bits = 0, extra_step = 0;
  Operator how = Operator::kOr;
};

void Typesetter::Set(Plane& region, int64_t count) {
  // The first strip is the negated first number plus the one read in the loop. `first_s` is also a
  // running sum, from the start of one strip to the next.
  int64_t strip = -numbers.Read(kStripStep), first_s = 0;
  while (count > 0) {
    strip += numbers.Read(kStripStep);
    first_s += numbers.Read(kFirstS);
    for (int64_t s = first_s;;) {
      budget.Spend(kStepCost);
      // With strip_bits of 2, strip 3 and an offset of 1 give 3 * 4 + 1 = 13.
      const int64_t t =
          strip * (1 << strip_bits) + (strip_bits ? numbers.ReadPlain(kOffsetInStrip, strip_bits) : 0);
      // Leaves `s` on the symbol's last pixel: one of width 10 set at 5 ends at 14, and a step of
      // 3 then gives 17 before extra_step.
      s += SetOne(region, s, t) - 1;
      // Read even after the last symbol, so that the strip's end mark is consumed and the next
      // number is read from the right place.
      const std::optional<int64_t> step = numbers.ReadOrEnd(kStepS);
      if (--count == 0 || !step) break;
      s += *step + extra_step;
    }
  }
}

const Plane& Typesetter::ReadSymbol() {
  // The index is checked against the symbols decoded so far, so a symbol cannot be built from
  // itself or a later one.
  return *symbols[CheckedIndex(numbers.ReadSymbolId(id_count), symbols.size(), "JBIG2 symbol")];
}

int64_t Typesetter::SetOne(Plane& region, int64_t s, int64_t t) {
  const Plane* symbol = &ReadSymbol();
  Plane refined;
  if (refines && numbers.ReadPlain(kIsRefined, 1)) {
    const int64_t wider = numbers.Read(kRefinedWidth), taller = numbers.Read(kRefinedHeight);
    const int64_t x = numbers.Read(kRefinedX), y = numbers.Read(kRefinedY);
    // The differences may be negative; Plane fails if a side falls below zero.
    refined = Plane(symbol->width() + wider, symbol->height() + taller, budget);
    // Half the growth goes before the old symbol: a width larger by 4 and an x of 1 give an offset
    // of 3. The shift rounds down, so -3 becomes -2.
    numbers.Refine(refinement, refined, *symbol, (wider >> 1) + x, (taller >> 1) + y, budget);
    symbol = &refined;
  }
  if (is_transposed) {
    region.Draw(*symbol, from_right ? t - symbol->width() + 1 : t, s, how, budget);
    return symbol->height();
  }
  // When the bottom is the reference, `t` is the symbol's last row: at t = 20, a height of 8
  // covers rows 13 to 20. from_right matters only in transposed strips, as `s` is the left edge
  // here.
  region.Draw(*symbol, s, from_top ? t : t - symbol->height() + 1, how, budget);
  return symbol->width();
}

class DictionaryDecoder {
 public:
  // The initialisers read the segment's header, and they run in the order in which the members are
  // declared, not in the order of this list. IsHuffman and Aggregates need m_flags, and m_total
  // needs the inherited symbols.
  DictionaryDecoder(BitReader& data, SymbolInputs& inputs, Budget& budget)
      : m_data(data),
        m_budget(budget),
        m_symbols(inputs.dictionary.symbols),
        m_flags(data.Read(16)),
        m_generic(IsHuffman() ? GenericCoding() : GenericCoding::Read(data, BitsOf(m_flags, 10, 2))),
        m_refinement(Aggregates() ? RefinementCoding::Read(data, BitsOf(m_flags, 12)) : RefinementCoding()),
        m_exportCount(data.Read(32)),
        m_total(m_symbols.size() + data.Read(32)),
        m_numbers(data, IsHuffman()) {
    Require(m_total <= kMaxSymbols, "A JBIG2 dictionary has too many symbols");
    if (IsHuffman()) ChooseTables(m_numbers, m_flags, kDictionaryTables, inputs);
    if (BitsOf(m_flags, 8)) {
      // Goes on learning from the last dictionary referred to. `inputs` is this decoder's own
      // copy, so the contexts can be moved out.
      m_generic.contexts = std::move(inputs.dictionary.generic_contexts);
      m_refinement.contexts = std::move(inputs.dictionary.refinement_contexts);
    }
  }

  SymbolDictionary Decode() {
    // Heights are coded as differences from class to class. A class may be empty, so each pass is
    // charged.
    for (int64_t height = 0; m_symbols.size() < m_total;) {
      m_budget.Spend(kStepCost);
      ReadHeightClass(height += m_numbers.Read(kHeightStep));
    }
    if (!BitsOf(m_flags, 9)) return {ReadExports()};
    return {ReadExports(), std::move(m_generic.contexts), std::move(m_refinement.contexts)};
  }

 private:
  bool IsHuffman() const { return BitsOf(m_flags, 0); }
  bool Aggregates() const { return BitsOf(m_flags, 1); }
  void Add(Plane symbol) { m_symbols.push_back(std::make_shared<Plane>(std::move(symbol))); }

  void ReadHeightClass(int64_t height) {
    // With Huffman coding and no aggregates, a class gives its widths first and then one bitmap of
    // all its symbols.
    const bool is_collective = IsHuffman() && !Aggregates();
    std::vector<int64_t> edges{0};
    for (int64_t width = 0; const std::optional<int64_t> step = m_numbers.ReadOrEnd(kWidthStep);) {
      // `edges` starts with one entry, so its size already counts the symbol about to be read.
      // With 8 symbols present and a total of 10, a class of collective symbols may add two, and
      // the third fails at 8 + 3.
      Require(m_symbols.size() + edges.size() <= m_total, "A JBIG2 dictionary has more symbols than it says");
      // In a collective class this plane has no rows; making it checks the width and charges the
      // overhead.
      Plane symbol(width += *step, is_collective ? 0 : height, m_budget);
      if (is_collective) {
        edges.push_back(edges.back() + width);
        continue;
      }
      // The direct decoding is reached only without Huffman coding, when there is an arithmetic
      // decoder to use.
      Aggregates() ? ReadAggregate(symbol) : m_generic.Decode(*m_numbers.arithmetic(), symbol, m_budget);
      Add(std::move(symbol));
    }
    if (is_collective) ReadCollective(edges, height);
  }

  // 6.5.8.2.
  void ReadAggregate(Plane& symbol) {
    // Ids are coded for the final number of symbols, m_total, though m_symbols is still growing.
    Typesetter typesetter{m_numbers, m_refinement, m_symbols, m_total, m_budget};
    if (const int64_t count = m_numbers.Read(kInstanceCount); count != 1)
      return typesetter.Set(symbol, count);
    // A single instance has a shorter form without strips or size differences. The reference stays
    // valid because the new symbol is added only after this returns.
    const Plane& reference = typesetter.ReadSymbol();
    const int64_t x = m_numbers.Read(kRefinedX), y = m_numbers.Read(kRefinedY);
    m_numbers.Refine(m_refinement, symbol, reference, x, y, m_budget);
  }

  // 6.5.9: the symbols of a class, side by side.
  void ReadCollective(const std::vector<int64_t>& edges, int64_t height) {
    Plane all(edges.back(), height, m_budget);
    // A size of 0 means uncoded rows: 10 pixels by 5 rows take 2 * 5 = 10 bytes.
    if (const int64_t size = m_numbers.Read(kBitmapSize)) {
      DecodeFax(m_data.Take(size), all);
    } else {
      Unpack(m_data.Take((edges.back() + 7) / 8 * height), all);
    }
    // Edges of 0, 5 and 12 give symbols of widths 5 and 7, the second from column 5.
    for (size_t index = 1; index < edges.size(); ++index)
      Add(all.Cut(edges[index - 1], 0, edges[index] - edges[index - 1], height, m_budget));
  }

  // 6.5.10: runs that are left out and exported in turn.
  Symbols ReadExports() {
    Symbols exported;
    bool exports = false;
    // The first run is left out: with 5 symbols, runs of 2 and 3 export the last three. Runs of 0
    // are allowed and advance nothing, so each is charged.
    for (auto next = m_symbols.begin(); next != m_symbols.end() && exported.size() < m_exportCount;
         exports ^= true) {
      m_budget.Spend(kStepCost);
      const int64_t run = m_numbers.Read(kExportRun);
      Require(run >= 0 && run <= m_symbols.end() - next, "A JBIG2 dictionary exports symbols that it lacks");
      if (exports) exported.insert(exported.end(), next, next + run);
      next += run;
    }
    return exported;
  }

  BitReader& m_data;
  Budget& m_budget;
  // Refers to the list in `inputs`, which has to outlive the decoder; DecodeSymbolDictionary holds
  // it as a parameter.
  Symbols& m_symbols;
  // In the order of the segment's header.
  const uint32_t m_flags;
  GenericCoding m_generic;
  RefinementCoding m_refinement;
  const size_t m_exportCount, m_total;
  NumberReader m_numbers;
};

}  // namespace

SymbolDictionary DecodeSymbolDictionary(BitReader& data, SymbolInputs inputs, Budget& budget) {
  return DictionaryDecoder(data, inputs, budget).Decode();
}

Plane DecodeTextRegion(BitReader& data, int64_t width, int64_t height, const SymbolInputs& inputs,
                       Budget& budget) {
  const Symbols& symbols = inputs.dictionary.symbols;
  const uint32_t flags = data.Read(16);
  const bool is_huffman = BitsOf(flags, 0), refines = BitsOf(flags, 1);
  const uint32_t table_flags = is_huffman ? data.Read(16) : 0;
  RefinementCoding refinement =
      refines ? RefinementCoding::Read(data, BitsOf(flags, 15)) : RefinementCoding();
  const uint32_t count = data.Read(32);

  NumberReader numbers(data, is_huffman);
  // Declared outside the block so that the table lasts while the symbols are set.
  std::optional<HuffmanTable> ids;
  if (is_huffman) {
    ChooseTables(numbers, table_flags, kTextTables, inputs);
    numbers.Use(kSymbolId, ids.emplace(HuffmanTable::OfSymbolIds(data, symbols.size())));
  }
  Typesetter typesetter{numbers, refinement, symbols, symbols.size(), budget, refines};
  typesetter.strip_bits = BitsOf(flags, 2, 2);
  typesetter.from_top = BitsOf(flags, 4);
  typesetter.from_right = BitsOf(flags, 5);
  typesetter.is_transposed = BitsOf(flags, 6);
  typesetter.how = Operator(BitsOf(flags, 7, 2));
  // A signed number of five bits: 11111 gives 15 - 16 = -1, and 10000 gives -16.
  typesetter.extra_step = BitsOf(flags, 10, 4) - 16 * BitsOf(flags, 14);

  // The region's starting colour comes from its flags, and the symbols are then combined with it
  // by `how`.
  Plane region(width, height, budget, BitsOf(flags, 9));
  typesetter.Set(region, count);
  return region;
}

}  // namespace corvex::jbig2
