/*
 * Reads and writes a document's presentation settings, which PDF splits between the catalog (page
 * mode, layout, opening action) and the viewer preferences' dictionary (the rest). Getters and
 * setters pick the right one through Catalog(), Dictionary() or EnsureDictionary(), so a view may
 * start from either. Only setters use EnsureDictionary(), so that reading does not add an empty
 * dictionary.
 */
#include "pdf/viewprefs.h"

#include "sdf/document.h"
#include "sdf/entry.h"

namespace corvex {
namespace {

constexpr const char* kPreferences = "ViewerPreferences";
// An enumerator's value is the index of its name, so both lists must keep the same order: kLayers
// is 4 and stands for "UseOC".
constexpr EnumEntry<ViewPrefs::PageMode, 6> kPageMode{
    "PageMode", {"UseNone", "UseOutlines", "UseThumbs", "FullScreen", "UseOC", "UseAttachments"}};
constexpr EnumEntry<ViewPrefs::PageMode, 6> kNonFullScreenPageMode{"NonFullScreenPageMode", kPageMode.names};
constexpr EnumEntry<ViewPrefs::Layout, 6> kLayout{
    "PageLayout",
    {"SinglePage", "OneColumn", "TwoColumnLeft", "TwoColumnRight", "TwoPageLeft", "TwoPageRight"}};

Entry<bool> EntryOf(ViewPrefs::Flag flag) {
  constexpr const char* kKeys[] = {"HideToolbar", "HideMenubar",  "HideWindowUI",
                                   "FitWindow",   "CenterWindow", "DisplayDocTitle"};
  // The flag's value is the index here too: kFitWindow is 3.
  return {kKeys[static_cast<int>(flag)]};
}

EnumEntry<PageBox, 5> EntryOf(ViewPrefs::Boundary boundary) {
  constexpr const char* kKeys[] = {"ViewArea", "ViewClip", "PrintArea", "PrintClip"};
  // kCrop is PDF's default for these four entries.
  return {kKeys[static_cast<int>(boundary)],
          {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"},
          PageBox::kCrop};
}

}  // namespace

ViewPrefs::ViewPrefs(const Obj& dict_or_holder)
    : ObjView(dict_or_holder["Root"].IsDict() ? dict_or_holder["Root"] : dict_or_holder) {
  Require(obj().IsDict(), "The viewer preferences must be a dictionary");
}

bool ViewPrefs::IsCatalog() const {
  // The first test knows a catalog that has no preferences yet; the second accepts any dictionary
  // that holds some.
  return obj() == document().Catalog() || obj()[kPreferences].IsDict();
}

Obj ViewPrefs::Catalog() const {
  return IsCatalog() ? obj() : document().Catalog();
}

Obj ViewPrefs::Dictionary() const {
  return IsCatalog() ? obj()[kPreferences] : obj();
}

Obj ViewPrefs::EnsureDictionary() const {
  return IsCatalog() ? obj().EnsureDict(kPreferences) : obj();
}

void ViewPrefs::SetInitialPage(const Destination& destination) const {
  Require(destination.IsValid(), "The destination is not valid");
  Catalog().Put("OpenAction", destination.Explicit());
}

ViewPrefs::PageMode ViewPrefs::GetPageMode() const {
  return kPageMode.Get(Catalog());
}

void ViewPrefs::SetPageMode(PageMode mode) const {
  kPageMode.Set(Catalog(), mode);
}

ViewPrefs::PageMode ViewPrefs::GetNonFullScreenPageMode() const {
  return kNonFullScreenPageMode.Get(Dictionary());
}

void ViewPrefs::SetNonFullScreenPageMode(PageMode mode) const {
  // PDF allows neither mode here. The test comes before EnsureDictionary(), so a refused mode adds
  // nothing to the file.
  Require(mode != PageMode::kFullScreen && mode != PageMode::kAttachments,
          "That page mode cannot follow full-screen mode");
  kNonFullScreenPageMode.Set(EnsureDictionary(), mode);
}

ViewPrefs::Layout ViewPrefs::GetLayout() const {
  return kLayout.Get(Catalog());
}

void ViewPrefs::SetLayout(Layout layout) const {
  kLayout.Set(Catalog(), layout);
}

bool ViewPrefs::GetFlag(Flag flag) const {
  return EntryOf(flag).Get(Dictionary());
}

void ViewPrefs::SetFlag(Flag flag, bool value) const {
  EntryOf(flag).Set(EnsureDictionary(), value);
}

bool ViewPrefs::IsLeftToRight() const {
  // Only the name R2L gives false, so a missing dictionary or entry counts as left to right.
  return !Dictionary()["Direction"].IsName("R2L");
}

void ViewPrefs::SetLeftToRight(bool left_to_right) const {
  EnsureDictionary().Put("Direction", Name(left_to_right ? "L2R" : "R2L"));
}

PageBox ViewPrefs::GetBox(Boundary boundary) const {
  return EntryOf(boundary).Get(Dictionary());
}

void ViewPrefs::SetBox(Boundary boundary, PageBox box) const {
  EntryOf(boundary).Set(EnsureDictionary(), box);
}

}  // namespace corvex
