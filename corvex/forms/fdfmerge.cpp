/*
 * Applies FDF data to an open document and writes only what differs. Annotations go first:
 * AnnotationMerger collects the incoming and the present ones, pairs them, applies the data,
 * removes unclaimed markup on request, and links replies last, when their targets exist. A present
 * annotation is exported to FDF form before it is compared, so that both sides express pages and
 * replies alike. Fields are then matched by full name. A drawing that would change an annotation's
 * rectangle is put off until the document is saved.
 */
#include "forms/fdfmerge.h"

#include <unordered_map>

#include "annots/appearance.h"
#include "annots/freshness.h"
#include "forms/appearancesource.h"
#include "forms/fdfextract.h"
#include "forms/fieldtree.h"
#include "forms/xfdfproperties.h"
#include "forms/xmlobjects.h"
#include "pdf/action.h"
#include "pdf/pagetree.h"
#include "sdf/options.h"

namespace corvex {
namespace {

// Table 246: `key` replaces the flags, and otherwise Set`key` and Clr`key` change them.
void MergeFlags(const Obj& data, const std::string& key, const Obj& target) {
  const int64_t old_flags = target.Inherited(key).AsInt64();
  // Clearing is applied after setting, so it wins for a bit named in both. With old flags 4, a Set
  // value of 1 and a Clr value of 4, the result is (4 | 1) & ~4 = 1.
  const int64_t flags =
      data[key].AsInt64((old_flags | data["Set" + key].AsInt64()) & ~data["Clr" + key].AsInt64());
  // Unchanged flags are not written, which also keeps inherited ones from being copied into the
  // target.
  if (flags != old_flags) target.Put(key, flags);
}

bool AreAlikeAsRichText(const Obj& first, const Obj& second) {
  // Both texts are compared in the form they take in XFDF, so differences that this form does not
  // show do not count as a change.
  XmlNode one{"value"}, other{"value"};
  WriteRichText(first, one);
  WriteRichText(second, other);
  return one.Serialize() == other.Serialize();
}

void MergeField(const Obj& data, const Field& field) {
  MergeFlags(data, "Ff", field.obj());
  for (const Obj& widget : field.Widgets()) MergeFlags(data, "F", widget);
  const FieldType type = field.type();
  // Options go in before the values, since the data may select an option that it brings itself.
  if (type == FieldType::kChoice && data["Opt"].IsArray()) field.SetOptions(Field(data).Options());
  if (!data["V"] || type == FieldType::kSignature || type == FieldType::kPushButton) return;
  std::vector<std::string> values = TextsOf(data["V"]);
  // Other types hold exactly one value. An empty list becomes one empty string, so values[0] below
  // exists.
  if (type != FieldType::kChoice) values.resize(1);
  // Data from another version of the form may name a state that this one lacks.
  if (field.HasStates() && !field.StateFor(values[0])) return;
  if (values != field.Values()) field.SetValues(values);
  // Rich text is looked at after SetValues, so the comparison is with what the field holds once
  // its plain value is set.
  if (!data["RV"] || AreAlikeAsRichText(data["RV"], field.obj()["RV"])) return;
  field.obj().Put("RV", Text(data["RV"].AsText()));
  field.RefreshAppearance();
}

void MergeFields(Document& document, const FdfDocument& fdf) {
  std::unordered_map<std::string, Obj> data;
  // If the data names a field twice, the later node replaces the earlier one.
  for (const auto& [name, node] : TerminalNodes(fdf.dict()["Fields"])) data[name] = node;
  if (data.empty()) return;
  for (const auto& [name, node] : TerminalNodes(FindAcroForm(document)["Fields"])) {
    if (const auto found = data.find(name); found != data.end() && node.IsDict())
      MergeField(found->second, Field(node));
  }
}

constexpr RefreshOptions kAsGiven{.non_standard_rotation = true};

// Those whose drawing needs a larger rectangle. They wait, so that the document gives back the data that it
// was given; meanwhile the rasterizer draws what has no appearance.
struct UndrawnAnnotations final : Attachment {
  void BeforeSave() override {
    // The list is emptied before drawing starts, so an annotation put off meanwhile lands in a
    // fresh list and does not disturb this loop.
    for (const Obj& annot : std::exchange(waiting, {})) {
      if (annot.IsDict() && annot["P"]) RefreshAppearanceIfStale(Annot(annot), kAsGiven);
    }
  }

