#include "forms/widgetappearance.h"

#include <numbers>

#include "annots/buttonface.h"
#include "annots/entries.h"
#include "annots/richtext.h"
#include "forms/widget.h"
#include "graphics/image.h"

namespace corvex {
namespace {

constexpr double kPadding = 2;
constexpr double kMinFontSize = 4;
constexpr size_t kMaxShownCharacters = 100'000;
constexpr int kMaxCombCells = 1000;
constexpr char kCheckMark[] = "4", kBullet[] = "l";  // In ZapfDingbats.

// The content of one appearance, upright; /MK /R turns it by the form's matrix.
class Face {
 public:
  explicit Face(const Annot& widget)
      : content(widget.document()), m_turns(RotationOfDegrees(annot::kFaceRotation.Get(widget.obj()))) {
    const Rect rect = widget.rect();
    box = m_turns % 2 ? Rect{0, 0, rect.Height(), rect.Width()} : Rect{0, 0, rect.Width(), rect.Height()};
  }

  Obj Finish() const {
    return m_turns ? content.ToForm(box, {{"Matrix", Matrix::Rotation(m_turns * std::numbers::pi / 2)}})
                   : content.ToForm(box);
  }

  ContentWriter content;
  Rect box;

 private:
  int m_turns;
};

// Paints the value of a text or choice field within its frame.
class ValuePainter {
 public:
  ValuePainter(ContentWriter& content, const Widget& widget, const Rect& room)
      : m_content(content),
        m_widget(widget),
        m_field(widget.field()),
        m_style(widget.TextStyle()),
        m_font(widget.font()),
        m_room(room),
        m_padded(room.Inflated(-std::min(kPadding, room.Width() / 4), 0)) {
    const Obj own = widget.obj().Inherited("Q");
    m_align = static_cast<TextAlign>(std::clamp((own ? own : m_field.Attribute("Q")).AsInt(), 0, 2));
  }

  void Paint() {
    const bool is_choice = m_field.type() == FieldType::kChoice;
    if (is_choice && !m_field.Has(FieldFlag::kCombo)) return PaintList();
    const std::string text = is_choice ? LabelOf(m_field.ValueAsText()) : m_field.ValueAsText();
    if (is_choice) return PaintLine(text, m_padded, m_align);
    std::u32string characters = DecodeUtf8(text).substr(0, kMaxShownCharacters);
    if (m_field.Has(FieldFlag::kPassword)) {
      characters.assign(characters.size(), '*');
    } else if (PaintRichText()) {
      return;
    }
    if (m_field.Has(FieldFlag::kMultiline)) return PaintParagraphs(EncodeUtf8(characters));
    if (m_field.Has(FieldFlag::kComb) && m_field.MaxLength() > 0) return PaintComb(characters);
    PaintLine(EncodeUtf8(characters), m_padded, m_align);
  }

 private:
  std::string LabelOf(const std::string& value) const {
    const std::vector<FieldOption> options = m_field.Options();
    const auto option = std::ranges::find(options, value, &FieldOption::value);
    return option == options.end() ? value : option->label;
  }

  static double CenteredTop(const TextLayout& layout, const Rect& room) {
    return room.Center().y + (layout.height - Headroom(layout)) / 2;
  }
  double HighestTop(const TextLayout& layout) const {
    return m_room.y2 - std::max(kPadding, Headroom(layout));
  }

  double FittingSize(const std::string& text, const Rect& room) const {
    const TextLayout unit = LayOutText({{text, m_font, 1}}, {.keep_glyphs = false});
    const double by_height = room.Height() / std::max(unit.height, 1.25);
    return std::max(std::min(by_height, room.Width() / std::max(unit.width, 0.01)),
                    std::min(kMinFontSize, by_height));
  }

  // Centred from top to bottom. What is too long shows its beginning.
  void PaintLine(std::string text, const Rect& room, TextAlign align, double size = 0) {
    if (text.empty()) return;
    std::ranges::replace_if(
        text, [](char character) { return character == '\r' || character == '\n'; }, ' ');
    if (size == 0) size = m_style.font_size > 0 ? m_style.font_size : FittingSize(text, room);
    const StyledText styled(m_font, size, m_style.fill, text);
    const TextLayout layout = styled.LayOut({});
    const double left = room.x1 + std::max(room.Width() - layout.width, 0.0) * static_cast<int>(align) / 2;
    styled.Draw(m_content, layout, Matrix::Translation(left, CenteredTop(layout, room)));
  }

  void PaintParagraphs(const std::string& text) {
    LayoutOptions options{
        .width = m_padded.Width(), .align = m_align, .line_spacing = kLineSpacing, .keep_glyphs = false};
    double size = m_style.font_size > 0 ? m_style.font_size : kDefaultFontSize;
    const auto overflows = [&] {
      return LayOutText({{text, m_font, size}}, options).height > m_room.Height() - kPadding;
    };
    while (m_style.font_size == 0 && size > kMinFontSize && overflows()) size -= 1;
    options.keep_glyphs = true;
    const StyledText styled(m_font, size, m_style.fill, text);
    const TextLayout layout = styled.LayOut(options);
    styled.Draw(m_content, layout, Matrix::Translation(m_padded.x1, HighestTop(layout)));
  }

