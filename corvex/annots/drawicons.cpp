// Icons are designed on a square of 20 by 20, as a body in the annotation's colour and dark details on it.
#include <numbers>

#include "annots/media.h"
#include "annots/outline.h"
#include "annots/sketch.h"

namespace corvex {
namespace {

using std::numbers::pi;

// The body is filled and outlined, while the details are only stroked on top of it. Either path
// may be empty, as the details of kInsert are.
struct Icon {
  Path body, details;
};

Path Polygon(std::initializer_list<Point> corners) {
  return Path().AddPolygon({corners.begin(), corners.end()});
}

// Each inner list becomes an open polyline of its own, so no stroke joins one list to the next.
Path Lines(std::initializer_list<std::initializer_list<Point>> lines) {
  Path path;
  for (const auto& line : lines) path.AddPolyline({line.begin(), line.end()});
  return path;
}

// The margin of 1 leaves room for the outline: the pen is one design unit wide, so its ink runs
// from 0.5 to 19.5 and stays within the square.
Path Tile() {
  return Path().AddRoundedRect({1, 1, 19, 19}, 3);
}

// The arc starts at the top of its box, (8.5, 16), and makes a half turn through the left side to
// (8.5, 9), which forms the bowl. The top bar is the stretch from (15, 16) to the start of the
// arc. The path is open and meant for a stroke, without a fill.
Path Pilcrow() {
  return Path()
      .MoveTo({15, 16})
      .Arc({5, 9, 12, 16}, pi / 2, pi)
      .LineTo({10, 9})
      .MoveTo({10, 16})
      .LineTo({10, 4})
      .MoveTo({13, 16})
      .LineTo({13, 4});
}

// The default case draws kNote and also serves kUnknown, so a note with an unfamiliar icon name
// still shows as a sheet with a folded corner.
Icon IconOf(NoteIcon icon) {
  switch (icon) {
    case NoteIcon::kComment:
      return {Polygon({{1, 18}, {19, 18}, {19, 6}, {10, 6}, {4, 1.5}, {5, 6}, {1, 6}}),
              Lines({{{4.5, 14}, {15.5, 14}}, {{4.5, 10}, {12.5, 10}}})};
    // The bow is an arc of radius 5.5 around (13.5, 13.5) that leaves a gap at the lower left. The
    // shaft and its teeth start at one end of the gap, and Close leads back to the other. The
    // small ellipse in the details is the hole.
    case NoteIcon::kKey:
      return {Path()
                  .Arc({8, 8, 19, 19}, -0.62 * pi, 1.72 * pi)
                  .LineTo({1, 4.5})
                  .LineTo({1, 1})
                  .LineTo({5, 1})
                  .LineTo({5, 3.5})
                  .LineTo({7.5, 3.5})
                  .LineTo({7.5, 6})
                  .LineTo({10, 6})
                  .Close(),
              Path().AddEllipse({13.5, 13.5, 16.5, 16.5})};
    // The dot of the question mark is a stroked ellipse with a radius of 0.4. Half of the pen's
    // width is 0.5, so the stroke covers the middle as well and the dot looks solid.
    case NoteIcon::kHelp:
      return {Path().AddEllipse({1, 1, 19, 19}), Path()
                                                     .Arc({7, 10, 13, 16}, pi, -1.4 * pi)
                                                     .LineTo({10, 9})
                                                     .LineTo({10, 7.5})
                                                     .AddEllipse({9.6, 4.2, 10.4, 5})};
    case NoteIcon::kNewParagraph:
      return {Polygon({{10, 19}, {3, 10}, {17, 10}}),
              Lines({{{4, 1}, {4, 8}, {9, 1}, {9, 8}}, {{12, 1}, {12, 8}, {16, 8}, {16, 4.5}, {12, 4.5}}})};
    case NoteIcon::kParagraph: return {Tile(), Pilcrow()};
    case NoteIcon::kInsert: return {Polygon({{10, 18}, {1, 2}, {19, 2}}), {}};
    default:
      return {
          Polygon({{2, 19}, {18, 19}, {18, 6}, {13, 1}, {2, 1}}),
          Lines({{{5, 15}, {15, 15}}, {{5, 12}, {15, 12}}, {{5, 9}, {15, 9}}, {{13, 1}, {13, 6}, {18, 6}}})};
  }
}

// As with notes, the default case draws both kPushPin and kUnknown.
Icon IconOf(AttachmentIcon icon) {
  switch (icon) {
    case AttachmentIcon::kGraph:
      return {Path::Of({4, 2, 8, 10}).AddRect({9, 2, 13, 17}).AddRect({14, 2, 18, 13}),
              Lines({{{1.5, 19}, {1.5, 2}, {19, 2}}})};
    // The clip is one continuous stroke. Neighbouring arcs end and start at the same x (6.5, then
    // 11.5), which keeps the wires between them vertical; moving one arc means moving its
    // neighbours too.
    case AttachmentIcon::kPaperclip:
      return {Tile(), Path()
                          .MoveTo({13.5, 14})
                          .Arc({6.5, 3, 13.5, 10}, 0, -pi)
                          .Arc({6.5, 12, 11.5, 17}, pi, -pi)
                          .Arc({8.9, 6, 11.5, 8.6}, 0, -pi)
                          .LineTo({8.9, 13.5})};
    case AttachmentIcon::kTag:
      return {Polygon({{1, 10}, {7, 16}, {19, 16}, {19, 4}, {7, 4}}),
              Lines({{{10, 12}, {16, 12}}, {{10, 8}, {16, 8}}}).AddEllipse({4.5, 8.8, 6.9, 11.2})};
    default:
      return {Polygon({{6, 19}, {14, 19}, {12.5, 17}, {13, 11.5}, {16, 8}, {4, 8}, {7, 11.5}, {7.5, 17}}),
              Lines({{{10, 8}, {10, 1}}})};
  }
}

// Whatever is not kMic, kUnknown included, is drawn as a speaker with two sound waves.
Icon IconOf(SoundIcon icon) {
  if (icon == SoundIcon::kMic) {
    return {Path().AddRoundedRect({7, 7, 13, 19}, 3), Path()
                                                          .Arc({4.5, 4.5, 15.5, 15.5}, pi, pi)
                                                          .MoveTo({10, 4.5})
                                                          .LineTo({10, 1})
                                                          .MoveTo({6.5, 1})
                                                          .LineTo({13.5, 1})};
  }
  return {Polygon({{1, 7}, {5, 7}, {11, 2}, {11, 18}, {5, 13}, {1, 13}}),
          Path()
              .MoveTo({13.5, 7})
              .CurveTo({15, 9}, {15, 11}, {13.5, 13})
              .MoveTo({16, 4})
              .CurveTo({19.5, 8}, {19.5, 12}, {16, 16})};
}

// The icon keeps its proportions: it fills a centred square whose side is the shorter side of the
// box. A box of 60 by 40 gets a square of 40, with 10 left free at each end. The matrix first maps
// the design onto that square and then applies the turn for the sketch's rotation.
void DrawIcon(Sketch& sketch, const Icon& icon, const Color& default_color) {
  const auto [box, turn] = TurnedBox(sketch.annot().rect(), sketch.rotation());
  const double side = std::min(box.Width(), box.Height());
  const Rect square = Rect::Around(box.Center(), box.Center()).Inflated(side / 2, side / 2);
  const Matrix matrix = Matrix::Mapping({0, 0, kIconSize, kIconSize}, square) * turn;
  // The paths are transformed before they are painted, so the pen does not scale with them. Its
  // width is therefore worked out here as one design unit, which is 2 for a square of 40.
  const Pen pen{.stroke = {{0.15}},
                .fill = ColorOr(sketch.annot(), default_color),
                .width = side / kIconSize,
                .round = true};
  sketch.Paint(icon.body.Transformed(matrix), pen);
  // Without Hollow, closed details such as the hole of the key would be filled with the body's
  // colour.
  sketch.Paint(icon.details.Transformed(matrix), pen.Hollow());
}

}  // namespace

void DrawNote(Sketch& sketch) {
  DrawIcon(sketch, IconOf(annot::kNoteIcon.Get(sketch.annot().obj())), {{1, 0.9, 0.3}});
}

void DrawAttachment(Sketch& sketch) {
  DrawIcon(sketch, IconOf(annot::kAttachmentIcon.Get(sketch.annot().obj())), {{0.6, 0.75, 1}});
}

void DrawSound(Sketch& sketch) {
  DrawIcon(sketch, IconOf(annot::kSoundIcon.Get(sketch.annot().obj())), {{0.6, 0.75, 1}});
}

// Unlike the icons, the caret is stretched to the whole box. Positions are measured from (0, 0),
// which relies on TurnedBox giving a box whose lower left corner is the origin.
void DrawCaret(Sketch& sketch) {
  const Annot& caret = sketch.annot();
  const auto [box, turn] = TurnedBox(ContentRectOf(caret), sketch.rotation());
  const Color color = ColorOr(caret, {{0, 0, 1}});
  const bool has_symbol = annot::kCaretSymbol.Get(caret.obj()) == "P";
  const auto onto = [&](const Rect& part) {
    return Matrix::Mapping({0, 0, kIconSize, kIconSize}, part) * turn;
  };
  const Path wedge =
      Path().MoveTo({0, 0}).CurveTo({8, 3}, {10, 10}, {10, 20}).CurveTo({10, 10}, {12, 3}, {20, 0}).Close();
  const double middle = box.Center().x;
  // With the symbol the box is halved: in a box 24 wide the wedge takes 0 to 12, the pilcrow takes
  // 12 to 24, and the pilcrow's pen is 1 wide.
  sketch.Paint(wedge.Transformed(onto({0, 0, has_symbol ? middle : box.x2, box.y2})), {.fill = color});
  if (has_symbol)
    sketch.Paint(Pilcrow().Transformed(onto({middle, 0, box.x2, box.y2})),
                 {.stroke = color, .width = middle / 12, .round = true});
}

}  // namespace corvex
