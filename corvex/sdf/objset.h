#pragma once

#include "sdf/document.h"

namespace corvex {

// A home for direct objects outside any PDF document. They end with it; a document stores copies of them.
class ObjSet {
 public:
  void Hold() const { m_document->Hold(); }

  Obj Create(const Value& value) {
    const Obj obj = m_document->NewDirect(value);
    return obj.IsDict() || obj.IsArray() ? obj : m_scalars.PushBack(obj);
  }

  static bool Holds(const Obj& obj) { return obj.document().FindAttached<Marker>(); }

 private:
  struct Marker final : Attachment {};

  static DocumentPtr NewHome() {
    DocumentPtr document = Document::Create();
    document->Attached<Marker>();
    return document;
  }

  DocumentPtr m_document = NewHome();
  // The handle of a scalar lasts only while that has a place.
  Obj m_scalars = m_document->NewDirect(Array{});
};

}  // namespace corvex
