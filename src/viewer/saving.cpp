// Bringing a document up to date with what the viewer holds, and saving it.
#include "viewer/saving.h"

#include <algorithm>

#include "common/codec.h"
#include "corvex/annot.h"
#include "corvex/catalog.h"
#include "corvex/layoutelements.h"
#include "corvex/obj.h"
#include "corvex/security.h"
#include "viewer/annotationdata.h"
#include "viewer/pageentries.h"
#include "viewer/pictures.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

constexpr int32_t kAes256 = 4;

// While it lives, the document prints itself when it is opened.
class PrintOnOpen {
 public:
  // An action of the document's own is put under a second key before "OpenAction" is overwritten.
  // Where there was none, `m_backup` stays null, which tells the destructor to erase the key
  // instead of restoring it.
  explicit PrintOnOpen(VLM_PDFDoc doc) : m_catalog(Get(VLM_PDFDocGetRoot, doc)) {
    if (const VLM_Obj own = Get(VLM_ObjFindObj, m_catalog, "OpenAction"))
      m_backup = Get(VLM_ObjPut, m_catalog, "__OpenActionBackup__", own);
    const VLM_Obj action = Get(VLM_ObjPutDict, m_catalog, "OpenAction");
    Get(VLM_ObjPutName, action, "Type", "Action");
    Get(VLM_ObjPutName, action, "S", "JavaScript");
    Get(VLM_ObjPutString, action, "JS", "this.print()");
  }
  // The library is called without Get or Check, because an exception that leaves a destructor ends
  // the process.
  ~PrintOnOpen() {
    VLM_Obj restored = nullptr;
    m_backup ? VLM_ObjPut(m_catalog, "OpenAction", m_backup, &restored)
             : VLM_ObjEraseFromKey(m_catalog, "OpenAction");
  }
  // A copy would put the catalog back a second time, perhaps while the other still needs the print
  // action.
  PrintOnOpen(const PrintOnOpen&) = delete;

 private:
  VLM_Obj m_catalog, m_backup = nullptr;
};

void RefreshAppearances(VLM_PDFDoc doc) {
  Check(VLM_PDFDocRefreshAnnotAppearances(doc, {R"({"UseNonStandardRotation": true})", 0}));
}

void Encrypt(VLM_PDFDoc doc, const WorkerVar& password, const WorkerVar& algorithm) {
  Get(VLM_PDFDocInitSecurityHandler, doc);
  Holder<VLM_SecurityHandler, VLM_SecurityHandlerDestroy> handler(
      Get(VLM_SecurityHandlerCreate, algorithm.is_undefined() ? kAes256 : algorithm.as_int()));
  Check(VLM_SecurityHandlerChangeUserPasswordUString(handler, MakeUString(password.as_string())));
  Check(VLM_PDFDocSetSecurityHandler(doc, handler));
  // The document owns the handler from here on. Until then the holder destroys it if a step
  // throws; without the release it would be destroyed twice.
  handler.release();
}

// The options of one save: the request's values, read in place so that a refusal can name their keys.
class SaveOptions {
 public:
  // Both members refer to what the caller holds. The array behind the list lasts as long as the
  // call that was given the braces, so this object must not outlive that call.
  SaveOptions(const WorkerDictionary& data, std::initializer_list<std::string_view> honoured)
      : m_data(data), m_honoured(honoured) {}

  // A key that is not honoured reads as undefined even when the request has it.
  // SaveDocFromFixedElements thus ignores "printDocument" and "apdocs". The static value gives the
  // returned reference something lasting to point to.
  const WorkerVar& get(std::string_view key) const {
    static const WorkerVar absent;
    return std::ranges::find(m_honoured, key) == m_honoured.end() ? absent : m_data.get(key);
  }

 private:
  const WorkerDictionary& m_data;
  std::initializer_list<std::string_view> m_honoured;
};

