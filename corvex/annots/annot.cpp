/*
 * Reads and edits PDF annotation dictionaries and keeps a page's /Annots list in step with them.
 * An Annot is a view of a dictionary, so even its const methods change the document. Annot::Create
 * builds an annotation that is on no page; InsertAnnot lists it and sets /P, and RemoveAnnots
 * takes it off again with its pop-up and structure tag. Appearances sit in /AP by kind and, where
 * there are several, by state name.
 */
#include "annots/annot.h"

#include <unordered_set>

#include "annots/freshness.h"
#include "pdf/pagetree.h"
#include "sdf/document.h"
#include "sdf/tree.h"

namespace corvex {
namespace {

// The kind is the index, so the order must match AppearanceKind: kDown is 2 and gives "D".
const char* KeyOf(AppearanceKind kind) {
  return std::array{"N", "R", "D"}[static_cast<int>(kind)];
}

// /F positions count from 1 and AnnotFlag from 0, so kPrint, 2 in the enum, becomes position 3.
FlagEntry EntryOf(AnnotFlag flag) {
  return {"F", static_cast<int>(flag) + 1};
}

void PutRequiredEntries(const Annot& annot) {
  using enum AnnotType;
  const Obj& dict = annot.obj();
  const Rect r = annot.rect();
  switch (annot.type()) {
    case kFreeText: dict.Put("DA", String("/Helv 12 Tf 0 g")); break;
    case kLine: dict.Put("L", r); break;
    case kPolygon:
    case kPolyLine: dict.Put("Vertices", Array{}); break;
    case kInk: dict.Put("InkList", Array{}); break;
    case kHighlight:
    case kUnderline:
    case kSquiggly:
    // One quad over the whole rectangle, top edge first: a /Rect of 10 20 110 40 gives 10 40 110
    // 40 10 20 110 20.
    case kStrikeOut: dict.Put("QuadPoints", Array{r.x1, r.y2, r.x2, r.y2, r.x1, r.y1, r.x2, r.y1}); break;
    default: break;
  }
}

void RequireSameDocument(const Page& page, const Annot& annot) {
  Require(&page.document() == &annot.document(), "The annotation and the page belong to different documents");
}

void Unlist(const Obj& page, const Obj& annot) {
  const Obj list = page["Annots"];
  while (const auto index = list.IndexOf(annot)) list.EraseAt(*index);
}

// The structure tree would point to nothing, and keep the annotation in the file (14.7.4.3).
void Untag(const Obj& annot) {
  if (!annot["StructParent"].IsNumber()) return;
  const NumberTree parents(annot.document().Catalog()["StructTreeRoot"]["ParentTree"]);
  const int key = annot["StructParent"].AsInt();
  const Obj element = parents.Get(key), kids = element["K"];
  const std::vector<Obj> items = kids.IsArray() ? kids.Items() : std::vector{kids};
  const auto reference = std::ranges::find_if(items, [&](const Obj& kid) { return kid["Obj"] == annot; });
  // Without a reference back to this annotation, the key may belong to something else, so the tree
  // and /StructParent stay as they are.
  if (reference == items.end()) return;
  kids.IsArray() ? kids.EraseAt(reference - items.begin()) : element.Erase("K");
  parents.Erase(key);
  annot.Erase("StructParent");
}

}  // namespace

Annot::Annot(Obj dict) : ObjView(std::move(dict)) {
  Require(obj().IsDict(), "An annotation must be a dictionary");
  WatchAppearance(*this);
}

Annot Annot::Create(Document& document, AnnotType type, const Rect& rect) {
  const Annot annot(document.NewIndirect(
      Dict{{"Type", Name("Annot")}, {"Subtype", kAnnotSubtype.Write(type)}, {"Rect", rect.Normalized()}}));
  if (type != AnnotType::kPopup) annot.SetFlag(AnnotFlag::kPrint, true);
  // Must follow the creation with /Rect, as the line and quad points are computed from
  // annot.rect().
  PutRequiredEntries(annot);
  return annot;
}

bool Annot::IsMarkup() const {
  using enum AnnotType;
  const AnnotType own = type();
  // Leans on the order of AnnotType: a new type placed before kSound would count as markup. Redact
  // and Projection come later in the enum and are named one by one.
  return (own <= kSound && own != kLink && own != kPopup) || own == kRedact || own == kProjection;
}

bool Annot::HasFlag(AnnotFlag flag) const {
  return EntryOf(flag).Get(obj());
}

void Annot::SetFlag(AnnotFlag flag, bool value) const {
  EntryOf(flag).Set(obj(), value);
}

void Annot::SetContents(std::string_view text) const {
  // Compared before the new text is stored, since afterwards the two would match. Setting the same
  // text again keeps /RC.
  if (text != contents()) obj().Erase("RC");
  obj().Put("Contents", Text(text));
}

std::optional<Page> Annot::FindPage() const {
  if (const Obj page = obj()["P"]; page.IsDict()) return Page(page);
  for (const Page& page : PagesOf(document()).All()) {
    if (page.obj()["Annots"].IndexOf(obj())) return page;
  }
  return std::nullopt;
}

void Annot::SetPage(const Page& page) const {
  RequireSameDocument(page, *this);
  obj().Put("P", page);
}

BorderStyle Annot::border() const {
  return BorderStyle::Of(obj());
}

void Annot::SetBorder(const BorderStyle& border, bool old_style_only) const {
  border.WriteTo(obj(), old_style_only);
}

Obj Annot::Appearance(AppearanceKind kind, std::optional<std::string> state) const {
  Obj entry = obj()["AP"][KeyOf(kind)];
  // An empty state counts as none. With /Yes and /Off under /N and /AS set to /Off, a call without
  // a state finds the /Off stream.
  if (entry.IsDict()) entry = entry[state && !state->empty() ? *state : obj()["AS"].AsText()];
  return entry.IsStream() ? entry : Obj();
}

void Annot::SetAppearance(const Obj& stream, AppearanceKind kind, std::optional<std::string> state) const {
  Require(stream.IsStream(), "An appearance must be a stream");
  Require(&stream.document() == &document(), "The appearance belongs to another document");
  // Annotations may share one /AP, and the others are to keep their looks.
  const Obj all = obj()["AP"].IsDict() && obj()["AP"].IsIndirect() ? obj().Put("AP", obj()["AP"].Clone())
                                                                   : obj().EnsureDict("AP");
  if (state && !state->empty()) {
    const Obj states = all[KeyOf(kind)];
    (states.IsDict() ? states : all.Put(KeyOf(kind), Dict{})).Put(*state, stream);
    // An /AS already there is kept, so adding a state does not switch to it.
    if (!obj()["AS"]) obj().Put("AS", Name(*state));
  } else {
    all.Put(KeyOf(kind), stream);
  }
  if (kind == AppearanceKind::kNormal) MarkAppearanceCurrent(*this);
}

void Annot::RemoveAppearance(AppearanceKind kind, std::optional<std::string> state) const {
  const Obj all = obj()["AP"];
  const Obj states = all[KeyOf(kind)];
  const bool one_state = state && !state->empty() && states.IsDict();
  if (one_state) states.Erase(*state);
  // Emptied levels go too: removing the last state under /N erases /N, and then /AP if it holds no
  // other kind.
  if (!one_state || states.size() == 0) all.Erase(KeyOf(kind));
  if (all.size() == 0) obj().Erase("AP");
}

void FailAnnotType(const Annot& annot, std::initializer_list<AnnotType> expected) {
  std::string names;
  for (AnnotType type : expected)
    names += Concat(names.empty() ? "" : " or ", kAnnotSubtype.Write(type).text);
  Fail("Expected an annotation of type ", names, ", but got ", annot.obj()["Subtype"].AsName("none"));
}

std::vector<Annot> AnnotsOf(const Page& page) {
  std::vector<Annot> annots;
  for (Obj& item : page.obj()["Annots"].Items()) {
    if (item.IsDict()) annots.emplace_back(std::move(item));
  }
  return annots;
}

void InsertAnnot(const Page& page, size_t position, const Annot& annot) {
  RequireSameDocument(page, annot);
  CheckedIndex(position, page.obj()["Annots"].size() + 1, "Annotation");
  const Obj former = annot.obj()["P"];
  Unlist(former, annot.obj());
  if (former != page.obj()) Unlist(page.obj(), annot.obj());
  annot.SetPage(page);
  const Obj list = page.obj().EnsureArray("Annots");
  // Unlisting may have shortened the list. With three items, this annotation among them, position
  // 3 passes the check, the list drops to two, and the annotation lands at 2, the end.
  list.Insert(std::min(position, list.size()), annot);
}

void AppendAnnot(const Page& page, const Annot& annot) {
  InsertAnnot(page, page.obj()["Annots"].size(), annot);
}

void RemoveAnnot(const Page& page, const Annot& annot) {
  RemoveAnnots(page, {annot});
}

void RemoveAnnots(const Page& page, const std::vector<Annot>& annots) {
  std::unordered_set<uintptr_t> leaving;
  for (const Annot& annot : annots) {
    RequireSameDocument(page, annot);
    leaving.insert(annot.obj().Identity());
    if (const Obj popup = annot.obj()["Popup"]; popup.IsDict()) leaving.insert(popup.Identity());
  }
  const Obj list = page.Annots();
  // Runs backwards so that erasing an item does not shift those still to be visited.
  for (size_t i = list.size(); i-- > 0;) {
    const Obj item = list.At(i);
    if (!leaving.contains(item.Identity())) continue;
    const Obj parent = item["Parent"];
    // A parent that stays on the page must not keep a link to the removed pop-up.
    if (parent["Popup"] == item && !leaving.contains(parent.Identity())) parent.Erase("Popup");
    Untag(item);
    item.Erase("P");
    list.EraseAt(i);
  }
}

}  // namespace corvex