  bool PaintRichText() {
    const Obj markup = m_field.Attribute("RV");
    if (!m_field.Has(FieldFlag::kRichText) || !markup) return false;
    TextStyle style{.font_name = m_style.font_name, .color = m_style.fill, .align = m_align};
    if (m_style.font_size > 0) style.size = m_style.font_size;
    style.Apply(m_field.Attribute("DS").AsText());
    const auto styled = ParseRichText(m_widget, markup.AsText(), style);
    if (!styled) return false;
    const bool multiline = m_field.Has(FieldFlag::kMultiline);
    const TextLayout layout =
        styled->LayOut({.width = m_padded.Width(), .align = style.align, .wrap = multiline});
    const double top = multiline ? HighestTop(layout) : CenteredTop(layout, m_room);
    styled->Draw(m_content, layout, Matrix::Translation(m_padded.x1, top));
    return true;
  }

  // The cells divide the whole width, border included, as the boxes printed beneath them do.
  void PaintComb(std::u32string characters) {
    const int cells = std::min(m_field.MaxLength(), kMaxCombCells);
    const double width = (m_room.x1 + m_room.x2) / cells;
    if (const Color color = annot::kBorderColor.Get(m_widget.obj());
        !color.components.empty() && m_room.x1 > 0) {
      Path dividers;
      for (int cell = 1; cell < cells; ++cell)
        dividers.MoveTo({cell * width, m_room.y1}).LineTo({cell * width, m_room.y2});
      m_content.SetStrokeColor(color)
          .SetLineWidth(std::min(m_widget.border().width, m_room.x1))
          .Stroke(dividers);
    }
    characters.resize(std::min<size_t>(characters.size(), cells));
    const double size =
        m_style.font_size > 0 ? m_style.font_size : FittingSize("W", {0, m_room.y1, width, m_room.y2});
    size_t cell = (cells - characters.size()) * static_cast<int>(m_align) / 2;
    for (const char32_t character : characters) {
      PaintLine(EncodeUtf8({&character, 1}), {cell * width, m_room.y1, (cell + 1) * width, m_room.y2},
                TextAlign::kCenter, size);
      ++cell;
    }
  }

  void PaintList() {
    const std::vector<FieldOption> options = m_field.Options();
    const std::vector<std::string> values = m_field.Values();
    const auto is_selected = [&](const FieldOption& option) {
      return std::ranges::count(values, option.value) > 0;
    };
    const double size = m_style.font_size > 0 ? m_style.font_size : kDefaultFontSize,
                 height = size * kLineSpacing;
    // Scrolled as /TI says, unless that would hide the selection.
    size_t index = std::max(m_field.Attribute("TI").AsInt(), 0);
    const size_t first_selected = std::ranges::find_if(options, is_selected) - options.begin();
    if (first_selected < options.size() &&
        (first_selected < index || (first_selected - index + 1) * height > m_room.Height()))
      index = first_selected;
    for (double top = m_room.y2; index < options.size() && top > m_room.y1; ++index, top -= height) {
      if (is_selected(options[index]))
        m_content.SetFillColor({{0.6, 0.75, 0.85}}).Fill(Path::Of({m_room.x1, top - height, m_room.x2, top}));
      PaintLine(options[index].label, {m_padded.x1, top - height, m_padded.x2, top}, m_align, size);
    }
  }

  static constexpr double kLineSpacing = 1.15;

