/*
 * Wraps FDF and XFDF work in C calls: opening, saving and editing FDF documents, extracting them
 * from a PDF and merging them into one. The small functions at the top hold the logic that needs
 * more than one step, and the exported calls hand them, or methods of FdfDocument and FdfField, to
 * Serve with the client's raw arguments. XFDF is turned into an FdfDocument on reading, so both
 * formats share one merge, MergeFdf. Variants with and without options or appearance documents run
 * the same function with different arguments.
 */
#include "base/files.h"
#include "base/iterator.h"
#include "corvex/action.h"
#include "corvex/fdf.h"
#include "forms/fdfextract.h"
#include "forms/fdfmerge.h"
#include "forms/xfdf.h"
#include "pdf/action.h"
#include "pdf/pageset.h"
#include "sdf/filter.h"
#include "sdf/options.h"

using namespace corvex;

// Tells Serve how to write an AppearanceChange into its C record, which the list returned by
// Update needs. The record is filled by position, so the order must match its members. The
// specialization has to stand before the first use that would instantiate the template.
template <>
struct corvex::Marshal<AppearanceChange> {
  static void To(VLM_AppearanceChange& out, const AppearanceChange& change) {
    out = {change.old_number, change.new_number, change.generation, change.page_number, change.discarded};
  }
};

namespace {

// The type is accepted but plays no part, because the object given already is a name, a string or
// whatever else it may be. Without a value the field's present one is left alone.
FdfField CreateField(const FdfDocument& fdf, const std::string& name, FieldType,
                     const std::optional<Obj>& value) {
  const FdfField field = fdf.EnsureField(name);
  if (value) field.SetValue(*value);
  return field;
}

// Unlike CreateField this must pick the kind of object itself, and it writes V in every case, also
// for an empty text.
FdfField CreateFieldOfText(const FdfDocument& fdf, const std::string& name, FieldType type,
                           const std::string& text) {
  const FdfField field = fdf.EnsureField(name);
  // The state of a check box or radio button is a name in PDF, while other values given as text
  // become strings. So "Yes" is stored as the name Yes for a check box but as a string for a text
  // field, and an empty text becomes the name kOffState for the former and an empty string for the
  // latter.
  const bool is_state = type == FieldType::kCheckBox || type == FieldType::kRadio;
  field.node.Put("V", is_state ? Value(Name(text.empty() ? kOffState : text)) : Value(Text(text)));
  return field;
}

// `fdf_dict` is the FDF dictionary, or its array of fields.
std::optional<FdfField> FieldOfDict(const std::optional<Obj>& dict, const std::optional<Obj>& fdf_dict) {
  // No dictionary is no error: the caller gets an empty field. An object of another kind is
  // refused.
  if (!dict) return std::nullopt;
  Require(dict->IsDict(), "A field is a dictionary");
  // Without a holder the FDF dictionary is looked up in the catalog of the document that owns the
  // field's dictionary. The field keeps the array of top fields beside its own node, so a
  // dictionary is resolved to its Fields entry while an array is taken as it is.
  const Obj holder = fdf_dict.value_or(dict->document().Catalog()["FDF"]);
  return FdfField{*dict, holder.IsArray() ? holder : holder["Fields"]};
}

std::string XfdfText(const FdfDocument& fdf, const Options& options) {
  return WriteXfdf(fdf, XfdfOptions::From(options));
}

// The whole text is built before WriteFile is called, so if writing the XFDF fails the file has
// not been touched.
void SaveXfdf(const FdfDocument& fdf, const std::string& path, const Options& options) {
  WriteFile(path, XfdfText(fdf, options));
}

// Brings the document into line with the FDF: `removes` is set here, while VLM_PDFDocFDFMerge runs
// with the default options.
std::vector<AppearanceChange> Update(Document& document, const FdfDocument& fdf,
                                     const std::vector<std::string>& names,
                                     const std::vector<DocumentPtr>& sources) {
  // The loop below indexes both lists with one counter, so their lengths must agree first.
  Require(names.size() == sources.size(), "Each appearance document needs one name");
  MergeOptions options{.removes = true};
  // A name given twice keeps its last source: names a, b, a with sources 1, 2, 3 leave a with 3
  // and b with 2.
  for (size_t i = 0; i < names.size(); ++i) options.appearance_documents[names[i]] = sources[i];
  return MergeFdf(document, fdf, options);
}

// Passed by the calls that take no options, so that they can share a function with those that do.
constexpr VLM_OptionsText kNoOptions{"", 0};

}  // namespace

