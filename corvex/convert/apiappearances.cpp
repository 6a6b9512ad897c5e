/*
 * Serves two conversions of annotation appearances: many into one Quire buffer, or a single one
 * into text. Both build their references with ReferenceOf, and the first also takes appearances
 * given as strings, which it adds after the references.
 */
#include <span>

#include "convert/quire.h"
#include "corvex/appearances.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// A null state name leaves the reference's default. So does the generation, which only the buffer
// call sets afterwards.
AppearanceReference ReferenceOf(uint32_t number, int32_t annotation_state, const char* appearance_state) {
  AppearanceReference reference{.number = number, .kind = FromFlat<AppearanceKind>(annotation_state)};
  if (appearance_state) reference.state = appearance_state;
  return reference;
}

}  // namespace

VLM_Exception VLM_PDFDocAppearancesToQuireBuffer(VLM_PDFDoc doc, VLM_AppearanceReferenceList references,
                                                 VLM_AppearanceStringList strings, VLM_Bytes* result) {
  const auto write = [&](Document* document) {
    // The document comes as a pointer because strings alone need none; this check is what allows
    // `*document` in the loop below.
    Require(document || references.count == 0, "A reference to an appearance needs a document");
    QuireWriter quire;
    for (const VLM_AppearanceReference& given : std::span(references.items, references.count)) {
      AppearanceReference reference =
          ReferenceOf(given.objnum, given.annotation_state, given.appearance_state);
      reference.generation = given.gennum;
      quire.AddAppearance(*document, reference);
    }
    // A width or height that is not finite is turned down before the appearance is added.
    for (const VLM_AppearanceString& given : std::span(strings.items, strings.count))
      quire.AddAppearance({given.id, given.data, RequireFinite(given.width), RequireFinite(given.height)});
    return quire.Finish();
  };
  return Serve(result, write, doc);
}

VLM_Exception VLM_ConvertPageToAnnotAppearance(VLM_PDFDoc doc, uint32_t objnum, int32_t annotation_state,
                                               const char* appearance_state, VLM_UString* result) {
  return Serve(
      result,
      [&](Document& document) {
        return AppearanceText(document, ReferenceOf(objnum, annotation_state, appearance_state));
      },
      doc);
}