  ContentWriter& m_content;
  const Widget& m_widget;
  Field m_field;
  DefaultAppearance m_style;
  Font m_font;
  Rect m_room, m_padded;
  TextAlign m_align;
};

void DrawValue(const Widget& widget) {
  Face face(widget);
  const Rect room = DrawFrame(face.content, widget, face.box);
  face.content.BeginMarkedContent("Tx").Save().Clip(Path::Of(room));
  ValuePainter(face.content, widget, room).Paint();
  face.content.Restore().EndMarkedContent();
  widget.obj().Erase("AP");
  widget.SetAppearance(face.Finish());
}

Rect SquareWithin(const Rect& box) {
  const double side = std::min(box.Width(), box.Height());
  return box.Inflated((side - box.Width()) / 2, (side - box.Height()) / 2);
}

Rect DrawRoundFrame(Face& face, const Widget& widget) {
  const Color background = annot::kBackgroundColor.Get(widget.obj()),
              color = annot::kBorderColor.Get(widget.obj());
  const Rect outer = SquareWithin(face.box);
  const double width = std::min(widget.border().width, outer.Width() / 4);
  face.content.Save().SetFillColor(background).SetStrokeColor(color).SetLineWidth(width);
  face.content.Paint(Path().AddEllipse(outer.Inflated(-width / 2, -width / 2)),
                     !background.components.empty(), width > 0 && !color.components.empty());
  face.content.Restore();
  return outer.Inflated(-width, -width);
}

// The two usual marks are paths, which need no font that a reader may lack.
void DrawMark(ContentWriter& content, const Widget& widget, const std::string& symbol, const Rect& room) {
  const DefaultAppearance style = widget.TextStyle();
  Rect square = SquareWithin(room);
  const double excess = style.font_size > 0 ? std::max(square.Width() - style.font_size * 1.25, 0.0) : 0;
  square = square.Inflated(-excess / 2, -excess / 2);
  content.Transform(Matrix::Mapping({0, 0, 1, 1}, square)).SetFillColor(style.fill);
  if (symbol == kBullet) {
    content.Fill(Path().AddEllipse({0.22, 0.22, 0.78, 0.78}));
  } else if (symbol == kCheckMark) {
    content.SetStrokeColor(style.fill)
        .SetLineWidth(0.14)
        .SetLineCap(LineCap::kRound)
        .SetLineJoin(LineJoin::kRound);
    content.Stroke(Path().MoveTo({0.2, 0.48}).LineTo({0.4, 0.24}).LineTo({0.8, 0.78}));
  } else {
    constexpr double kSize = 0.85, kGlyphHeight = 0.7;
    const Font font = Font::Standard(widget.document(), StandardFont::kZapfDingbats);
    const Bytes code = symbol.substr(0, 1);
    const Point origin{(1 - font.StringWidth(code) / 1000 * kSize) / 2, (1 - kGlyphHeight * kSize) / 2};
    content.BeginText().SetFont(font.obj(), kSize).MoveText(origin).ShowText(code).EndText();
  }
}

void DrawStates(const Widget& widget) {
  const Field field = widget.field();
  const bool is_radio = field.type() == FieldType::kRadio;
  std::string on_state = OnStateOf(widget.obj()), symbol = annot::kStaticCaption.Get(widget.obj());
  if (symbol.empty()) symbol = is_radio ? kBullet : kCheckMark;
  if (on_state.empty()) on_state = !is_radio && field.IsChecked() ? field.ValueAsText() : "Yes";
  if (!widget.obj()["AS"])
    widget.obj().Put("AS", Name(field.ValueAsText() == on_state ? on_state : kOffState));
  widget.obj().Erase("AP");
  widget.obj().Erase(kOnStateKey);
  Face face(widget);
  const Rect room = is_radio && symbol == kBullet ? DrawRoundFrame(face, widget)
                                                  : DrawFrame(face.content, widget, face.box);
  widget.SetAppearance(face.Finish(), AppearanceKind::kNormal, kOffState);
  if (!room.IsEmpty()) DrawMark(face.content, widget, symbol, room);
  widget.SetAppearance(face.Finish(), AppearanceKind::kNormal, on_state);
}

void DrawPushButton(const Widget& widget) {
  // Artwork that no entry describes would give way to a blank.
  if (!widget.obj()["MK"] && widget.Appearance()) return;
  widget.obj().Erase("AP");
  for (const AppearanceKind kind :
       {AppearanceKind::kNormal, AppearanceKind::kRollover, AppearanceKind::kDown}) {
    if (kind != AppearanceKind::kNormal && !HasOwnFace(widget, kind)) continue;
    Face face(widget);
    DrawButtonFace(face.content, widget, face.box, kind, widget.TextStyle());
    widget.SetAppearance(face.Finish(), kind);
  }
}

void DrawEmptySignature(const Widget& widget) {
  const Obj resources = widget.Appearance()["Resources"];
  if (widget.field().GetValue() || resources["XObject"] || resources["Font"]) return;
  Face face(widget);
  DrawFrame(face.content, widget, face.box);
  widget.SetAppearance(face.Finish());
}

}  // namespace

void DrawWidget(const Annot& annot) {
  if (annot.rect().IsEmpty() || annot.type() != AnnotType::kWidget) return;
  const Widget widget(annot.obj());
  switch (widget.field().type()) {
    case FieldType::kText:
    case FieldType::kChoice: return DrawValue(widget);
    case FieldType::kCheckBox:
    case FieldType::kRadio: return DrawStates(widget);
    case FieldType::kSignature: return DrawEmptySignature(widget);
    case FieldType::kPushButton:
    case FieldType::kNone: return DrawPushButton(widget);
  }
}

void DrawWidgetImage(const Annot& widget, const Image& image) {
  Face face(widget);
  const Rect room = DrawFrame(face.content, widget, face.box);
  const double scale = std::min(room.Width() / image.width(), room.Height() / image.height());
  face.content.DrawImage(image.obj(), room.Inflated((image.width() * scale - room.Width()) / 2,
                                                    (image.height() * scale - room.Height()) / 2));
  widget.obj().Erase("AP");
  widget.SetAppearance(face.Finish());
}

}  // namespace corvex
