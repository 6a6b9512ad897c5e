// The round trip of annotations and field values between a document and the viewer.
#include "viewer/annotationdata.h"

#include <algorithm>

#include "common/codec.h"
#include "corvex/appearances.h"
#include "corvex/fdf.h"
#include "corvex/pageset.h"
#include "viewer/viewer.h"

namespace velmora {

// Lists the fields of an appearance change for the codec, with which XFDFMerge encodes the changes
// it sends to the viewer.
PAGEWRIGHT_RECORD(VLM_AppearanceChange, oldObjNum, newObjNum, genNum, pageNum, discardAppearance);

namespace {

using namespace Common;
using FDFDocHolder = Holder<VLM_FDFDoc, VLM_FDFDocDestroy>;

// Anything but an array, such as a missing value, means the whole document. An empty array does
// not: it gives an empty page set. The page numbers are passed on as they come, with no shift
// between counting from 0 and from 1.
FDFDocHolder Extract(VLM_PDFDoc doc, const WorkerVar& pages) {
  if (!pages.is_array()) return FDFDocHolder(Get(VLM_PDFDocFDFExtract, doc, VLM_FDF_BOTH));
  const Holder<VLM_PageSet, VLM_PageSetDestroy> set(Get(VLM_PageSetCreate));
  for (const WorkerVar& page : WorkerArray(pages)) Check(VLM_PageSetAddPage(set, page.as_int()));
  return FDFDocHolder(Get(VLM_PDFDocFDFExtractPageSet, doc, set, VLM_FDF_BOTH));
}

void LoadAnnotations(const CommandContext& request) {
  const FDFDocHolder fdf = Extract(request.document().doc(), request.data.get("pages"));
  request.Reply(WorkerDictionary{{"xfdfString", OwnedUString(Get(VLM_FDFDocSaveAsXFDFAsString, fdf))}});
}

// Nothing if it names no annotation state; the request has then been answered. Its text points into `given`.
std::optional<VLM_AppearanceReference> ReadReference(const CommandContext& request,
                                                     const WorkerDictionary& given, uint16_t gennum) {
  // The order is the numbering: a name's index becomes the annotation state, so "Rollover" gives
  // 1. Reordering the names would select the wrong appearance.
  constexpr std::string_view kStates[] = {"Normal", "Rollover", "Down"};
  VLM_AppearanceReference reference{Decode<uint32_t>(given.get("objnum")), gennum};
  if (given.has("appearanceState"))
    reference.appearance_state = Decode<const char*>(given.get("appearanceState"));
  // A missing state is no error; the reference keeps its default one.
  if (!given.has("annotationState")) return reference;
  const std::string& state = given.get("annotationState").as_string();
  // For an unknown name the search ends past the last element, so the index is 3, the check below
  // fails and the error is sent.
  reference.annotation_state = static_cast<int32_t>(std::ranges::find(kStates, state) - kStates);
  if (reference.annotation_state < std::ssize(kStates)) return reference;
  request.instance.SendError(state + " is not a valid annotation state.", request.callback_id);
  return std::nullopt;
}

// Treats a missing key as an empty list, so a request may give only references or only strings.
WorkerArray ListUnder(const WorkerDictionary& data, std::string_view key) {
  return data.has(key) ? WorkerArray(data.get(key)) : WorkerArray();
}

void GetAnnotationAppearances(const CommandContext& request) {
  std::vector<VLM_AppearanceReference> references;
  for (const WorkerVar& element : ListUnder(request.data, "references")) {
    const WorkerDictionary given(element);
    const auto reference = ReadReference(request, given, Decode<uint16_t>(given.get("gennum")));
    // The error has already been sent, so returning without a reply keeps the request from being
    // answered twice. One bad reference ends the whole request.
    if (!reference) return;
    references.push_back(*reference);
  }
  std::vector<VLM_AppearanceString> strings;
  for (const WorkerVar& element : ListUnder(request.data, "strings")) {
    const WorkerDictionary given(element);
    strings.push_back({Decode<const char*>(given.get("dataString")), given.get("w").as_double(),
                       given.get("h").as_double(), Decode<const char*>(given.get("id"))});
  }
  // The document is optional here, hence the test of the holder. The lists only point into the two
  // vectors, so they are built after the last push_back, which could have moved the elements.
  const VLM_Bytes quire =
      Get(VLM_PDFDocAppearancesToQuireBuffer, request.holder ? request.holder->doc() : nullptr,
          VLM_AppearanceReferenceList{references.data(), references.size()},
          VLM_AppearanceStringList{strings.data(), strings.size()});
  request.Reply(WorkerDictionary{{"data", EncodeBytes(quire)}});
}

void ConvertPageToAnnotAppearance(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  // The generation number 0 is a filler: the conversion below is given only the object number and
  // the two states.
  const auto reference = ReadReference(request, request.data, 0);
  if (!reference) return;
  const VLM_UString text = Get(VLM_ConvertPageToAnnotAppearance, doc, reference->objnum,
                               reference->annotation_state, reference->appearance_state);
  request.Reply(WorkerDictionary{{"appearanceString", OwnedUString(text)}});
}

// The reply is an empty dictionary even if there was no XFDF to merge; a failure leaves by
// exception before it.
void MergeXFDF(const CommandContext& request) {
  XFDFMerge(request, request.document().doc(), request.data.get("xfdf"), request.data.get("apdocs"));
  request.Reply(WorkerDictionary());
}

}  // namespace

void XFDFMerge(const CommandContext& request, VLM_PDFDoc doc, const WorkerVar& xfdf,
               const WorkerVar& apdocs) {
  // Null and undefined mean there is nothing to merge, while an empty string is an error. This
  // test has to come before the value is read as a string.
  if (xfdf.is_undefined() || xfdf.is_null()) return;
  if (xfdf.as_string().empty())
    throw Exception("!xfdf_string.empty()", "XFDF string is empty for XFDFMerge.");
  const FDFDocHolder fdf(Get(VLM_FDFDocCreateFromXFDFText, MakeUString(xfdf.as_string())));
  // Without a dictionary of appearance documents a plain update is enough, and no event is sent.
  if (!apdocs.is_dictionary()) return Check(VLM_PDFDocFDFUpdate(doc, fdf));

  const WorkerDictionary named(apdocs);
  // Shares ownership of each source document until the function returns, because `sources` holds
  // bare handles that the update below still uses.
  std::vector<std::shared_ptr<DocHolder>> kept_open;
  std::vector<const char*> names;
  std::vector<VLM_PDFDoc> sources;
  for (const auto& [name, doc_id] : named.entries()) {
    // Each pass adds one source and one name, so the entries at the same index belong together and
    // both lists have the same length.
    sources.push_back(kept_open.emplace_back(request.instance.documents().GetDocReference(doc_id))->doc());
    names.push_back(DecodeCString(name));
  }
  const WorkerArray changes(
      Encode(Get(VLM_PDFDocFDFUpdateAppearanceDocs, doc, fdf, VLM_TextList{names.data(), names.size()},
                 VLM_PDFDocList{sources.data(), sources.size()})));
  if (changes.size() > 0) request.instance.SendEvent(changes, "apRefChanged", request.document().id());
}

// MergeXFDF is the one write command, as it updates the document; the other three only read from
// it.
void RegisterAnnotationDataCommands(PagewrightInstance& instance) {
  instance.AddDocReadCommand("LoadAnnotations", LoadAnnotations);
  instance.AddDocReadCommand("GetAnnotationAppearances", GetAnnotationAppearances);
  instance.AddDocReadCommand("ConvertPageToAnnotAppearance", ConvertPageToAnnotAppearance);
  instance.AddDocWriteCommand("MergeXFDF", MergeXFDF);
}

}  // namespace velmora