VLM_Exception VLM_FDFDocCreate(VLM_FDFDoc* result) {
  return Serve(result, [] { return FdfDocument(); });
}

// The file is read into memory as a whole and parsed from there, by the same FdfDocument::Open
// that serves the stream and buffer variants.
VLM_Exception VLM_FDFDocCreateFromUFilePath(VLM_UString filepath, VLM_FDFDoc* result) {
  return Serve(
      result, [](const std::string& path) { return FdfDocument::Open(ReadFile(path)); }, filepath);
}

VLM_Exception VLM_FDFDocCreateFromStream(VLM_Filter no_own_stream, VLM_FDFDoc* result) {
  return Serve(
      result, [](const TakenFilterData& data) { return FdfDocument::Open(data.bytes); }, no_own_stream);
}

VLM_Exception VLM_FDFDocCreateFromMemoryBuffer(VLM_Bytes buf, VLM_FDFDoc* result) {
  return Serve(result, &FdfDocument::Open, buf);
}

// The argument goes through XmlOrFileContent, so despite the parameter's name it may be the XML
// itself as well as a path.
VLM_Exception VLM_FDFDocCreateFromXFDF(VLM_UString file_name, VLM_FDFDoc* result) {
  return Serve(
      result, [](const std::string& text) { return ReadXfdf(XmlOrFileContent(text)); }, file_name);
}

// Takes XML only, never a path. An XML declaration names the encoding of stored bytes, which no
// longer applies to a string already held as text, so it is taken off before parsing.
VLM_Exception VLM_FDFDocCreateFromXFDFText(VLM_UString xml, VLM_FDFDoc* result) {
  return Serve(
      result, [](std::string_view text) { return ReadXfdf(WithoutDeclaration(text)); }, xml);
}

VLM_Exception VLM_FDFDocDestroy(VLM_FDFDoc auto_dealloc_obj) {
  return ServeDestroy<FdfDocument>(auto_dealloc_obj);
}

VLM_Exception VLM_FDFDocIsModified(VLM_FDFDoc doc, VLM_Bool* result) {
  return Serve(
      result, [](const FdfDocument& fdf) { return fdf.document().IsModified(); }, doc);
}

VLM_Exception VLM_FDFDocSave(VLM_FDFDoc doc, VLM_UString path) {
  return Serve(&FdfDocument::SaveTo, doc, path);
}

VLM_Exception VLM_FDFDocSaveMemoryBuffer(VLM_FDFDoc doc, VLM_Bytes* result) {
  return Serve(result, &FdfDocument::Save, doc);
}

VLM_Exception VLM_FDFDocSaveAsXFDF(VLM_FDFDoc doc, VLM_UString filepath) {
  return Serve(SaveXfdf, doc, filepath, kNoOptions);
}

VLM_Exception VLM_FDFDocSaveAsXFDFWithOptions(VLM_FDFDoc doc, VLM_UString filepath, VLM_OptionsText opts) {
  return Serve(SaveXfdf, doc, filepath, opts);
}

VLM_Exception VLM_FDFDocSaveAsXFDFAsString(VLM_FDFDoc doc, VLM_UString* result) {
  return Serve(result, XfdfText, doc, kNoOptions);
}

VLM_Exception VLM_FDFDocSaveAsXFDFAsStringWithOptions(VLM_FDFDoc doc, VLM_OptionsText opts,
                                                      VLM_UString* result) {
  return Serve(result, XfdfText, doc, opts);
}

// The commands, like the input of VLM_FDFDocCreateFromXFDF, may be XML or a path. They are applied
// to this FDF document in place, and the user's name is handed on with them.
VLM_Exception VLM_FDFDocMergeAnnots(VLM_FDFDoc doc, VLM_UString command_file, VLM_UString permitted_user) {
  return Serve([](const FdfDocument& fdf, const std::string& commands,
                  std::string_view user) { ApplyXfdfCommands(fdf, XmlOrFileContent(commands), user); },
               doc, command_file, permitted_user);
}

