// Symbol dictionaries, and the text regions that are put together from them.
#pragma once

#include <memory>

#include "render/jbig2/huffman.h"
#include "render/jbig2/regions.h"

namespace corvex::jbig2 {

using Symbols = std::vector<std::shared_ptr<const Plane>>;

struct SymbolDictionary {
  Symbols symbols;
  // What the codings have learnt, for a later dictionary to go on from.
  Contexts generic_contexts, refinement_contexts;
};

// What the segments that a segment refers to give it.
struct SymbolInputs {
  SymbolDictionary dictionary;
  std::vector<const HuffmanTable*> tables;
};

// 6.5 and 7.4.2.
SymbolDictionary DecodeSymbolDictionary(BitReader& data, SymbolInputs inputs, Budget& budget);
// 6.4 and 7.4.3.
Plane DecodeTextRegion(BitReader& data, int64_t width, int64_t height, const SymbolInputs& inputs,
                       Budget& budget);

}  // namespace corvex::jbig2
