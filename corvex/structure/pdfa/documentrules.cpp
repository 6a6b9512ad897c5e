// Embedded files, optional content, presentations and logical structure.
#include "content/rewrite.h"
#include "pdf/filespec.h"
#include "pdf/layers.h"
#include "sdf/tree.h"
#include "sdf/walk.h"
#include "structure/pdfa/compliance.h"
#include "structure/pdfa/contentscan.h"
#include "structure/pdfa/rule.h"
#include "structure/pdfa/xmpschemas.h"

namespace corvex::pdfa {
namespace {

// A document at this depth has its embedded files reported without a look inside, so checking ends
// however deeply files are nested.
constexpr int kMaxEmbeddingDepth = 3;
// Ends the walk through a role map that goes in circles, such as A to B and B to A.
constexpr int kMaxRoleSteps = 64;

bool EmbedsOtherThanPdfa(const Subject& it) {
  return it.survey.depth() >= kMaxEmbeddingDepth ||
         !IsEmbeddable(DataOrNothing(FileSpec(it.obj).EmbeddedStream()), it.survey.depth() + 1);
}

void RemoveEmbeddedFile(const Subject& it) {
  it.obj.Erase("EF");
  const NameTree files = FindNameTree(it.document(), "EmbeddedFiles");
  // The tree may list the same file under several keys, so the loop runs to the end.
  for (const NameTree::Item& item : files.Items()) {
    if (item.value == it.obj) files.Erase(item.key);
  }
}

// One path fills whichever name is missing; a name already there stays.
void NameFile(const Subject& it) {
  const std::string path = FileSpec(it.obj).Path();
  for (const char* key : {"F", "UF"}) {
    if (!it[key]) it.obj.Put(key, Text(path.empty() ? "Attachment" : path));
  }
}

// The file specification must be indirect for the catalog to refer to it.
void Associate(const Subject& it) {
  Obj file = it.obj;
  // A direct specification is cloned into an indirect one, and the places that held it, array
  // items and FS entries, are pointed at the clone. Otherwise the file in use and the associated
  // one would be separate objects.
  if (!file.IsIndirect()) {
    file = it.document().NewIndirect(it.obj.Clone());
    VisitContainers(it.document().Trailer(), [&](const Obj& container) {
      if (const std::optional<size_t> index = container.IndexOf(it.obj)) container.SetAt(*index, file);
      if (container["FS"] == it.obj) container.Put("FS", file);
      return true;
    });
  }
  it.document().Catalog().EnsureArray("AF").PushBack(file);
}

// What is hidden now goes, since it would show once the layers are gone.
void MergeLayers(const Subject& it) {
  // Built while OCProperties still exists, since visibility depends on it; that entry must go
  // last.
  const LayerContext layers(it.document());
  for (const Subject& page : it.survey.All(Role::kPage)) {
    RewritePage(Page(page.obj), [](Element& element, ElementWriter&) {
      // An element that also sets the clip still shapes what follows, so it loses its fill and
      // stroke but keeps the clip. Other hidden marks are removed.
      if (element.visible || !element.Paints()) return Edit::kKeep;
      element.painting.fill = element.painting.stroke = false;
      return element.painting.clip ? Edit::kChange : Edit::kRemove;
    });
    EraseItemsIf(page["Annots"], [&](const Obj& annotation) { return !layers.IsVisible(annotation["OC"]); });
  }
  // These entries, on annotations and XObjects, would refer to layers the document no longer
  // declares.
  for (const Subject& each : it.survey.All(Role::kContainer)) {
    if (each["OC"] && each["Subtype"]) each.obj.Erase("OC");
  }
  it.obj.Erase("OCProperties");
}

// The count includes the configuration itself, so a shared name gives 2 or more.
bool LacksOwnName(const Subject& it) {
  const std::vector<Subject>& all = it.survey.All(Role::kLayerConfiguration);
  const std::string name = it["Name"].AsText();
  return name.empty() ||
         std::ranges::count(all, name, [](const Subject& each) { return each["Name"].AsText(); }) > 1;
}

void NameConfiguration(const Subject& it) {
  const std::string name = it["Name"].AsText();
  // The place in the survey's list, counted from 1. This needs a reference to the element of that
  // list itself; with a copy the subtraction would be meaningless. The second of two
  // configurations named Print becomes Print 2.
  const auto number = &it - it.survey.All(Role::kLayerConfiguration).data() + 1;
  it.obj.Put("Name", Text(Concat(name.empty() ? "Configuration" : name, ' ', number)));
}

// Gathers the layers from the nested arrays of Order too, and compares them by identity. Without
// an Order array there is nothing to complete, so the list is empty.
std::vector<Obj> UnorderedLayers(const Subject& it) {
  if (!it["Order"].IsArray()) return {};
  std::set<uintptr_t> ordered;
  for (const Obj& layer : Descendants(it["Order"], "")) ordered.insert(layer.Identity());
  std::vector<Obj> layers = it.document().Catalog()["OCProperties"]["OCGs"].Items();
  std::erase_if(layers,
                [&](const Obj& layer) { return !layer.IsDict() || ordered.contains(layer.Identity()); });
  return layers;
}

// ISO 32000-1, 14.8.4. The last few came with PDF 1.5.
bool IsStandardType(std::string_view type, int part) {
  return IsListed(type,
                  "Document Part Art Sect Div BlockQuote Caption TOC TOCI Index NonStruct Private P H H1 H2 "
                  "H3 H4 H5 H6 "
                  "L LI Lbl LBody Table TR TH TD Span Quote Note Reference BibEntry Code Link Figure Formula "
                  "Form") ||
         (part > 1 && IsListed(type, "THead TBody TFoot Annot Ruby RB RT RP Warichu WT WP"));
}

// Follows the role map from the element's type: Chapter mapped to Sect passes at the second step.
// A standard type passes before the map is consulted. An unmapped one leads to an empty name and
// fails, as a circle does after 64 steps.
bool HasNoStandardType(const Subject& it) {
  const Obj roles = it.document().Catalog()["StructTreeRoot"]["RoleMap"];
  std::string type = it["S"].AsName();
  for (int step = 0; step < kMaxRoleSteps && !type.empty(); ++step) {
    if (IsStandardType(type, it.survey.part())) return false;
    type = roles[type].AsName();
  }
  return true;
}

// The entry is for the type, so it serves other elements of that type as well. It replaces a
// mapping that led to no standard type.
void MapToStandardType(const Subject& it) {
  it.document().Catalog()["StructTreeRoot"].EnsureDict("RoleMap").Put(it["S"].AsName(), Name("NonStruct"));
}

// Empty text passes, so a missing Lang is no fault.
bool HasBadLanguage(const Subject& it) {
  return !IsLanguageTag(it["Lang"].AsText());
}

}  // namespace

// Where the test is null or absent, being in the role is the fault itself, as with 701 and 735.
// Where the mend is absent, as with 730, the fault can only be reported.
Rules DocumentRules() {
  using enum Role;
  return {
      {701, kPart1, kFileSpec, "A file is embedded", nullptr, Erase("EF")},
      {702, kPart1, kCatalog, "The document has a list of embedded files",
       [](const Subject& it) { return it["Names"]["EmbeddedFiles"].Exists(); },
       [](const Subject& it) { it["Names"].Erase("EmbeddedFiles"); }},
      {703, kLaterParts, kFileSpec, "An embedded file lacks one of its names F and UF",
       [](const Subject& it) { return !it["F"] || !it["UF"]; }, NameFile},
      {704, kPart2, kFileSpec, "An embedded file is neither PDF/A-1 nor PDF/A-2", EmbedsOtherThanPdfa,
       RemoveEmbeddedFile},
      {705, kPart3, kFileSpec, "An embedded file has no MIME type",
       [](const Subject& it) { return !IsMimeType(FileSpec(it.obj).EmbeddedStream()["Subtype"].AsName()); },
       [](const Subject& it) {
         FileSpec(it.obj).EmbeddedStream().Put("Subtype", Name("application/octet-stream"));
       }},
      {706, kPart3, kFileSpec, "An embedded file does not tell its relationship to the document",
       Lacks("AFRelationship"), Put("AFRelationship", Name("Unspecified"))},
      {707, kPart3, kFileSpec, "An embedded file is not associated with any part of the document",
       [](const Subject& it) { return !it.survey.IsAssociated(it.obj); }, Associate},

      {710, kPart1, kCatalog, "The document has optional content", Has("OCProperties"), MergeLayers},
      {711, kLaterParts, kLayerConfiguration, "A configuration of layers has no name of its own",
       LacksOwnName, NameConfiguration},
      {712, kLaterParts, kLayerConfiguration, "The order of a configuration leaves out layers",
       [](const Subject& it) { return !UnorderedLayers(it).empty(); },
       [](const Subject& it) {
         // The list is complete before the first push, so adding to Order does not disturb the
         // loop. The layers go to the end of the top level.
         for (const Obj& layer : UnorderedLayers(it)) it["Order"].PushBack(layer);
       }},
      Forbid(713, kLaterParts, kLayerConfiguration, "AS", "A configuration switches layers automatically"),

      {720, kLaterParts, kCatalog, "The document has alternate presentations",
       [](const Subject& it) { return it["Names"]["AlternatePresentations"].Exists(); },
       [](const Subject& it) { it["Names"].Erase("AlternatePresentations"); }},
      Forbid(721, kLaterParts, kPage, "PresSteps", "A page has presentation steps"),
      Forbid(722, kLaterParts, kCatalog, "Requirements", "The document has requirements"),

      {730, kTaggedLevels, kCatalog, "The document has no structure tree", Lacks("StructTreeRoot")},
      {731, kTaggedLevels, kCatalog, "The document is not marked as tagged",
       [](const Subject& it) { return !it["MarkInfo"]["Marked"].AsBool(); },
       [](const Subject& it) {
         // Without a structure tree the mark would be untrue, so the fault stays.
         if (it["StructTreeRoot"]) it.obj.EnsureDict("MarkInfo").Put("Marked", true);
       }},
      {732, kTaggedLevels, kStructureElement, "A structure type is not mapped to a standard one",
       HasNoStandardType, MapToStandardType},
      {733, kTaggedLevels, kCatalog, "The document's language is no language tag", HasBadLanguage,
       Erase("Lang")},
      {734, kTaggedLevels, kStructureElement, "The language of a structure element is no language tag",
       HasBadLanguage, Erase("Lang")},
      {735, kTaggedLevels, kBadLanguage, "The language of marked content is no language tag"},
  };
}

}  // namespace corvex::pdfa
