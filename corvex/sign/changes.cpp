/*
 * Compares two states of a document and lists the changes that the permissions set in the earlier
 * one do not allow. Review runs in a fixed order: it marks the earlier parts as separate, then
 * reviews the catalog, the fields and the pages. The field step records widgets it has judged, and
 * the page step uses these sets so that it does not report them again as annotations. Likeness
 * does the deep comparison, and Report gathers the findings without duplicates and up to a limit.
 */
#include "sign/changes.h"

#include <map>

#include "annots/annot.h"
#include "pdf/pagetree.h"
#include "sign/likeness.h"
#include "sign/signaturefield.h"
#include "sign/timestamp.h"

namespace corvex {
namespace {

using enum ChangeType;
using enum DocumentPermissions;
using Keys = std::initializer_list<std::string_view>;

// Once this many changes are found, Expect stops comparing and Report stops adding.
constexpr size_t kMaxChanges = 1000;
// Bounds the climb along Parent, which a malformed file could make endless.
constexpr int kMaxAncestors = 64;
constexpr int kReadOnlyFlag = 1;

bool IsOneOf(std::string_view key, Keys keys) {
  return std::ranges::find(keys, key) != keys.end();
}

bool IsWidget(const Obj& annot) {
  return annot["Subtype"].IsName("Widget");
}

bool IsSigned(const Field& field) {
  return field.type() == FieldType::kSignature && SignatureField(field).IsSigned();
}

// On screen or on paper. Other annotations than widgets may be drawn outside their rectangle.
bool CanCoverPage(const Field& field) {
  return std::ranges::any_of(field.Widgets(), [](const Obj& widget) {
    const Annot annot(widget);
    // NoView hides a widget on screen, but with Print set it still comes out on paper and counts
    // as shown. Hidden or an empty rectangle rules it out in both cases.
    const bool is_shown = !annot.HasFlag(AnnotFlag::kNoView) || annot.HasFlag(AnnotFlag::kPrint);
    return !IsWidget(widget) ||
           (!widget["Rect"].AsRect().IsEmpty() && is_shown && !annot.HasFlag(AnnotFlag::kHidden));
  });
}

// A document timestamp is no change to the document, as long as it shows nothing (12.8.2.2.2).
bool IsInvisibleTimestamp(const Field& field) {
  if (!IsSigned(field)) return false;
  const SignatureField signature(field);
  // All three must hold: the RFC 3161 sub-filter, nothing that can cover the page, and contents
  // from which TimeOfTimestamp gets a time.
  return signature.sub_filter() == SubFilter::kRfc3161 && !CanCoverPage(field) &&
         TimeOfTimestamp(signature.Contents());
}

// Goes by the part that each object plays, so that it does not matter how an update was written.
class Review {
 public:
  // The level comes from the earlier document, so an update cannot loosen the rules it is judged
  // by.
  Review(Document& earlier, Document& later)
      : m_earlier(earlier), m_later(later), m_level(PermissionsOf(earlier)) {}

  std::vector<DisallowedChange> Run() && {
    SetPartsApart();
    ReviewCatalog();
    ReviewFields();
    ReviewPages();
    return std::move(m_changes);
  }

 private:
  // What needs kUnrestricted is allowed only where no signature has set permissions.
  bool Permits(DocumentPermissions needed) const {
    // Relies on the restricted levels being ordered by what they allow; kUnrestricted is handled
    // apart, so its own value does not matter.
    return m_level == kUnrestricted || (needed != kUnrestricted && m_level >= needed);
  }

  void Report(ChangeType type, int number) {
    const DisallowedChange change{number, type};
    if (m_changes.size() < kMaxChanges && std::ranges::count(m_changes, change) == 0)
      m_changes.push_back(change);
  }

  void Expect(ChangeType type, const Obj& earlier, const Obj& later, int owner) {
    if (m_changes.size() == kMaxChanges) return;
    if (const std::optional<int> number = m_likeness.FindDifference(earlier, later, owner))
      Report(type, *number);
  }

