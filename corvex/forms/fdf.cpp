#include "forms/fdf.h"

#include <unordered_set>

#include "forms/fieldtree.h"
#include "pdf/filespec.h"
#include "sdf/import.h"
#include "sdf/save.h"

namespace corvex {
namespace {

constexpr size_t kMaxHeaderOffset = 1024;

SaveOptions FdfSaveOptions() {
  return {.drop_unused = true, .header = "%FDF-1.2"};
}

}  // namespace

std::string FdfField::FullName() const {
  std::string name;
  for (const Obj& step : PathTo(roots, node)) name = JoinNames(name, step["T"].AsText());
  return name;
}

Obj FdfField::Attribute(const std::string& key) const {
  if (Obj own = node[key]) return own;
  Obj nearest;
  for (const Obj& step : PathTo(roots, node)) {
    if (step[key]) nearest = step[key];
  }
  return nearest;
}

void FdfField::SetValue(const Obj& value) const {
  node.Put("V", InDocument(node.document(), value));
  node.Erase("RV");
}

FdfField Marshal<FdfField>::From(const VLM_FDFField& record) {
  Require(record.mp_leaf_node, "The record names no field");
  FdfField field{FromFlat<Obj>(record.mp_leaf_node),
                 FromFlat<std::optional<Obj>>(record.mp_root_array).value_or(Obj())};
  Require(field.node.IsDict(), "A field is a dictionary");
  return field;
}

void Marshal<FdfField>::To(VLM_FDFField& out, const FdfField& field) {
  ToFlat(out.mp_leaf_node, field.node);
  ToFlat(out.mp_root_array, field.roots);
}

FdfDocument::FdfDocument() : m_document(Document::Create()) {
  const Obj catalog = m_document->Catalog();
  catalog.Erase("Pages");
  catalog.Put("FDF", Dict{});
  m_document->Trailer().Erase("Info");
}

FdfDocument FdfDocument::Open(ByteView file) {
  const size_t header = file.substr(0, kMaxHeaderOffset).find("%FDF-");
  Require(header != file.npos, "The data is not an FDF file");
  // But for its header it has the syntax of a PDF file whose cross-reference table may be missing.
  Bytes as_pdf(file.substr(header));
  as_pdf[1] = 'P';
  const FdfDocument fdf(Document::Open(as_pdf));
  Require(fdf.dict().IsDict(), "The file has no FDF dictionary");
  return fdf;
}

Bytes FdfDocument::Save() const {
  return SaveToBytes(*m_document, FdfSaveOptions());
}

void FdfDocument::SaveTo(const std::string& path) const {
  SaveToFile(*m_document, path, FdfSaveOptions());
}

std::string FdfDocument::PdfFileName() const {
  return dict()["F"] ? FileSpec(dict()["F"]).Path() : "";
}

void FdfDocument::SetId(const Obj& id) const {
  Require(!id || id.IsArray(), "A file identifier is an array");
  dict().Put("ID", InDocument(*m_document, id));
}

std::vector<FdfField> FdfDocument::Fields(std::string_view name) const {
  const Obj roots = dict()["Fields"];
  std::vector<FdfField> fields;
  for (const NamedNode& named : TerminalNodes(roots, name)) fields.push_back({named.node, roots});
  return fields;
}

std::optional<FdfField> FdfDocument::FindField(std::string_view name) const {
  const Obj roots = dict()["Fields"];
  const Obj node = name.empty() ? Obj() : FindNode(roots, name);
  return node ? std::optional(FdfField{node, roots}) : std::nullopt;
}

FdfField FdfDocument::EnsureField(std::string_view name) const {
  const Obj roots = dict().EnsureArray("Fields");
  return {EnsureNode(roots, name, ParentLinks::kWithout), roots};
}

std::vector<Obj> FdfDocument::Annotations() const {
  std::vector<Obj> annotations = dict()["Annots"].Items();
  std::erase_if(annotations, [](const Obj& item) { return !item.IsDict(); });
  DropOwnedPopups(annotations);
  return annotations;
}

Obj FdfDocument::AddAnnotation(const Value& entries) const {
  return dict().EnsureArray("Annots").PushBack(m_document->NewIndirect(entries));
}

void DropOwnedPopups(std::vector<Obj>& annotations) {
  std::unordered_set<uintptr_t> owned;
  for (const Obj& annotation : annotations) {
    if (annotation["Popup"].IsDict()) owned.insert(annotation["Popup"].Identity());
  }
  std::erase_if(annotations, [&](const Obj& annotation) {
    return annotation["Subtype"].IsName("Popup") && owned.contains(annotation.Identity());
  });
}

}  // namespace corvex
