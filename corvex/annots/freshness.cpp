/*
 * Remembers, per document, how each annotation looked when its appearance last matched it: a
 * digest of the entries that decide its looks, beside the identity of its normal appearance.
 * WatchAppearance takes a first record, or a new one once /AP /N is another object, and
 * MarkAppearanceCurrent overwrites the record outright. IsAppearanceStale watches first, then
 * compares the stored digest with a fresh one.
 */
#include "annots/freshness.h"

#include <unordered_map>

#include "sdf/document.h"

namespace corvex {
namespace {

// Searched by bisection, so it must stay in byte order, in which capitals sort before small
// letters: "CP" comes before "Cap".
constexpr std::string_view kDrawnKeys[] = {
    "BE",     "BM",     "BS",      "Border", "C",           "CA",      "CL",         "CO", "CP",
    "Cap",    "DA",     "DS",      "IC",     "IT",          "InkList", "L",          "LE", "LL",
    "LLE",    "LLO",    "MK",      "Name",   "OverlayText", "Q",       "QuadPoints", "RD", "RO",
    "Repeat", "Rotate", "Subtype", "Sy",     "TextColor",   "Vertices"};
constexpr const char* kDrawnFieldKeys[] = {"DA", "Ff", "MaxLen", "Opt", "Q", "TI", "V"};

struct Look {
  Obj annot;  // Keeps the identity of a direct dictionary from passing to another.
  uintptr_t appearance;
  size_t digest;
};

struct Looks final : Attachment {
  std::unordered_map<uintptr_t, Look> known;
};

size_t Digest(const Annot& annot) {
  const AnnotType type = annot.type();
  const bool shows_contents = type == AnnotType::kFreeText || annot.obj()["Cap"].AsBool();
  // An appearance follows its rectangle when that only moves.
  std::string text = Concat(annot.rect().Width(), ' ', annot.rect().Height());
  for (const auto& [key, value] : annot.obj().Entries()) {
    // /Contents and /RC count only where the page shows them: in free text, or where /Cap is true.
    if (key == "Contents" || key == "RC" ? shows_contents : std::ranges::binary_search(kDrawnKeys, key))
      text += key + value.Serialize();
  }
  if (type == AnnotType::kWidget) {
    // The value of a button only chooses among its appearances.
    const bool is_button = annot.obj().Inherited("FT").IsName("Btn");
    // Looked up through the parents, since a widget may leave these entries to its field.
    for (const char* key : kDrawnFieldKeys) {
      if (const Obj value = annot.obj().Inherited(key); value && !is_button) text += key + value.Serialize();
    }
  }
  return std::hash<std::string>{}(text);
}

uintptr_t AppearanceIdentity(const Annot& annot) {
  const Obj normal = annot.obj()["AP"]["N"];
  return normal ? normal.Identity() : 0;
}

auto& KnownLooks(const Annot& annot) {
  return annot.document().Attached<Looks>().known;
}

}  // namespace

void WatchAppearance(const Annot& annot) {
  const uintptr_t appearance = AppearanceIdentity(annot);
  if (!appearance) return;
  const auto& known = KnownLooks(annot);
  const auto look = known.find(annot.obj().Identity());
  // An unchanged identity keeps the old digest. Renewing it here would hide the very change that
  // IsAppearanceStale looks for.
  if (look == known.end() || look->second.appearance != appearance) MarkAppearanceCurrent(annot);
}

void MarkAppearanceCurrent(const Annot& annot) {
  KnownLooks(annot)[annot.obj().Identity()] = {annot.obj(), AppearanceIdentity(annot), Digest(annot)};
}

bool IsAppearanceStale(const Annot& annot) {
  if (!AppearanceIdentity(annot)) return true;
  // Makes sure that there is a record, without which at() would throw.
  WatchAppearance(annot);
  return KnownLooks(annot).at(annot.obj().Identity()).digest != Digest(annot);
}

}  // namespace corvex