  void ExpectEntries(ChangeType type, const Obj& earlier, const Obj& later, Keys ignored) {
    // The keys of both sides are visited, so an entry that was added or removed counts too. A
    // direct dictionary has no number of its own, so the catalog's is used, as for a form written
    // inside the catalog.
    for (const std::string& key : KeysOf(earlier, later)) {
      if (!IsOneOf(key, ignored))
        Expect(type, earlier[key], later[key],
               later.IsIndirect() ? later.number() : m_later.Catalog().number());
    }
  }

  void SetPartsApart() {
    m_likeness.SetApart(m_earlier.Catalog());
    for (const Page& page : PagesOf(m_earlier).All()) {
      m_likeness.SetApart(page.obj());
      for (const Obj& annot : page.Annots().Items()) m_likeness.SetApart(annot);
    }
    for (const Field& field : Field::All(m_earlier)) {
      m_likeness.SetApart(field.obj());
      for (const Obj& widget : field.Widgets()) m_likeness.SetApart(widget);
    }
  }

  void ReviewCatalog() {
    const Obj earlier = m_earlier.Catalog(), later = m_later.Catalog();
    ExpectEntries(kOther, earlier, later,
                  {"Pages", "AcroForm", "DSS", "Extensions", "Version", "Metadata", "StructTreeRoot"});
    if (m_level != kUnrestricted)
      ExpectEntries(kOther, m_earlier.Trailer()["Info"], m_later.Trailer()["Info"], {"ModDate", "Producer"});

    const Obj form = earlier["AcroForm"];
    ExpectEntries(kFormStructure, form, later["AcroForm"],
                  {"Fields", "SigFlags", "DA", "DR", "NeedAppearances", "XFA"});
    // Adding or removing XFA changes the form's structure at any level; a changed XFA is filling
    // and is compared at the end, when filling is not permitted.
    if (bool(form["XFA"]) != bool(later["AcroForm"]["XFA"])) Report(kFormStructure, later.number());
    if (Permits(kFillAndSign)) return;
    for (const char* key : {"Metadata", "StructTreeRoot"})
      Expect(kOther, earlier[key], later[key], later.number());
    // A new field, even a timestamp's, gives a form that lacks them its default appearance and font.
    for (const char* key : {"DA", "DR"}) {
      if (form["DA"]) Expect(kFormStructure, form[key], later["AcroForm"][key], later.number());
    }
    Expect(kFormFilled, form["XFA"], later["AcroForm"]["XFA"], later.number());
  }

  void ReviewFields() {
    // Names can repeat, so each match is erased and a later field is used once. With "A" twice
    // before and three times now, the third is left over and is reported as a namesake.
    std::multimap<std::string, Field> later_fields;
    for (const Field& field : Field::All(m_later)) later_fields.emplace(field.FullName(), field);
    for (const Field& field : Field::All(m_earlier)) {
      const std::string name = field.FullName();
      const auto found = later_fields.lower_bound(name);
      if (found == later_fields.end() || found->first != name) {
        Report(kFormStructure, field.obj().number());
        continue;
      }
      ReviewField(field, found->second);
      later_fields.erase(found);
    }
    for (const auto& [name, field] : later_fields) {
      const bool is_namesake = Field::Find(m_earlier, name).has_value();
      // What is left is new. A signed field with a fresh name is judged as signing; any other
      // needs kUnrestricted, and a repeated name is reported even then.
      if (IsSigned(field) && !is_namesake) {
        ReviewSigning(field);
        // Permission to sign is no permission to paint where the author has left no room for it.
        if (!Permits(kUnrestricted) && CanCoverPage(field)) Report(kSigned, field.obj().number());
      } else if (!Permits(kUnrestricted) || is_namesake) {
        Report(kFormStructure, field.obj().number());
      }
      for (const Obj& widget : field.Widgets()) m_newWidgets.insert(widget.number());
    }
  }

