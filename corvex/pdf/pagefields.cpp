/*
 * Enters form fields in the catalog's /AcroForm and takes them out again, starting from the
 * widgets on a page. Both directions climb from a widget to its root field by /Parent, and
 * FieldsOf decides where that climb ends. AttachFields leaves clashes of names to a FieldAdopter,
 * which lives for one call.
 */
#include "pdf/pagefields.h"

#include <algorithm>
#include <map>

#include "pdf/pagetree.h"
#include "sdf/document.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

// Holds other fields, and hands nothing down that would change what they are.
bool IsPlainGroup(const Obj& field) {
  return field["Kids"].At(0)["T"] && !field["FT"] && !field["Ff"] && !field["V"];
}

// Remembers the names in each array of siblings after reading it once, so while it lives fields
// should enter those arrays only through Adopt.
class FieldAdopter {
 public:
  // `siblings` is the form's /Fields, or the /Kids of the field's parent.
  void Adopt(const Obj& siblings, const Obj& field, int depth = 0) {
    constexpr int kMaxDepth = 64;
    // Another widget of the same field may have entered it already.
    if (siblings.IndexOf(field)) return;
    if (field["T"]) {
      std::map<std::string, Obj>& taken = NamesIn(siblings);
      const std::string name = field["T"].AsText();
      const auto rival = taken.find(name);
      // Only two plain groups can merge, as neither has a type or value to lose. Past the depth
      // limit a group is renamed instead.
      if (rival != taken.end() && IsPlainGroup(rival->second) && IsPlainGroup(field) && depth < kMaxDepth)
        return Merge(field, rival->second, depth);
      std::string free = name;
      // The emplace both tests and takes a name. With "name" and "name_2" taken, the field ends up
      // as "name_3".
      for (int suffix = 2; !taken.emplace(free, field).second; ++suffix) free = Concat(name, '_', suffix);
      if (free != name) field.Put("T", Text(free));
    }
    siblings.PushBack(field);
  }

 private:
  void Merge(const Obj& group, const Obj& into, int depth) {
    // Read before /Kids is erased. The emptied group itself is entered nowhere.
    const std::vector<Obj> kids = group["Kids"].Items();
    group.Erase("Kids");
    for (const Obj& kid : kids) {
      if (!kid.IsDict()) continue;
      // A kid that relied on the group for these would otherwise lose them, or get those of the
      // new parent.
      for (const char* key : {"DA", "Q"}) {
        if (!kid[key] && group[key]) kid.Put(key, group[key]);
      }
      kid.Put("Parent", into);
      Adopt(into.EnsureArray("Kids"), kid, depth + 1);
    }
  }

  std::map<std::string, Obj>& NamesIn(const Obj& siblings) {
    const auto [found, is_new] =
        m_names.try_emplace(siblings.Identity(), siblings, std::map<std::string, Obj>());
    if (is_new) {
      // Of siblings that share a name, the first stays as the rival.
      for (const Obj& field : siblings.Items()) found->second.second.emplace(field["T"].AsText(), field);
    }
    return found->second.second;
  }

  // By the identity of an array of fields, which is kept so that no other takes its address.
  std::map<uintptr_t, std::pair<Obj, std::map<std::string, Obj>>> m_names;
};

void EraseItem(const Obj& array, const Obj& item) {
  while (const auto index = array.IndexOf(item)) array.EraseAt(*index);
}

}  // namespace

Obj EnsureForm(Document& document) {
  const Obj form = document.Catalog()["AcroForm"];
  return form.IsDict() ? form
                       : document.Catalog().Put("AcroForm", document.NewIndirect(Dict{{"Fields", Array{}}}));
}

std::vector<Obj> WidgetsOf(const Page& page) {
  std::vector<Obj> widgets = page.Annots().Items();
  std::erase_if(widgets,
                [](const Obj& annot) { return !annot.IsIndirect() || !annot["Subtype"].IsName("Widget"); });
  return widgets;
}

std::vector<Obj> FieldsOf(const Obj& widget) {
  std::vector<Obj> fields = Lineage(widget);
  const auto is_field = [](const Obj& node) {
    const std::string type = node["Type"].AsName();
    return type != "Pages" && type != "Page" && type != "Catalog" && !Page(node).IsValid() &&
           !PagesOf(node.document()).HoldsStructure(node);
  };
  // The widget itself is kept unchecked, and the minimum allows for an empty lineage.
  const auto end =
      std::find_if_not(fields.begin() + std::min<size_t>(fields.size(), 1), fields.end(), is_field);
  fields.erase(end, fields.end());
  return fields;
}

void AttachFields(const Page& page) {
  FieldAdopter adopter;
  for (const Obj& widget : WidgetsOf(page)) {
    if (!widget.Inherited("T") && !widget.Inherited("FT")) continue;
    const Obj form = EnsureForm(page.document());
    // Asked anew for each widget, since a merge for an earlier one may have changed a /Parent
    // above it.
    const std::vector<Obj> fields = FieldsOf(widget);
    for (size_t i = 0; i < fields.size(); ++i) {
      // /CO is the order in which fields are calculated; a field with a calculate action goes to
      // its end unless it is listed.
      if (fields[i]["AA"]["C"] && !form["CO"].IndexOf(fields[i])) form.EnsureArray("CO").PushBack(fields[i]);
      adopter.Adopt(i + 1 < fields.size() ? fields[i + 1].EnsureArray("Kids") : form.EnsureArray("Fields"),
                    fields[i]);
    }
  }
}

void DetachFields(const Page& page) {
  const Obj form = page.document().Catalog()["AcroForm"];
  for (const Obj& widget : WidgetsOf(page)) {
    for (const Obj& field : FieldsOf(widget)) {
      // Works upwards, so a parent is looked at after its kid has left. A field with widgets on
      // two pages stays when the first page is detached, and goes with the second.
      if (field["Kids"].size() > 0) break;
      for (const Obj& list : {field["Parent"]["Kids"], form["Fields"], form["CO"]}) EraseItem(list, field);
    }
  }
}

}  // namespace corvex
