// A field's attributes and its place in the form. Its value is in fieldvalue.cpp.
#include "forms/field.h"

#include <functional>

#include "annots/appearance.h"
#include "forms/fieldtree.h"
#include "graphics/font.h"
#include "pdf/pagefields.h"

namespace corvex {
namespace {

// Lineage returns at most the node and this many ancestors, which bounds the walk through a
// damaged tree.
constexpr size_t kMaxAncestors = 64;
// The annotation flag Print, without which a widget shows on screen but not on paper.
constexpr int kPrintFlag = 4;

// By FieldFlag, counted from 1.
constexpr int kFlagBits[] = {1, 2, 3, 15, 16, 17, 26, 13, 14, 21, 23, 24, 25, 26, 18, 19, 20, 22, 27};
// By FieldTrigger: keystroke, format, validate and calculate.
constexpr const char* kTriggerKeys[] = {"K", "F", "V", "C"};
// By FieldType. The three kinds of button share a name and differ only in their flags. There is no
// entry for kNone, which Create therefore refuses.
constexpr const char* kTypeNames[] = {"Btn", "Btn", "Btn", "Tx", "Ch", "Sig"};

// What a field takes along when it leaves a dictionary that it shared with a widget, or its ancestors.
constexpr const char* kOwnKeys[] = {"T", "TU", "TM", "Parent", "Lock", "SV", "RV", "DS", "I", "TI"};
// Entries that a field may get from its ancestors. Rename copies them before the field leaves its
// parents, and SplitFromWidget moves them up to the new field.
constexpr const char* kInheritableKeys[] = {"FT", "Ff", "V", "DV", "Opt", "MaxLen", "DA", "Q"};

uint32_t MaskOf(FieldFlag flag) {
  // Positions count from 1, so position 13 gives 1 << 12, which is 4096.
  return 1u << (kFlagBits[static_cast<int>(flag)] - 1);
}

Obj TerminalOf(const Obj& node) {
  Require(node.IsDict(), "A field is a dictionary");
  // A widget without a field of its own stands for its parent, so a Field can be made from either.
  return IsBareWidget(node) && node["Parent"].IsDict() ? node["Parent"] : node;
}

// The node first, its root last.
std::vector<Obj> Lineage(const Obj& node) {
  std::vector<Obj> line;
  for (Obj at = node; at.IsDict() && line.size() <= kMaxAncestors; at = at["Parent"]) {
    // A Parent chain that runs in a circle ends at the first node seen twice.
    if (std::ranges::find(line, at) != line.end()) break;
    line.push_back(at);
  }
  return line;
}

Obj SiblingsOf(const Obj& node) {
  // The array that lists the node: its parent's Kids, or the form's Fields for a root.
  return node["Parent"].IsDict() ? node["Parent"]["Kids"] : FindAcroForm(node.document())["Fields"];
}

void EraseItem(const Obj& array, const Obj& item) {
  while (const auto index = array.IndexOf(item)) array.EraseAt(*index);
}

void ReplaceItem(const Obj& array, const Obj& item, const Obj& replacement) {
  if (const auto index = array.IndexOf(item)) array.SetAt(*index, replacement);
}

// Takes a node out of the tree, and the ancestors that it leaves without kids.
void Detach(const Obj& start) {
  // If a.b.c goes and was the only kid of b, then b goes from a as well, and the climb stops there
  // if a has other kids. The nodes keep their Parent entries.
  for (const Obj& node : Lineage(start)) {
    const Obj siblings = SiblingsOf(node);
    EraseItem(siblings, node);
    if (siblings.size() > 0) break;
  }
}

void Move(const Obj& from, const Obj& to, const char* key) {
  if (const Obj value = from[key]) to.Put(key, value);
  from.Erase(key);
}

// A widget's own entry would hide the field's.
void PutForAllWidgets(const Field& field, const char* key, const Value& value) {
  field.obj().Put(key, value);
  for (const Obj& widget : field.Widgets()) {
    if (widget != field.obj()) widget.Erase(key);
  }
}

}  // namespace

Field::Field(const Obj& field_or_widget) : ObjView(TerminalOf(field_or_widget)) {}

Field Field::Create(Document& document, std::string_view name, FieldType type) {
  Require(type != FieldType::kNone, "A new field needs a type");
  RequireFieldName(name);
  const Field field(EnsureNode(EnsureAcroForm(document).EnsureArray("Fields"), name, ParentLinks::kWith));
  Require(!HasChildFields(field.obj()), "The field \"", name, "\" has fields below it");
  // A node that was just made holds only T and perhaps Parent, hence two entries with a parent and
  // one without. The test is needed because a new node may inherit a type from its parent, which
  // must not pass for a type of its own.
  const bool is_new = field.obj().size() <= (field.obj()["Parent"] ? 2 : 1);
  if (!is_new && field.type() != FieldType::kNone) {
    field.RequireType(type);
    return field;
  }
  field.obj().Put("FT", Name(kTypeNames[static_cast<int>(type)]));
  const uint32_t flags = type == FieldType::kPushButton ? MaskOf(FieldFlag::kPushButton)
                         : type == FieldType::kRadio
                             ? MaskOf(FieldFlag::kRadio) | MaskOf(FieldFlag::kNoToggleToOff)
                             : 0;
  // Zero is written too if flags are inherited. Otherwise a check box below a group with the radio
  // flag would read as a radio button.
  if (flags || field.Attribute("Ff")) field.obj().Put("Ff", flags);
  return field;
}

std::optional<Field> Field::Find(Document& document, std::string_view name) {
  if (name.empty()) return std::nullopt;
  const Obj node = FindNode(FindAcroForm(document)["Fields"], name);
  return node.IsDict() ? std::optional(Field(node)) : std::nullopt;
}

std::vector<Field> Field::All(Document& document, std::string_view name) {
  std::vector<Field> fields;
  for (const NamedNode& named : TerminalNodes(FindAcroForm(document)["Fields"], name)) {
    if (named.node.IsDict()) fields.emplace_back(named.node);
  }
  return fields;
}

FieldType Field::type() const {
  const std::string name = Attribute("FT").AsName();
  if (name == "Tx") return FieldType::kText;
  if (name == "Ch") return FieldType::kChoice;
  if (name == "Sig") return FieldType::kSignature;
  if (name != "Btn") return FieldType::kNone;
  // The push button flag is tested first, so it decides if both flags are set.
  if (Has(FieldFlag::kPushButton)) return FieldType::kPushButton;
  return Has(FieldFlag::kRadio) ? FieldType::kRadio : FieldType::kCheckBox;
}

void Field::RequireType(FieldType expected) const {
  if (type() != expected)
    Fail("The field \"", FullName(), "\" is of type ", NameOf(type()), ", not ", NameOf(expected));
}

Obj Field::Attribute(const std::string& key) const {
  // The field and its ancestors come first. Next comes the first kid, if it is a bare widget, for
  // entries that were put there instead. The form supplies defaults for DA, Q and DR only.
  if (Obj value = obj().Inherited(key)) return value;
  if (const Obj kid = obj()["Kids"].At(0); IsBareWidget(kid) && kid[key]) return kid[key];
  const Obj value = key == "DA" || key == "Q" || key == "DR" ? FindAcroForm(document())[key] : Obj();
  return value ? value : Obj();
}

bool Field::Has(FieldFlag flag) const {
  return Attribute("Ff").AsInt64() & MaskOf(flag);
}

void Field::SetFlag(FieldFlag flag, bool value) const {
  if (Has(flag) == value) return;
  // The flag is known to differ from the wanted value, so flipping it is enough. The whole set of
  // flags is written to the field, including those it had inherited.
  PutForAllWidgets(*this, "Ff", static_cast<uint32_t>(Attribute("Ff").AsInt64()) ^ MaskOf(flag));
  using enum FieldFlag;
  if (flag == kMultiline || flag == kPassword || flag == kComb || flag == kCombo) RefreshAppearance();
}

Obj Field::TriggerAction(FieldTrigger trigger) const {
  const char* key = kTriggerKeys[static_cast<int>(trigger)];
  // The nearest holder wins: the field, then its ancestors from the closest up, then its widgets.
  std::vector<Obj> holders = Lineage(obj());
  std::ranges::copy(Widgets(), std::back_inserter(holders));
  for (const Obj& holder : holders) {
    if (Obj action = holder["AA"][key]) return action;
  }
  return {};
}

Justification Field::justification() const {
  const int code = Attribute("Q").AsInt();
  // An unknown code counts as left, so the cast yields only values it was checked for.
  return code == 1 || code == 2 ? static_cast<Justification>(code) : Justification::kLeft;
}

void Field::SetJustification(Justification justification) const {
  PutForAllWidgets(*this, "Q", static_cast<int>(justification));
  RefreshAppearance();
}

int Field::MaxLength() const {
  // Any negative result becomes -1, which means no limit.
  return std::max(Attribute("MaxLen").AsInt(-1), -1);
}

void Field::SetMaxLength(int length) const {
  PutForAllWidgets(*this, "MaxLen", length < 0 ? Value(Obj()) : Value(length));
  // Only a comb field derives its drawing from the length, as it divides its width into that many
  // cells.
  if (Has(FieldFlag::kComb)) RefreshAppearance();
}

std::string Field::FullName() const {
  std::string name;
  // The walk goes upwards, so each name is put in front: c, then b.c, then a.b.c.
  for (const Obj& node : Lineage(obj())) name = JoinNames(node["T"].AsText(), name);
  return name;
}

void Field::Rename(std::string_view name) const {
  RequireFieldName(name);
  const std::string old_name = FullName();
  if (name == old_name) return;
  Require(!Find(document(), name), "A field named \"", name, "\" exists already");
  const size_t dot = name.rfind('.');
  const Obj old_parent = obj()["Parent"];
  // The field stays if only the last part changes, as from a.b to a.c. Going from a.b to x.b or to
  // plain b moves it.
  const bool stays = dot == name.npos
                         ? !old_parent.IsDict()
                         : old_parent.IsDict() && Field(old_parent).FullName() == name.substr(0, dot);
  if (!stays) {
    Require(obj().IsIndirect(), "A field that is a direct object cannot be moved");
    // A new group takes the name of a field that moves below it.
    if (name.starts_with(old_name + '.')) {
      const Obj group = document().NewIndirect(Dict{{"T", obj()["T"]}});
      group.Put("Parent", old_parent);
      ReplaceItem(SiblingsOf(obj()), obj(), group);
    }
    // The new node keeps the place, and keeps alive the ancestors that the old and the new place share.
    const Obj place = EnsureNode(EnsureAcroForm(document()).EnsureArray("Fields"), name, ParentLinks::kWith);
    // This must happen while Parent still leads to the old ancestors, or a type or value inherited
    // from them would be lost.
    for (const char* key : kInheritableKeys) {
      if (!obj()[key]) obj().Put(key, obj().Inherited(key));
    }
    // Detach finds the old siblings through Parent, so it has to run before Parent is replaced.
    Detach(obj());
    ReplaceItem(SiblingsOf(place), place, obj());
    obj().Put("Parent", place["Parent"]);
  }
  // Without a dot, npos + 1 wraps to 0 and the whole name is taken.
  obj().Put("T", Text(name.substr(dot + 1)));
}

void Field::Remove() const {
  // Only the form lets go of the field here. The annotation lists of the pages are not touched.
  Detach(obj());
  const Obj form = FindAcroForm(document());
  // CO is the calculation order, which would otherwise go on naming the field.
  EraseItem(form["CO"], obj());
  // Readers that know XFA would go on showing the fields from there.
  if (form["Fields"].size() == 0) form.Erase("XFA");
}

std::vector<Obj> Field::Widgets() const {
  // Widgets are either kids without a field of their own or, if there are none, the field's own
  // dictionary when it doubles as a widget.
  std::vector<Obj> widgets = obj()["Kids"].Items();
  std::erase_if(widgets, std::not_fn(IsBareWidget));
  if (widgets.empty() && IsWidget()) widgets.push_back(obj());
  return widgets;
}

Obj Field::AddWidget(const Rect& rect) const {
  Require(obj().IsIndirect(), "A field that is a direct object cannot be given a widget");
  Require(!HasChildFields(obj()), "The field \"", FullName(), "\" has fields below it");
  Obj widget = obj();
  // The first widget shares the field's dictionary, except for a radio field, whose widgets are
  // always kids. Adding a second one to a text field first splits the shared dictionary, after
  // which both widgets are kids of a new field.
  if (IsWidget() || obj()["Kids"] || type() == FieldType::kRadio) {
    const Obj parent = IsWidget() && !obj()["Kids"] ? SplitFromWidget().obj() : obj();
    widget = document().NewIndirect(Dict{{"Parent", parent}});
    parent.EnsureArray("Kids").PushBack(widget);
  }
  widget.Put("Type", Name("Annot"));
  widget.Put("Subtype", Name("Widget"));
  widget.Put("Rect", rect.Normalized());
  widget.Put("F", kPrintFlag);
  return widget;
}

// The widget keeps the dictionary, since pages and the client's handles point to it.
Field Field::SplitFromWidget() const {
  const Obj& widget = obj();
  const Obj field = document().NewIndirect(Dict{{"Kids", Array{widget}}});
  // The new field takes the widget's place before any key moves, because SiblingsOf reads the
  // widget's Parent, which is one of those keys.
  ReplaceItem(SiblingsOf(widget), widget, field);
  ReplaceItem(FindAcroForm(document())["CO"], widget, field);
  for (const char* key : kOwnKeys) Move(widget, field, key);
  for (const char* key : kInheritableKeys) Move(widget, field, key);
  // Only the field's triggers move. Other actions, such as those for the mouse, belong to the
  // widget.
  for (const char* key : kTriggerKeys) {
    if (widget["AA"][key]) Move(widget["AA"], field.EnsureDict("AA"), key);
  }
  // Set last, since the loop over kOwnKeys would otherwise move this entry too and make the field
  // its own parent.
  widget.Put("Parent", field);
  return Field(field);
}

Rect Field::Bounds() const {
  // Optional, so that the first rectangle is not united with an empty one at the origin. A field
  // without widgets gets an empty rectangle.
  std::optional<Rect> bounds;
  for (const Obj& widget : Widgets()) {
    const Rect rect = widget["Rect"].AsRect();
    bounds = bounds ? bounds->United(rect) : rect;
  }
  return bounds.value_or(Rect{});
}

void Field::RefreshAppearance() const {
  for (const Obj& widget : Widgets()) corvex::RefreshAppearance(Annot(widget));
}

void Field::EraseAppearance() const {
  for (const Obj& widget : Widgets()) {
    // The name of the on state can be read from the appearance, so it is saved before AP goes.
    if (const std::string state = OnStateOf(widget); !state.empty()) widget.Put(kOnStateKey, Name(state));
    widget.Erase("AP");
  }
}

Field Marshal<Field>::From(const VLM_Field& record) {
  Require(record.leaf_node, "The record names no field");
  // A pending builder is resolved before the node is read from the record.
  if (record.builder) ResolveResource(record.builder);
  return Field(FromFlat<Obj>(record.leaf_node));
}

void Marshal<Field>::To(VLM_Field& out, const Field& field) {
  out.builder = nullptr;
  ToFlat(out.leaf_node, TerminalOf(field.obj()));
}

const char* NameOf(FieldType type) {
  constexpr const char* kNames[] = {"PushButton", "CheckBox", "Radio", "Text", "Choice", "Signature", "None"};
  return kNames[static_cast<int>(type)];
}

Obj FindAcroForm(Document& document) {
  // Never creates a form. Without one the result is an empty object, in which callers can still
  // look up entries.
  const Obj form = document.Catalog()["AcroForm"];
  return form.IsDict() ? form : Obj();
}

Obj EnsureAcroForm(Document& document) {
  // A form that has a default appearance is left as it is. The size 0 in the one written below
  // lets a viewer fit the text to the field, and a font already listed as Helv is kept.
  const Obj form = EnsureForm(document);
  if (form["DA"]) return form;
  // Other programs need a default appearance, and its font, to let a user type into a field.
  form.Put("DA", String("/Helv 0 Tf 0 g"));
  const Obj fonts = form.EnsureDict("DR").EnsureDict("Font");
  if (!fonts["Helv"]) fonts.Put("Helv", Font::Standard(document));
  return form;
}

}  // namespace corvex