  void ReviewSigning(const Field& field) {
    // An invisible timestamp passes at every level.
    if (!Permits(kFillAndSign) && !IsInvisibleTimestamp(field)) Report(kSigned, field.obj().number());
  }

  void ReviewField(const Field& earlier, const Field& later) {
    ReviewAncestors(earlier.obj()["Parent"], later.obj()["Parent"]);
    if (earlier.type() == FieldType::kSignature && !IsSigned(earlier) && IsSigned(later)) {
      if (earlier.IsLockedBySignature() && !IsInvisibleTimestamp(later))
        Report(kLockedField, later.obj().number());
      ReviewSigning(later);
      return ReviewSignedField(earlier, later);
    }
    const std::vector<Obj> earlier_widgets = earlier.Widgets(), later_widgets = later.Widgets();
    const auto numbers = &Obj::number;
    // Returns before the widgets join m_fieldWidgets, so the page step looks at them itself.
    if (!std::ranges::equal(earlier_widgets, later_widgets, {}, numbers, numbers))
      return Report(kFormStructure, later.obj().number());
    bool is_filled = m_likeness.FindDifference(earlier.GetValue(), later.GetValue(), 0).has_value();
    // ReviewNode reports as it goes, so |= is used: || would skip it once is_filled is true.
    is_filled |= ReviewNode(earlier.obj(), later.obj());
    for (size_t i = 0; i < later_widgets.size(); ++i) {
      m_fieldWidgets.insert(later_widgets[i].number());
      is_filled |= ReviewNode(earlier_widgets[i], later_widgets[i]);
    }
    if (!is_filled) return;
    if (!Permits(kFillAndSign)) return Report(kFormFilled, later.obj().number());
    // Where filling is permitted, it still may not touch a field that is signed or locked.
    if (IsSigned(earlier) || earlier.IsLockedBySignature()) Report(kLockedField, later.obj().number());
  }

  // Signing may give the field its first widget, but may not move one that it had.
  void ReviewSignedField(const Field& earlier, const Field& later) {
    const std::vector<Obj> widgets = earlier.Widgets();
    if (earlier.obj()["Lock"])
      Expect(kFormStructure, earlier.obj()["Lock"]["Fields"], later.obj()["Lock"]["Fields"],
             later.obj().number());
    // A widget of a field that had none may also be new on its page, hence m_newWidgets; otherwise
    // it must be one of the earlier widgets.
    for (const Obj& widget : later.Widgets()) {
      const auto before = std::ranges::find(widgets, widget.number(), &Obj::number);
      (widgets.empty() ? m_newWidgets : m_fieldWidgets).insert(widget.number());
      if (before != widgets.end()) {
        ExpectEntries(kFormStructure, *before, widget,
                      {"V", "AP", "AS", "M", "MK", "DA", "DR", "F", "Ff", "Lock", "SV", "Parent", "P"});
      } else if (!widgets.empty()) {
        Report(kFormStructure, widget.number());
      }
    }
  }

  // Reports what filling does not explain, and answers whether the value or its appearance has changed.
  bool ReviewNode(const Obj& earlier, const Obj& later) {
    // Setting the read-only bit alone is allowed: Ff 2 to 3 passes, since 2 | 1 is 3, but 3 to 2
    // goes on to Expect and is reported.
    const bool is_made_read_only = (earlier["Ff"].AsInt() | kReadOnlyFlag) == later["Ff"].AsInt();
    bool is_filled = false;
    for (const std::string& key : KeysOf(earlier, later)) {
      if (IsOneOf(key, {"Parent", "Kids", "M"}) || (key == "Ff" && is_made_read_only)) continue;
      if (IsOneOf(key, {"V", "RV", "I", "AP", "AS"})) {
        is_filled |= m_likeness.FindDifference(earlier[key], later[key], 0).has_value();
      } else {
        Expect(kFormStructure, earlier[key], later[key], later.number());
      }
    }
    return is_filled;
  }

