/*
 * Reads and writes single items of two-item arrays, so that callers can treat each one as an entry
 * of its own. Set goes through the current values first and thereby keeps the other item.
 */
#include "annots/entries.h"

namespace corvex {
namespace {

Obj ItemOrMissing(const Obj& array, size_t index) {
  return array.IsArray() && index < array.size() ? array.At(index) : Obj();
}

}  // namespace

double PairEntry::Get(const Obj& owner) const {
  return ItemOrMissing(path.Find(owner), index).AsNumber(fallback);
}

void PairEntry::Set(const Obj& owner, double value) const {
  std::vector<double> pair = path.Find(owner).AsNumbers();
  // A missing array is filled up with the fallback: setting item 0 of an icon position to 0.2
  // writes 0.2 and 0.5.
  pair.resize(2, fallback);
  pair[index] = value;
  path.Put(owner, pair);
}

LineEnding EndingEntry::Get(const Obj& owner) const {
  const Obj endings = owner["LE"];
  // A single name counts as the start only; the end then reads as missing.
  return annot::kCalloutEnding.Read(endings.IsName() && index == 0 ? endings : ItemOrMissing(endings, index));
}

void EndingEntry::Set(const Obj& owner, LineEnding ending) const {
  // Reading both ends first turns a single name into a pair: Square alone, with the end set to
  // Circle, becomes Square and Circle.
  std::array pair{annot::kStartEnding.Get(owner), annot::kEndEnding.Get(owner)};
  pair[index] = ending;
  owner.Put("LE", Array{annot::kCalloutEnding.Write(pair[0]), annot::kCalloutEnding.Write(pair[1])});
}

}  // namespace corvex
