#pragma once

#include "sdf/obj.h"

namespace corvex {

// The document information (ISO 32000-1, 14.3.3), as a view of its dictionary or of the trailer that holds
// it. Through the trailer, a document without any can be asked for it and stays unmodified.
class DocInfo : public ObjView {
 public:
  explicit DocInfo(Obj dict_or_trailer);

  // Missing if there is none.
  Obj Dictionary() const;
  Obj EnsureDictionary() const;

 private:
  bool IsTrailer() const;
};

}  // namespace corvex
