// The fields of an interactive form (ISO 32000-1, 12.7).
#pragma once

#include "base/marshal.h"
#include "sdf/serve.h"

namespace corvex {

enum class FieldType { kPushButton, kCheckBox, kRadio, kText, kChoice, kSignature, kNone, kLast = kNone };

// Tables 221, 226, 228 and 230.
enum class FieldFlag {
  kReadOnly,
  kRequired,
  kNoExport,
  kNoToggleToOff,
  kRadio,
  kPushButton,
  kRadiosInUnison,
  kMultiline,
  kPassword,
  kFileSelect,
  kDoNotSpellCheck,
  kDoNotScroll,
  kComb,
  kRichText,
  kCombo,
  kEdit,
  kSort,
  kMultiSelect,
  kCommitOnSelChange,
  kLast = kCommitOnSelChange
};

// Table 196.
enum class FieldTrigger { kKeystroke, kFormat, kValidate, kCalculate, kLast = kCalculate };
enum class Justification { kLeft, kCentered, kRight, kLast = kRight };

inline constexpr char kOffState[] = "Off";
// Keeps a button's on-state while it has no appearance to name it.
inline constexpr char kOnStateKey[] = "CVX_OnState";

// One of a choice field's options.
struct FieldOption {
  bool IsNamed(std::string_view text) const { return text == value || text == label; }

  std::string value, label;
};

// A field with its value. Made from one of several widgets of a field, it is that field.
class Field : public ObjView {
 public:
  explicit Field(const Obj& field_or_widget);

  // The field of that name, which is entered in the form unless it is there; it must then be of that type.
  static Field Create(Document& document, std::string_view name, FieldType type);
  static std::optional<Field> Find(Document& document, std::string_view name);
  // Each terminal field once, in the order of the tree. With a name, only those at or below it.
  static std::vector<Field> All(Document& document, std::string_view name = {});

  FieldType type() const;
  void RequireType(FieldType expected) const;
  // A check box or a group of radio buttons.
  bool HasStates() const { return type() == FieldType::kCheckBox || type() == FieldType::kRadio; }
  // From the field, its ancestors or its first widget; /DA, /Q and /DR from the form too.
  Obj Attribute(const std::string& key) const;
  bool Has(FieldFlag flag) const;
  void SetFlag(FieldFlag flag, bool value) const;
  Obj TriggerAction(FieldTrigger trigger) const;
  Justification justification() const;
  void SetJustification(Justification justification) const;
  // -1 for no limit; a negative length lifts it.
  int MaxLength() const;
  void SetMaxLength(int length) const;

  std::string FullName() const;
  std::string PartialName() const { return obj()["T"].AsText(); }
  // Moves the field to the place in the tree that the full name says.
  void Rename(std::string_view name) const;
  // Takes the field out of the form, and with it the ancestors that it leaves empty. Pages keep its widgets.
  void Remove() const;

  // Setting a value brings the widgets' states and appearances up to date. It runs no script.
  Obj GetValue() const { return Attribute("V"); }
  Obj GetDefaultValue() const { return Attribute("DV"); }
  // Several selected options are one to a line.
  std::string ValueAsText() const;
  std::string DefaultValueAsText() const;
  std::vector<std::string> Values() const;
  bool IsChecked() const;
  // Any object, of any document; none clears the value.
  void SetValue(const Obj& value) const;
  void SetText(std::string_view text) const;
  void SetValues(const std::vector<std::string>& values) const;
  void SetChecked(bool checked) const;
  // Back to the default value (12.7.5.3).
  void Reset() const;
  // The appearance state that a text stands for in a check box or radio group, if any.
  std::optional<std::string> StateFor(std::string_view text) const;
  // Turns on that widget, and those that go with it.
  void TurnOn(const Obj& widget) const;

  std::vector<FieldOption> Options() const;
  // Drops from the selection what is no longer on offer.
  void SetOptions(const std::vector<FieldOption>& options) const;

  // Whether the field and its only widget share one dictionary (12.5.6.19).
  bool IsWidget() const { return obj()["Subtype"].IsName("Widget"); }
  std::vector<Obj> Widgets() const;
  // A new widget annotation, on no page yet. The first shares the field's dictionary, except in a radio
  // group. For the second the field moves to a dictionary of its own, so make the Field anew afterwards.
  Obj AddWidget(const Rect& rect) const;
  // Around all its widgets.
  Rect Bounds() const;
  void RefreshAppearance() const;
  void EraseAppearance() const;

  // By a signed signature field's /Lock, or by a FieldMDP or DocMDP transform (12.8.2).
  bool IsLockedBySignature() const;
  // Whether this signature field, once signed, locks the field of that name.
  bool Locks(const std::string& name) const;

 private:
  void Store(const Value& value) const;
  void SetState(const std::string& state, const Obj& chosen) const;
  Field SplitFromWidget() const;
};

// {leaf_node: the field's dictionary, builder: null}. An std::optional<Field> result may be all null.
CORVEX_MARSHAL_RECORD(Field, VLM_Field);

// "Text", "CheckBox" and so on.
const char* NameOf(FieldType type);

// The interactive form dictionary; missing if the document has none.
Obj FindAcroForm(Document& document);
Obj EnsureAcroForm(Document& document);

// The name of the state in which a check box's or radio button's widget is on; empty if it has none yet.
std::string OnStateOf(const Obj& widget);
// A value as texts: one for a string, name, number or stream, and one for each item of an array.
std::vector<std::string> TextsOf(const Obj& value);

}  // namespace corvex
