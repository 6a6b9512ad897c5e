/*
 * Converts references to lines, words and styles to the flat records of the C interface and back.
 * A record names its line or word by an ordinal, which is the index plus 1, next to the handle of
 * the extraction that the index belongs to. Going out, an invalid reference becomes a zeroed
 * record; coming in, a record without an extraction becomes an invalid reference, so the two
 * directions agree.
 */
#include "text/records.h"

#include <cmath>
#include <numbers>

namespace corvex {
namespace {

// Adding 1 keeps index 0 apart from a null ordinal.
VLM_Ordinal OrdinalOf(size_t index) {
  return reinterpret_cast<VLM_Ordinal>(index + 1);
}

uint32_t IndexOf(VLM_Ordinal ordinal, size_t count, std::string_view what) {
  return CheckedIndex(std::max<HandleId>(IdOf(ordinal), 0) - 1, count, what);
}

}  // namespace

LineRef Marshal<LineRef>::From(const VLM_TextExtractorLine& record) {
  if (!record.mp_bld) return {};
  Extraction& extraction = Resolve<Extraction>(record.mp_bld);
  return {&extraction, IndexOf(record.line, extraction.text().lines.size(), "Line")};
}

void Marshal<LineRef>::To(VLM_TextExtractorLine& out, const LineRef& ref) {
  out = {};
  if (!ref.IsValid()) return;
  ToFlat(out.mp_bld, ref.extraction);
  // atan2 gives -180 to 180 degrees, and negative angles are moved up by a full turn below: a
  // baseline of direction (0, -1) gives -90 and is stored as 270.
  const double degrees = std::atan2(ref.line().direction.y, ref.line().direction.x) * 180 / std::numbers::pi;
  const auto count = static_cast<int32_t>(ref.extraction->text().lines.size());
  // The new record is complete before it is assigned, so reading out.mp_bld here still gives the
  // handle set above.
  out = {OrdinalOf(ref.index),
         out.mp_bld,
         count,
         static_cast<int32_t>(ref.index),
         degrees + (degrees < 0 ? 360 : 0),
         out.mp_bld};
}

WordRef Marshal<WordRef>::From(const VLM_TextExtractorWord& record) {
  if (!record.mp_bld) return {};
  Extraction& extraction = Resolve<Extraction>(record.mp_bld);
  const WordRef ref{&extraction, IndexOf(record.word, extraction.text().words.size(), "Word")};
  Require(record.line == OrdinalOf(ref.word().line), "The word is not on the line that its record names");
  return ref;
}

void Marshal<WordRef>::To(VLM_TextExtractorWord& out, const WordRef& ref) {
  out = {};
  if (!ref.IsValid()) return;
  ToFlat(out.mp_bld, ref.extraction);
  const auto count = static_cast<int32_t>(ref.line().words.count);
  out = {OrdinalOf(ref.word().line), OrdinalOf(ref.index), out.mp_bld, count, ref.IndexInLine(), out.mp_bld};
}

StyleRef Marshal<StyleRef>::From(const VLM_TextExtractorStyle& record) {
  return {FromFlat<PageStyle*>(record.mp_imp)};
}

void Marshal<StyleRef>::To(VLM_TextExtractorStyle& out, const StyleRef& ref) {
  ToFlat(out.mp_imp, ref.target);
}

}  // namespace corvex