// The return type must be spelled out: a lambda without it would deduce Document by value and not
// refer to the FDF's own document. What the client gets is that same document, so changes made
// through it are changes to the FDF.
VLM_Exception VLM_FDFDocGetSDFDoc(VLM_FDFDoc doc, VLM_SDFDoc* result) {
  return Serve(
      result, [](const FdfDocument& fdf) -> Document& { return fdf.document(); }, doc);
}

VLM_Exception VLM_FDFDocGetTrailer(VLM_FDFDoc doc, VLM_Obj* result) {
  return Serve(
      result, [](const FdfDocument& fdf) { return fdf.document().Trailer(); }, doc);
}

VLM_Exception VLM_FDFDocGetRoot(VLM_FDFDoc doc, VLM_Obj* result) {
  return Serve(
      result, [](const FdfDocument& fdf) { return fdf.document().Catalog(); }, doc);
}

VLM_Exception VLM_FDFDocGetFDF(VLM_FDFDoc doc, VLM_Obj* result) {
  return Serve(result, &FdfDocument::dict, doc);
}

VLM_Exception VLM_FDFDocGetPDFFileName(VLM_FDFDoc doc, VLM_UString* result) {
  return Serve(result, &FdfDocument::PdfFileName, doc);
}

VLM_Exception VLM_FDFDocSetPDFFileName(VLM_FDFDoc doc, VLM_UString filepath) {
  return Serve(&FdfDocument::SetPdfFileName, doc, filepath);
}

VLM_Exception VLM_FDFDocGetID(VLM_FDFDoc doc, VLM_Obj* result) {
  return Serve(
      result, [](const FdfDocument& fdf) { return fdf.dict()["ID"]; }, doc);
}

// A missing id is turned into an empty Obj, so SetId is called either way.
VLM_Exception VLM_FDFDocSetID(VLM_FDFDoc doc, VLM_Obj id) {
  return Serve(
      [](const FdfDocument& fdf, const std::optional<Obj>& given) { fdf.SetId(given.value_or(Obj())); }, doc,
      id);
}

VLM_Exception VLM_FDFDocGetFieldIteratorBegin(VLM_FDFDoc doc, VLM_Iterator* result) {
  return Serve(
      result, [](const FdfDocument& fdf) { return Iterate<VLM_FDFField>(fdf.Fields()); }, doc);
}

// The name is passed to Fields, which does the selecting; VLM_FDFDocGetField answers with a single
// field instead.
VLM_Exception VLM_FDFDocGetFieldIterator(VLM_FDFDoc doc, VLM_UString field_name, VLM_Iterator* result) {
  return Serve(
      result,
      [](const FdfDocument& fdf, std::string_view name) { return Iterate<VLM_FDFField>(fdf.Fields(name)); },
      doc, field_name);
}

VLM_Exception VLM_FDFDocGetField(VLM_FDFDoc doc, VLM_UString field_name, VLM_FDFField* result) {
  return Serve(result, &FdfDocument::FindField, doc, field_name);
}

VLM_Exception VLM_FDFDocFieldCreate(VLM_FDFDoc doc, VLM_UString field_name, int32_t type, VLM_Obj field_value,
                                    VLM_FDFField* result) {
  return Serve(result, CreateField, doc, field_name, type, field_value);
}

VLM_Exception VLM_FDFDocFieldCreateFromString(VLM_FDFDoc doc, VLM_UString field_name, int32_t type,
                                              VLM_UString field_value, VLM_FDFField* result) {
  return Serve(result, CreateFieldOfText, doc, field_name, type, field_value);
}

VLM_Exception VLM_FDFFieldCreate(VLM_Obj field_dict, VLM_Obj fdf_dict, VLM_FDFField* result) {
  return Serve(result, FieldOfDict, field_dict, fdf_dict);
}

// Reads V through the same Attribute lookup as VLM_FDFFieldFindAttribute.
VLM_Exception VLM_FDFFieldGetValue(VLM_FDFField* field, VLM_Obj* result) {
  return Serve(
      result, [](const FdfField& f) { return f.Attribute("V"); }, field);
}