  std::vector<Obj> waiting;
};

void DrawOrPutOff(const Annot& annot) {
  const Rect rect = annot.rect();
  // Cloned, because the refresh may change the array in place and the old padding has to be put
  // back.
  const Obj padding = annot.obj()["RD"] ? annot.obj()["RD"].Clone() : Obj();
  RefreshAppearanceIfStale(annot, kAsGiven);
  if (annot.rect() == rect) return;
  // The drawing changed the rectangle, so it is undone: rectangle and padding return to what the
  // data gave, the new appearance goes, and the annotation waits for BeforeSave.
  annot.SetRect(rect);
  annot.obj().Put("RD", padding);
  annot.obj().Erase("AP");
  annot.document().Attached<UndrawnAnnotations>().waiting.push_back(annot.obj());
}

// Compares two values as the XML they would be written as, not by object identity, since one side
// comes from the data and the other from an export of the document.
bool AreAlike(const Obj& first, const Obj& second) {
  XmlNode one{"value"}, other{"value"};
  WriteXmlObject(one, "", first);
  WriteXmlObject(other, "", second);
  return one.Serialize() == other.Serialize();
}

class AnnotationMerger {
 public:
  // Page indices are checked here, before Merge changes anything, so one bad index rejects the
  // data as a whole. The exporter writes to a scratch FDF document that serves only for
  // comparison.
  AnnotationMerger(Document& document, const FdfDocument& fdf, const MergeOptions& options)
      : m_document(document),
        m_pages(PagesOf(document).All()),
        m_options(options),
        m_importer(document),
        m_exporter(document, {}) {
    for (const Obj& data : fdf.Annotations()) {
      const AnnotType type = kAnnotSubtype.Get(data);
      if (type == AnnotType::kWidget || type == AnnotType::kUnknown) continue;
      const int page = data["Page"].AsInt();
      Require(page >= 0 && page < std::ssize(m_pages), "An annotation is for page index ", page,
              ", but the document has ", m_pages.size(), " pages");
      m_incoming.push_back({data, page});
    }
    for (int page = 0; page < std::ssize(m_pages); ++page) {
      for (const Obj& annot : ExchangedAnnotations(m_pages[page]))
        m_present.push_back({annot, page, NameOfAnnotation(annot)});
    }
  }

  std::vector<AppearanceChange> Merge() {
    // The order matters: Match must claim before RemoveUnclaimed can tell what is left over, and
    // LinkReplies needs the annotations that Apply creates, since a reply may precede its target
    // in the data.
    Match();
    for (Incoming& incoming : m_incoming) Apply(incoming);
    if (m_options.removes) RemoveUnclaimed();
    LinkReplies();
    return m_changes;
  }

 private:
  struct Present {
    Obj annot;
    int page;
    std::string name;
    // Set once an incoming annotation is paired with this one, which keeps it from a second match
    // and from removal.
    bool claimed = false;
  };
  struct Incoming {
    Obj data;
    int page;
    // Points into m_present, which must not grow or be reordered after matching.
    Present* match = nullptr;
    // The annotation in the document that the data went into, set by Apply and needed by
    // LinkReplies.
    Obj annot;
  };

  static std::string PlaceOf(const Obj& annot, int page) {
    const Rect r = annot["Rect"].AsRect();
    return Concat(page, annot["Subtype"].AsName(), r.x1, ' ', r.y1, ' ', r.x2, ' ', r.y2);
  }

  // Names need only be unique within a page, and programs make up their own for annotations that have none.
  void Match() {
    // The passes go from strict to loose: page and name, then name alone, which finds annotations
    // that moved to another page, then the place. Each pass sees only what the earlier ones left
    // unpaired.
    MatchBy([](const Present& p) { return Concat(p.page, ' ', p.name); },
            [](const Incoming& i) { return Concat(i.page, ' ', i.data["NM"].AsText()); });
    MatchBy([](const Present& p) { return p.name; }, [](const Incoming& i) { return i.data["NM"].AsText(); });
    // An annotation with a name of its own gets an empty key here. PlaceOf starts with the page
    // index and is never empty, so such an annotation cannot be matched by place.
    MatchBy([](const Present& p) { return p.annot["NM"].AsText().empty() ? PlaceOf(p.annot, p.page) : ""; },
            [](const Incoming& i) { return PlaceOf(i.data, i.page); });
  }

  void MatchBy(std::string (*key_of_present)(const Present&),
               std::string (*key_of_incoming)(const Incoming&)) {
    std::multimap<std::string, Present*> free;
    for (Present& present : m_present) {
      if (!present.claimed) free.emplace(key_of_present(present), &present);
    }
    for (Incoming& incoming : m_incoming) {
      if (incoming.match) continue;
      const std::string key = key_of_incoming(incoming);
      // Equal keys keep their insertion order in a multimap, and lower_bound gives the first of
      // them, so duplicates are paired in document order.
      const auto found = free.lower_bound(key);
      if (found == free.end() || found->first != key) continue;
      incoming.match = found->second;
      incoming.match->claimed = true;
      free.erase(found);
    }
  }