  void ReviewAncestors(Obj earlier, Obj later) {
    for (int level = 0; level < kMaxAncestors && (earlier || later); ++level) {
      // A pair seen before ends the climb, as what lies above it was reviewed then; fields that
      // share a parent cost one review.
      if (!m_ancestors.emplace(earlier.Identity(), later.Identity()).second) return;
      ExpectEntries(kFormStructure, earlier, later, {"Parent", "Kids", "V"});
      earlier = earlier["Parent"];
      later = later["Parent"];
    }
  }

  void ReviewPages() {
    const std::vector<Page> earlier = PagesOf(m_earlier).All(), later = PagesOf(m_later).All();
    const auto number = [](const Page& page) { return page.obj().number(); };
    const Obj root = m_later.Catalog()["Pages"];
    // Pages are matched by object number in order: 3, 5 turned into 5, 3 is a page tree change.
    // After this test the index below fits both lists.
    if (!std::ranges::equal(earlier, later, {}, number, number) ||
        m_earlier.Catalog()["Pages"]["Count"].AsInt() != root["Count"].AsInt())
      return Report(kPageTree, root.number());
    for (size_t i = 0; i < later.size(); ++i) {
      const Obj &before = earlier[i].obj(), &after = later[i].obj();
      const Keys inherited = {"Resources", "MediaBox", "CropBox", "Rotate"};
      // Compares the values in effect, so moving a MediaBox from the parent to the page is no
      // change.
      for (const std::string_view key : inherited)
        Expect(kPage, before.Inherited(key.data()), after.Inherited(key.data()), after.number());
      ExpectEntries(kPage, before, after, {"Resources", "MediaBox", "CropBox", "Rotate", "Parent", "Annots"});
      ReviewAnnotations(earlier[i], later[i]);
    }
  }

  // Those that are direct objects are matched in their order.
  void ReviewAnnotations(const Page& earlier, const Page& later) {
    // Direct annotations have number 0, so they share one key, and lower_bound with erase takes
    // them in order.
    std::multimap<int, Obj> before;
    for (const Obj& annot : earlier.Annots().Items()) before.emplace(annot.number(), annot);
    for (const Obj& annot : later.Annots().Items()) {
      const int number = annot.IsIndirect() ? annot.number() : later.obj().number();
      const auto found = before.lower_bound(annot.number());
      if (found != before.end() && found->first == annot.number()) {
        ReviewAnnotation(found->second, annot, number);
        before.erase(found);
      } else if (!annot.IsIndirect() || !m_newWidgets.contains(number)) {
        // Not on the page before: compared with nothing, unless the field step has already judged
        // it as new.
        ReviewAnnotation({}, annot, number);
      }
    }
    for (const auto& [number, annot] : before)
      ReviewAnnotation(annot, {}, number ? number : later.obj().number());
  }

  void ReviewAnnotation(const Obj& earlier, const Obj& later, int number) {
    // The skip needs both sides, so a field's widget that is newly placed on a page or taken off
    // it is still reviewed.
    if (earlier && later.IsIndirect() && m_fieldWidgets.contains(number)) return;
    const bool is_widget = IsWidget(earlier) || IsWidget(later);
    if (!is_widget && Permits(kAnnotate)) return;
    for (const std::string& key : KeysOf(earlier, later)) {
      if (m_likeness.FindDifference(earlier[key], later[key], number))
        return Report(is_widget ? kFormStructure : kAnnotation, number);
    }
  }

  Document &m_earlier, &m_later;
  const DocumentPermissions m_level;
  Likeness m_likeness;
  // Widgets that have been judged with their fields: those that were there before, and those that may be new
  // on a page.
  std::set<int> m_fieldWidgets, m_newWidgets;
  std::set<std::pair<uintptr_t, uintptr_t>> m_ancestors;
  std::vector<DisallowedChange> m_changes;
};

}  // namespace

std::vector<DisallowedChange> FindDisallowedChanges(Document& earlier, Document& later) {
  // Both documents are held by reference for the length of this call, and swapping them would take
  // the permissions from the wrong one.
  return Review(earlier, later).Run();
}

}  // namespace corvex