// An absent value is passed on as an empty Obj rather than skipped, in contrast to CreateField,
// where it leaves the field alone.
VLM_Exception VLM_FDFFieldSetValue(VLM_FDFField* field, VLM_Obj value) {
  return Serve([](const FdfField& f, const std::optional<Obj>& given) { f.SetValue(given.value_or(Obj())); },
               field, value);
}

VLM_Exception VLM_FDFFieldGetName(VLM_FDFField* field, VLM_UString* result) {
  return Serve(result, &FdfField::FullName, field);
}

// Reads only the field's own T. For a field "street" below "address" this is "street", while the
// full name is "address.street".
VLM_Exception VLM_FDFFieldGetPartialName(VLM_FDFField* field, VLM_UString* result) {
  return Serve(
      result, [](const FdfField& f) { return f.node["T"].AsText(); }, field);
}

VLM_Exception VLM_FDFFieldGetSDFObj(const VLM_FDFField* field, VLM_Obj* result) {
  return Serve(
      result, [](const FdfField& f) { return f.node; }, field);
}

VLM_Exception VLM_FDFFieldFindAttribute(const VLM_FDFField* field, const char* attrib, VLM_Obj* result) {
  return Serve(result, &FdfField::Attribute, field, attrib);
}

VLM_Exception VLM_PDFDocFDFExtract(VLM_PDFDoc doc, int32_t flag, VLM_FDFDoc* result) {
  return Serve(
      result, [](Document& document, FdfContent content) { return ExtractFdf(document, content); }, doc,
      flag);
}

// The page set goes in by pointer, and VLM_PDFDocFDFExtract leaves that argument out to extract
// without such a limit. The pointer refers to the argument of the lambda, so it must not be kept
// beyond the call.
VLM_Exception VLM_PDFDocFDFExtractPageSet(VLM_PDFDoc doc, VLM_PageSet pages_to_extract, int32_t flag,
                                          VLM_FDFDoc* result) {
  return Serve(
      result,
      [](Document& document, const PageSet& pages, FdfContent content) {
        return ExtractFdf(document, content, &pages);
      },
      doc, pages_to_extract, flag);
}

VLM_Exception VLM_PDFDocFDFMerge(VLM_PDFDoc doc, VLM_FDFDoc fdf_doc) {
  return Serve([](Document& document, const FdfDocument& fdf) { MergeFdf(document, fdf); }, doc, fdf_doc);
}

// Two empty lists have equal length and so pass the check in Update, which then runs without
// appearance documents. There is no result argument, so the list of changes is dropped;
// VLM_PDFDocFDFUpdateAppearanceDocs hands it out.
VLM_Exception VLM_PDFDocFDFUpdate(VLM_PDFDoc doc, VLM_FDFDoc fdf_doc) {
  return Serve(Update, doc, fdf_doc, VLM_TextList{}, VLM_PDFDocList{});
}

VLM_Exception VLM_PDFDocFDFUpdateAppearanceDocs(VLM_PDFDoc doc, VLM_FDFDoc fdf_doc, VLM_TextList names,
                                                VLM_PDFDocList sources, VLM_AppearanceChangeList* result) {
  return Serve(result, Update, doc, fdf_doc, names, sources);
}

// The stream's bytes go to ReadXfdf as they are, with any declaration, since that may be what
// tells their encoding. The string variant below removes it.
VLM_Exception VLM_PDFDocMergeXFDF(VLM_PDFDoc doc, VLM_Filter stream, VLM_OptionsText options) {
  return Serve(
      [](Document& document, const FilterData& data, const Options& given) {
        MergeFdf(document, ReadXfdf(data.bytes), MergeOptions::From(given));
      },
      doc, stream, options);
}

VLM_Exception VLM_PDFDocMergeXFDFString(VLM_PDFDoc doc, VLM_UString xfdf, VLM_OptionsText options) {
  return Serve(
      [](Document& document, std::string_view text, const Options& given) {
        MergeFdf(document, ReadXfdf(WithoutDeclaration(text)), MergeOptions::From(given));
      },
      doc, xfdf, options);
}

VLM_Exception VLM_ActionGetXFDF(VLM_Action action, VLM_UString* result) {
  return Serve(result, &WriteActionXfdf, action);
}
