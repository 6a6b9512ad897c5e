// The Quire conversions that take their options as a plain dictionary.
#include "corvex/export.h"
#include "corvex/filter.h"
#include "corvex/obj.h"
#include "corvex/objset.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

using Common::Get;
using Common::Holder;

// The client's key, and the library's.
using Keys = std::pair<const char*, const char*>;

constexpr Keys kFlags[] = {{"useZorder", "USEZORDER"},
                           {"noThumbs", "NOTHUMBS"},
                           {"maskRender", "MASKRENDER"},
                           {"preferJPEG", "PREFER_JPEG"},
                           {"removeRotatedText", "REMOVE_ROTATED_TEXT"},
                           {"externalParts", "EXTERNAL_PARTS"},
                           {"compatibleQuire", "COMPATIBLE_QUIRE"}};
constexpr Keys kNumbers[] = {{"elementLimit", "ELEMENTLIMIT"},
                             {"maxImagePixels", "MAX_IMAGE_PIXELS"},
                             {"JPEGQuality", "JPEG_QUALITY"}};

// Fills a library dictionary from the client's options during construction. The dictionary is
// created in a set that this object holds, so what dict() returns is to be used only while the
// object lives.
class QuireOptions {
 public:
  explicit QuireOptions(const WorkerVar& value) {
    // The members are initialized by now, so options that are no dictionary still give a valid,
    // empty one.
    if (!value.is_dictionary()) return;
    const WorkerDictionary given(value);
    for (const auto& [key, entry] : kFlags) {
      // Only keys the client gave are put: {"noThumbs": false} puts NOTHUMBS as false, while {}
      // puts no entry.
      if (given.has(key)) Get(VLM_ObjPutBool, m_dict, entry, given.get(key).as_bool());
    }
    for (const Keys& keys : kNumbers) PutNumber(given, keys);
    if (given.has("thumbSize")) {
      PutNumber(given, {"thumbSize", "THUMB_SIZE"});
      // A thumbSize of 400 alone puts 400 under both names; with a largeThumbSize of 800 it puts
      // 400 and 800. A largeThumbSize without thumbSize is not read at all.
      PutNumber(given, {given.has("largeThumbSize") ? "largeThumbSize" : "thumbSize", "LARGE_THUMB_SIZE"});
    }
    // The client's code is the position in the list, so the order of the names matters: a
    // flattenContent of 2 puts FAST, while -1 or 4 puts nothing.
    PutChoice(given, {"flattenContent", "FLATTEN_CONTENT"}, {"OFF", "SIMPLE", "FAST", "HIGH_QUALITY"});
    PutChoice(given, {"flattenThreshold", "FLATTEN_THRESHOLD"},
              {"VERY_STRICT", "STRICT", "DEFAULT", "KEEP_MOST", "KEEP_ALL"});
    PutChoice(given, {"annotationOutput", "ANNOTATION_OUTPUT"}, {"INTERNAL", "EXTERNAL", "FLATTEN"});
    if (given.has("encryptPassword"))
      Get(VLM_ObjPutName, m_dict, "ENCRYPT_PASSWORD", DecodeCString(given.get("encryptPassword")));
  }

  VLM_Obj dict() const { return m_dict; }

 private:
  void PutNumber(const WorkerDictionary& given, Keys keys) {
    if (given.has(keys.first))
      Get(VLM_ObjPutNumber, m_dict, keys.second, Decode<uint32_t>(given.get(keys.first)));
  }

  // A code without a name puts nothing.
  void PutChoice(const WorkerDictionary& given, Keys keys, std::initializer_list<const char*> names) {
    if (!given.has(keys.first)) return;
    const int32_t code = given.get(keys.first).as_int();
    if (code >= 0 && code < std::ssize(names)) Get(VLM_ObjPutName, m_dict, keys.second, names.begin()[code]);
  }

  // Declared before m_dict, whose initializer needs the set; members are initialized in the order
  // of their declaration.
  Holder<VLM_ObjSet, VLM_ObjSetDestroy> m_set{Get(VLM_ObjSetCreate)};
  VLM_Obj m_dict = Get(VLM_ObjSetCreateDict, m_set);
};

VLM_Filter ConvertToStream(VLM_PDFDoc doc, const WorkerVar& options) {
  // The temporary QuireOptions lives until the end of the full expression, so its dictionary
  // outlasts the conversion call.
  return Get(VLM_ConvertToQuireStream, doc, QuireOptions(options).dict());
}

VLM_Bytes ConvertToBuffer(VLM_PDFDoc doc, const WorkerVar& options) {
  const Holder<VLM_Filter, VLM_FilterDestroy> stream(ConvertToStream(doc, options));
  // Declared after the stream it reads from, so it is destroyed first.
  const Holder<VLM_FilterReader, VLM_FilterReaderDestroy> reader(Get(VLM_FilterReaderCreate, stream));
  return Get(VLM_FilterReaderReadAllIntoBuffer, reader);
}

}  // namespace

void RegisterQuireCommands(CommandTable& table) {
  table.Add<ConvertToBuffer>("PDFDoc.convertToQuire", "doc", "optionsObject");
  table.Add<ConvertToStream>("PDFDoc.convertToQuireStream", "doc", "optionsObject");
}

}  // namespace velmora
