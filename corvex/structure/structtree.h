// The logical structure of a document (ISO 32000-1, 14.7).
#pragma once

#include "pdf/page.h"

namespace corvex {

struct Element;
class StructElement;

// A kid of a structure element that is content: marked content, or a whole object (14.7.4).
class StructContent {
 public:
  enum class Type { kMcid, kMarkedContentReference, kObjectReference, kUnknown };

  StructContent(Obj item, Obj parent) : m_item(std::move(item)), m_parent(std::move(parent)) {}

  const Obj& obj() const { return m_item; }
  StructElement Parent() const;
  Type type() const;
  // -1 for what is not marked content.
  int Mcid() const;

  // Each of these is missing where it does not apply.
  Page GetPage() const;
  Obj Stream() const;
  Obj StreamOwner() const;
  Obj Referenced() const { return m_item["Obj"]; }

 private:
  Obj m_item, m_parent;
};

// What has structure elements as its kids: the root, or another element.
class StructNode : public ObjView {
 public:
  using ObjView::ObjView;

  size_t KidCount() const;
  StructElement ElementAt(int index) const;
  // Takes `kid` from the parent that it had. A position that no kid has means the end.
  void Insert(const StructElement& kid, int before) const;

 protected:
  Obj KidAt(int index) const;
  void InsertKid(const Value& kid, int before) const;

 private:
  void RemoveKid(const Obj& kid) const;
};

class StructTree : public StructNode {
 public:
  using StructNode::StructNode;

  // Its object is missing if the document has no structure.
  static StructTree Of(Document& document);
  // Makes the tree if there is none, and then marks the document as tagged.
  static StructTree Ensure(Document& document);
};

class StructElement : public StructNode {
 public:
  using StructNode::StructNode;

  // An element that has no place yet.
  static StructElement Create(Document& document, std::string_view type);
  // The one whose content a graphics object is; its object is missing if there is none.
  static StructElement Owning(const Element& element);

  bool IsValid() const { return obj()["S"].IsName(); }
  // Its object is missing for a kid of the root.
  StructElement Parent() const;
  StructTree Root() const;
  // The page of its marked content.
  Page GetPage() const;

  bool IsContentAt(int index) const;
  StructContent ContentAt(int index) const;
  // Adds a kid for marked content that is yet to be written on the page, and returns its identifier.
  int AddContent(const Page& page, int before) const;
};

}  // namespace corvex
