// Form data and annotations apart from their document (ISO 32000-1, 12.7.7).
#pragma once

#include "forms/field.h"

namespace corvex {

// A field of an FDF document. Its nodes do not name their parents, so it keeps the root of their tree.
struct FdfField {
  void Hold() const { node.Hold(); }
  std::string FullName() const;
  // From the field or its ancestors.
  Obj Attribute(const std::string& key) const;
  // Any object, of any document; none clears the value.
  void SetValue(const Obj& value) const;

  Obj node;
  Obj roots;
};

CORVEX_MARSHAL_RECORD(FdfField, VLM_FDFField);

// Copies share their objects.
class FdfDocument {
 public:
  FdfDocument();
  static FdfDocument Open(ByteView file);
  Bytes Save() const;
  void SaveTo(const std::string& path) const;

  void Hold() const { m_document->Hold(); }
  Document& document() const { return *m_document; }
  // The FDF dictionary (table 243).
  Obj dict() const { return m_document->Catalog()["FDF"]; }

  std::string PdfFileName() const;
  void SetPdfFileName(std::string_view name) const { dict().Put("F", Text(name)); }
  void SetId(const Obj& id) const;

  // The terminal fields. With a name, only those at or below it.
  std::vector<FdfField> Fields(std::string_view name = {}) const;
  std::optional<FdfField> FindField(std::string_view name) const;
  FdfField EnsureField(std::string_view name) const;

  // Each has a /Page, counted from 0. A pop-up is left to the annotation that it belongs to.
  std::vector<Obj> Annotations() const;
  // A new annotation dictionary, listed last.
  Obj AddAnnotation(const Value& dict) const;

 private:
  explicit FdfDocument(DocumentPtr document) : m_document(std::move(document)) {}

  DocumentPtr m_document;
};

// Takes from a list of annotations the pop-ups that belong to one of them.
void DropOwnedPopups(std::vector<Obj>& annotations);

}  // namespace corvex