  void Apply(Incoming& incoming) {
    const Obj& data = incoming.data;
    const Page& page = m_pages[incoming.page];
    const Present* match = incoming.match;
    // An annotation that changes page leaves the old one but keeps its object. One that changes
    // subtype is replaced by a new object.
    if (match &&
        (match->page != incoming.page || match->annot["Subtype"].AsName() != data["Subtype"].AsName()))
      RemoveAnnot(m_pages[match->page], Annot(match->annot));
    const bool is_new = !match || match->annot["Subtype"].AsName() != data["Subtype"].AsName();
    const Annot annot(is_new ? NewAnnotation(data) : match->annot);
    const bool arrives = is_new || match->page != incoming.page;
    if (arrives) Place(annot.obj(), page);
    incoming.annot = annot.obj();

    // Taken after placing, so that a move to another page alone does not cause a redraw.
    const uint64_t revision = m_document.revision();
    const Obj before = is_new ? Obj() : m_exporter.Export(annot.obj(), incoming.page);
    CopyChanges(before, data, annot.obj());
    MergePopup(before["Popup"], data["Popup"], annot.obj(), page, arrives);
    const bool was_given = MergeAppearance(before, incoming);
    const bool changed = m_document.revision() != revision;
    // A made-up name depends on the rectangle, so NM is stored as soon as anything changed. If
    // nothing did and the names agree, the annotation stays untouched.
    if (const std::string name = data["NM"].AsText();
        !name.empty() && (changed || name != NameOfAnnotation(annot.obj())))
      annot.obj().Put("NM", Text(name));
    if (was_given) return MarkAppearanceCurrent(annot);
    if (changed) DrawOrPutOff(annot);
  }

  Obj NewAnnotation(const Obj& data) {
    return m_document.NewIndirect(
        Dict{{"Type", Name("Annot")}, {"Subtype", Name(data["Subtype"].AsName())}, {"Rect", Rect{}}});
  }

  // AppendAnnot would search the page's list for each of thousands.
  static void Place(const Obj& annot, const Page& page) {
    // Both directions are needed: P leads from the annotation to its page, and the page's list
    // makes it show.
    annot.Put("P", page);
    page.EnsureAnnots().PushBack(annot);
  }

  // `before` is the annotation as it would be exported, and missing for a new one.
  void CopyChanges(const Obj& before, const Obj& data, const Obj& annot) {
    for (const XfdfProperty& property : XfdfProperties()) {
      if (before && property.IsAlike(before, data)) continue;
      // A property that differs goes over with all its keys, so that old and new parts do not mix.
      // IRT waits for LinkReplies. Among the other entries below, those that the data lacks stay
      // as they are.
      for (const std::string key : property.keys) {
        if (key != "IRT") CopyEntry(data, key, annot);
      }
    }
    for (const auto& [key, value] : OtherEntries(data)) {
      if (!before[key] || !AreAlike(before[key], value)) CopyEntry(data, key, annot);
    }
  }

  void CopyEntry(const Obj& data, const std::string& key, const Obj& annot) {
    const Obj copy = annot.Put(key, m_importer.Import(data[key]));
    if (key == "Dest") LinkPage(copy);
    if (key != "A" || !copy.IsDict()) return;
    for (const Action& action : Action(copy).Chain()) {
      // Only a GoTo action aims at this document. The page index in a remote destination counts
      // pages of another file and must stay a number.
      if (action.type() == Action::Type::kGoTo) LinkPage(action.obj()["D"]);
    }
  }

  void LinkPage(const Obj& destination) {
    // Turns a page index into a reference, so [2 /Fit] comes to point to the third page. A
    // destination without a valid index is left alone.
    const int index = destination.At(0).AsInt(-1);
    if (index >= 0 && index < std::ssize(m_pages)) destination.SetAt(0, m_pages[index]);
  }

  void MergePopup(const Obj& before, const Obj& data, const Obj& annot, const Page& page, bool arrives) {
    // The pop-up follows the data: it is removed if the data has none, created if only the data
    // has one, and otherwise updated.
    if (!data["Subtype"].IsName("Popup")) {
      if (!before) return;
      RemoveAnnot(page, Annot(annot["Popup"]));
      return annot.Erase("Popup");
    }
    if (!before) {
      const Obj popup = annot.Put("Popup", NewAnnotation(data));
      if (annot.IsIndirect()) popup.Put("Parent", annot);
      popup.Put("NM", m_importer.Import(data["NM"]));
    }
    // A pop-up that existed already must also be listed on the new page when its annotation moves
    // there.
    if (!before || arrives) Place(annot["Popup"], page);
    CopyChanges(before, data, annot["Popup"]);
  }

