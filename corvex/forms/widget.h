// The annotations that show fields on pages (ISO 32000-1, 12.5.6.19).
#pragma once

#include "annots/annot.h"
#include "annots/defaultappearance.h"
#include "forms/field.h"
#include "graphics/font.h"

namespace corvex {

class Image;

class Widget : public AnnotOf<AnnotType::kWidget> {
 public:
  using AnnotOf::AnnotOf;

  // A further widget of the field, drawn, and on no page yet. Without `on_state`, a check box takes that of
  // its field and a radio button a number of its own.
  static Widget Create(const Field& field, const Rect& rect, std::string_view on_state = {});

  Field field() const { return Field(obj()); }
  // An error for a field of another type.
  Field FieldOfType(FieldType type) const;

  // From the widget, its field or the form.
  DefaultAppearance TextStyle() const;
  Font font() const;
  // Each of these draws the widget anew. The font is entered in the form's resources.
  void SetFont(const Font& font) const;
  void SetFontSize(double size) const;
  void SetTextColor(const Color& color) const;

  bool IsOn() const;
  // For a signature: the image, as large as fits in its proportions.
  void ShowImage(const Image& image) const;

 private:
  void SetTextStyle(const DefaultAppearance& style) const;
};

// The field of that name and type, made if need be. For the empty name it makes up one that is free.
Field FieldForWidget(Document& document, std::string_view name, FieldType type);

// Flattens the field's widgets on that page. With its last widget the field leaves the form.
void FlattenField(const Field& field, const Page& page);

// Draws every field's value anew. Buttons keep their artwork unless their looks have been changed.
void RefreshFieldAppearances(Document& document);

// A radio button field, as the list of its buttons.
class RadioGroup {
 public:
  explicit RadioGroup(const Field& field);

  void Hold() const { m_field.Hold(); }
  Field field() const { return Field(m_field.obj()); }
  size_t size() const { return field().Widgets().size(); }
  Widget Button(size_t index) const;
  // Those that are on no page yet.
  void PlaceButtons(const Page& page) const;

 private:
  Field m_field;
};

}  // namespace corvex