// Returns the reply.
WorkerDictionary Write(VLM_PDFDoc doc, const SaveOptions& options, uint32_t flags) {
  // Declared out here so that it lives until the save is over. Its destructor then takes the print
  // action out of the document again, whether the save returns or throws.
  std::optional<PrintOnOpen> printing;
  if (const WorkerVar& print = options.get("printDocument"); print.is_bool() && print.as_bool())
    printing.emplace(doc);
  if (const WorkerVar& password = options.get("password"); !password.is_undefined())
    Encrypt(doc, password, options.get("encryptionAlgorithmType"));
  const WorkerVar& path = options.get("filePath");
  // Without a path the file's bytes travel in the reply; with one they go to disk and the reply is
  // empty.
  if (path.is_undefined()) return {{"fileData", EncodeBytes(Get(VLM_PDFDocSaveMemoryBuffer, doc, flags))}};
  Check(VLM_PDFDocSave(doc, MakeUString(path.as_string()), flags));
  return {};
}

void SaveDoc(const CommandContext& request) {
  SaveDocument(request, request.document().doc(),
               {"xfdfString", "filePath", "printDocument", "flags", "watermarks", "apdocs", "password",
                "encryptionAlgorithmType"});
}

void SaveDocAs(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  // Read before the merge, so that a path of the wrong type fails while the document is still
  // unchanged.
  const UStringHolder path = MakeUString(request.data.get("filePath").as_string());
  if (const WorkerVar& xfdf = request.data.get("xfdfString"); xfdf.is_string()) {
    XFDFMerge(request, doc, xfdf, request.data.get("apdocs"));
    RefreshAppearances(doc);
  }
  AddWatermarks(doc, request.data.get("watermarks"));
  try {
    Check(VLM_PDFDocSave(doc, path, VLM_SAVE_DROP_UNUSED));
  } catch (...) {
    // A stopped save arrives as an exception like any other, and the request's state tells whether
    // it was cancelled or failed.
    if (request.IsCancelled()) return request.AnswerCancelled();
    throw;
  }
  request.Reply(WorkerDictionary{{"status", "OK"}});
}

void SaveDocFromFixedElements(const CommandContext& request) {
  const WorkerVar& elements = request.data.get("bytes");
  if (!elements.is_array_buffer())
    throw Exception("doc_elements.is_array_buffer()", "SaveDocFromFixedElements: Invalid input type.");
  // The new document is a temporary, destroyed once SaveDocument has returned and so after the
  // reply. It is not the request's own, so no "pagesRenamed" event follows.
  SaveDocument(request, PDFDocHolder(Get(VLM_PDFDocCreateFromLayoutEls, DecodeBytes(elements))),
               {"xfdfString", "filePath", "flags", "watermarks", "password", "encryptionAlgorithmType"});
}

}  // namespace

// The order matters: options are checked first, then annotations merged, appearances refreshed and
// watermarks added, so that the file written at the end has them all. A failure before the save
// goes straight to the caller, even if the request has been cancelled.
void SaveDocument(const CommandContext& request, VLM_PDFDoc doc,
                  std::initializer_list<std::string_view> honoured) {
  const SaveOptions options(request.data, honoured);
  const WorkerVar &path = options.get("filePath"), &given_flags = options.get("flags");
  if (!path.is_undefined()) path.as_string();  // Checked before anything is changed.
  // Decoded ahead of the merge, so that bad flags also leave the document as it was.
  const uint32_t flags =
      given_flags.is_undefined() ? uint32_t{VLM_SAVE_DROP_UNUSED} : Decode<uint32_t>(given_flags);

  XFDFMerge(request, doc, options.get("xfdfString"), options.get("apdocs"));
  RefreshAppearances(doc);
  AddWatermarks(doc, options.get("watermarks"));
  WorkerDictionary reply;
  try {
    reply = Write(doc, options, flags);
  } catch (...) {
    // The library stops a save of this worker's thread once its cancel flag is set.
    if (request.IsCancelled()) return request.AnswerCancelled();
    throw;
  }
  const bool is_open = request.holder && request.holder->doc() == doc;
  // A page's id is its object number and generation, such as "12-0", so an open document's viewer
  // gets the ids anew after a linearized save. The event goes out before the reply.
  if (is_open && (flags & VLM_SAVE_LINEARIZE)) SendPagesRenamed(request.instance, *request.holder);
  request.Reply(reply);
}

void RegisterSavingCommands(PagewrightInstance& instance) {
  instance.AddDocWriteCommand("SaveDoc", SaveDoc);
  instance.AddDocWriteCommand("SaveDocAs", SaveDocAs);
  instance.AddDocWriteCommand("SaveDocFromFixedElements", SaveDocFromFixedElements);
}

}  // namespace velmora
