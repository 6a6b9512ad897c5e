/*
 * Finds or makes the information dictionary, whether the view holds it directly or holds a
 * trailer.
 */
#include "pdf/docinfo.h"

#include "base/error.h"
#include "sdf/document.h"

namespace corvex {

DocInfo::DocInfo(Obj dict_or_trailer) : ObjView(std::move(dict_or_trailer)) {
  Require(obj().IsDict(), "The document information must be a dictionary");
}

bool DocInfo::IsTrailer() const {
  return obj() == document().Trailer() || obj()["Info"].IsDict();
}

Obj DocInfo::Dictionary() const {
  return IsTrailer() ? obj()["Info"] : obj();
}

Obj DocInfo::EnsureDictionary() const {
  const Obj dict = Dictionary();
  // Only a trailer without a dictionary under /Info gets this far and is modified.
  return dict.IsDict() ? dict : obj().Put("Info", document().NewIndirect(Dict{}));
}

}  // namespace corvex
