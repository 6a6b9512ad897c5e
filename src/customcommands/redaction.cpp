/*
 * Turns a client's list of redactions and its appearance settings into one call of the library's
 * redactor. Redact collects the handles and DecodeAppearance builds the appearance, which is held
 * just for the length of that call. The command table reaches both through the single command
 * registered at the end.
 */
#include "corvex/redactor.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

using AppearanceHolder = Common::Holder<VLM_RedactionAppearance, VLM_RedactionAppearanceDestroy>;

constexpr VLM_ColorPt kWhite{4, {1, 1, 1}}, kGreen{4, {0, 0.5, 0}}, kDarkGray{4, {0.3, 0.3, 0.3}};

AppearanceHolder DecodeAppearance(const WorkerDictionary& members) {
  const auto flag = [&](const char* key) { return members.get(key).as_bool(); };
  const auto handle_or = [&]<class T>(const char* key, T fallback) {
    // Only an undefined member takes the fallback; null goes to Decode. T follows from the
    // fallback, so &kWhite makes this read a pointer to a colour and VLM_Font{} a font.
    return members.get(key).is_undefined() ? fallback : Decode<T>(members.get(key));
  };
  return AppearanceHolder(Common::Get(
      VLM_RedactionAppearanceCreate, flag("redaction_overlay"), handle_or("positive_overlay_color", &kWhite),
      handle_or("negative_overlay_color", &kWhite), flag("border"), flag("use_overlay_text"),
      handle_or("font", VLM_Font{}), members.get("min_font_size").as_double(),
      members.get("max_font_size").as_double(), handle_or("text_color", &kGreen),
      members.get("horiz_text_alignment").as_int(), members.get("vert_text_alignment").as_int(),
      flag("show_redacted_content_regions"), handle_or("redacted_content_color", &kDarkGray)));
}

void Redact(VLM_PDFDoc doc, const WorkerArray& entries, const WorkerDictionary& appearance, bool ext_neg_mode,
            bool page_coord_sys) {
  std::vector<VLM_Redaction> redactions;
  for (const WorkerVar& entry : entries)
    redactions.push_back(Decode<VLM_Redaction>(WorkerDictionary(entry).get("id")));
  // The vector and the temporary appearance holder both outlive the call, which gets just a
  // pointer and a count for the redactions.
  Common::Check(VLM_RedactorRedact(doc, {redactions.data(), redactions.size()}, DecodeAppearance(appearance),
                                   ext_neg_mode, page_coord_sys));
}

}  // namespace

void RegisterRedactionCommands(CommandTable& table) {
  table.Add<Redact>("redactorRedact", "doc", "red_arr", "appearance", "ext_neg_mode", "page_coord_sys");
}

}  // namespace velmora