  // Whether the data gave the annotation another appearance.
  bool MergeAppearance(const Obj& before, const Incoming& incoming) {
    const Obj& annot = incoming.annot;
    // A reference takes precedence over an AP in the data. If it leads nowhere, the change is
    // recorded as discarded and the AP below gets its chance. A reference to the annotation itself
    // changes nothing.
    if (const Obj reference = incoming.data["APRef"]) {
      const int number = ReferredNumber(reference);
      if (!reference["Doc"] && number == annot.number()) return false;
      Document* source = SourceOf(reference);
      const Obj form =
          source ? ImportAppearance(m_document, *source, {static_cast<uint32_t>(number)}) : Obj();
      m_changes.push_back({number, annot.number(), annot.generation(), incoming.page + 1, !form});
      if (form) return bool(annot.Put("AP", Dict{{"N", form}}));
    }
    const Obj given = incoming.data["AP"];
    if (!given.IsDict() || (before["AP"] && AreAlike(before["AP"], given))) return false;
    return bool(annot.Put("AP", m_importer.Import(given)));
  }

  Document* SourceOf(const Obj& reference) const {
    // Without Doc the reference means this document. A name that the options do not list gives
    // null.
    if (!reference["Doc"]) return &m_document;
    const auto found = m_options.appearance_documents.find(reference["Doc"].AsText());
    return found == m_options.appearance_documents.end() ? nullptr : found->second.get();
  }

  int ReferredNumber(const Obj& reference) const {
    Document* source = SourceOf(reference);
    if (reference["ObjNum"] || !source) return reference["ObjNum"].AsInt();
    // Page is an index from 0 and Find counts from 1. The sum is made in 64 bits so that the
    // largest int does not overflow. Object number 0, which no usable object has, stands for a
    // page that was not found.
    const auto page = PagesOf(*source).Find(reference["Page"].AsInt() + int64_t{1});
    return page ? page->obj().number() : 0;
  }

  void RemoveUnclaimed() {
    std::map<int, std::vector<Annot>> by_page;
    for (const Present& present : m_present) {
      // Links and other annotations that are not markup stay even if the data lacks them.
      if (present.claimed || !Annot(present.annot).IsMarkup()) continue;
      by_page[present.page].emplace_back(present.annot);
      m_removed.insert(present.annot.Identity());
    }
    for (const auto& [page, annots] : by_page) RemoveAnnots(m_pages[page], annots);
  }

  void LinkReplies() {
    std::map<std::pair<int, std::string>, Obj> named;
    for (const Present& present : m_present) {
      if (!m_options.removes || !Annot(present.annot).IsMarkup())
        named[{present.page, present.name}] = present.annot;
    }
    // Incoming annotations are entered last and so replace present ones with the same page and
    // name.
    for (const Incoming& incoming : m_incoming)
      named[{incoming.page, incoming.data["NM"].AsText()}] = incoming.annot;
    for (const Incoming& incoming : m_incoming) {
      const Obj target = incoming.data["IRT"], current = incoming.annot["IRT"];
      const std::string name = (target.IsDict() ? target["NM"] : target).AsText();
      const auto found = name.empty() ? named.end() : named.find({incoming.page, name});
      // A reply can only refer to an indirect object, and never to itself. If no such target is
      // found, the present link survives only if it already leads to an annotation of that name
      // that was not removed.
      if (found != named.end() && found->second.IsIndirect() && found->second != incoming.annot) {
        if (current != found->second) incoming.annot.Put("IRT", found->second);
      } else if (name.empty() || !current.IsDict() || NameOfAnnotation(current) != name ||
                 m_removed.contains(current.Identity())) {
        incoming.annot.Erase("IRT");
      }
    }
  }

  Document& m_document;
  std::vector<Page> m_pages;
  // Held by reference, so the options must outlive the merger.
  const MergeOptions& m_options;
  Importer m_importer;
  AnnotationExporter m_exporter;
  std::vector<Present> m_present;
  std::vector<Incoming> m_incoming;
  // A reply must not keep one of these in the file.
  std::set<uintptr_t> m_removed;
  std::vector<AppearanceChange> m_changes;
};

}  // namespace

MergeOptions MergeOptions::From(const Options& options) {
  // Both parts are merged unless the options say otherwise. Removal and the appearance documents
  // are not read here and keep their defaults.
  return {.fields = options["Fields"].Bool(true), .annotations = options["Annotations"].Bool(true)};
}

std::vector<AppearanceChange> MergeFdf(Document& document, const FdfDocument& fdf,
                                       const MergeOptions& options) {
  std::vector<AppearanceChange> changes;
  // Annotations come first because their page check can fail, and field values must not have
  // changed by then.
  if (options.annotations) changes = AnnotationMerger(document, fdf, options).Merge();
  if (options.fields) MergeFields(document, fdf);
  return changes;
}

}  // namespace corvex
