// Plots the model space of a DXF drawing on one page, with its layers as optional content.
#include <cmath>

#include "content/contentwriter.h"
#include "convert/import/dxf/curves.h"
#include "convert/import/formats.h"
#include "graphics/textlayout.h"
#include "pdf/layers.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace dxf {
namespace {

// The budget covers the whole drawing, repeated blocks included. At 10 or more for each entity, it
// ends at two million of them.
constexpr size_t kMaxEffort = 20'000'000, kEffortOfEntity = 10, kMaxBlockDepth = 32;
constexpr double kDefaultMargin = 18;
// Line weights are in hundredths of a millimetre.
constexpr double kPointsPerWeight = 72 / 2540.0;
// Comes to 25 * 72 / 2540, or about 0.71 points.
constexpr int kDefaultWeight = 25;
// A text's height is that of its capitals.
constexpr double kCapHeight = 0.718;

// Colour 7, white on a screen, is black on paper. From 10 on come 24 hues in five shades, pure and pale.
Color IndexedColor(int index) {
  constexpr int kSectorsOfFirst[] = {0, 4, 8, 12, 16, 20};
  constexpr double kShades[] = {1, 0.8, 0.6, 0.5, 0.3};
  if (index == 8 || index == 9) return {{index == 8 ? 0.5 : 0.75}};
  if (index >= 250 && index < 255) return {{0.2 + (index - 250) * 0.16}};
  // Maps 1 to 6 to the pure hues: 1 becomes 10, which is red, and 5 becomes 170, which is blue.
  if (index >= 1 && index <= 6) index = 10 + 10 * kSectorsOfFirst[index - 1];
  // Catches 0, 7, 255 and whatever is out of range.
  if (index < 10 || index >= 250) return {{0}};
  // The last digit picks a shade by its half, and odd ones are pale: 13 has value 0.8 and
  // saturation 0.5, which gives 0.8, 0.4, 0.4.
  const double value = kShades[index % 10 / 2], saturation = index % 2 ? 0.5 : 1;
  const auto part = [&](int shift) {
    // The position on a colour wheel of six sectors, with four hues to each. The shifts 5, 3 and 1
    // turn the same curve into red, green and blue.
    const double sector = std::fmod(shift + (index / 10 - 1) / 4.0, 6);
    return value * (1 - saturation * std::clamp(std::min(sector, 4 - sector), 0.0, 1.0));
  };
  return {{part(5), part(3), part(1)}};
}

Color ColorOf(const Record& record) {
  const int rgb = record.Int(420, -1);
  // A layer that is off has a negative colour, hence the absolute value. An empty record gives 7,
  // so black.
  if (rgb < 0) return IndexedColor(std::abs(record.Int(62, 7)));
  return {{(rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0}};
}

// The defaults are what an entity outside all blocks inherits. Plot compares pens to set the
// graphics state only where it changes.
struct Pen {
  bool operator==(const Pen&) const = default;

  std::string_view layer = "0";
  Color color{{0}};
  int weight = kDefaultWeight;
  std::string_view line_type;
  double dash_scale = 1;
};

// In the drawing's own space, since the scale is known only when all is there.
struct Mark {
  // What is set decides how Plot draws a mark: a text, an area to fill, strokes, or strokes
  // clipped to an area.
  Pen pen;
  Path strokes;
  // Filled, or else the area that the strokes are clipped to.
  Path area;
  std::optional<TextLayout> text;
  Matrix text_matrix;
};

// Most flat entities have coordinates in a plane of their own, given by its normal.
Matrix PlaneOf(const Record& entity) {
  for (const char* type : {"LINE", "POINT", "ELLIPSE", "SPLINE", "3DFACE", "LEADER", "MTEXT", "DIMENSION"}) {
    if (entity.type == type) return {};
  }
  // Only the sign of the normal's z counts. If it is negative, x is mirrored, so that (5, 2) lands
  // at (-5, 2).
  return Matrix::Scaling(entity.Number(230, 1) < 0 ? -1 : 1, 1);
}

class Plotter {
 public:
  Plotter(const Drawing& drawing, Document& document, Warnings& warnings)
      : m_drawing(drawing), m_document(document), m_warnings(warnings), m_font(Font::Standard(document)) {
    constexpr int kInPaperSpace = 67;
    // Paper space is read only if model space left no bounds, that is, if it has nothing on a
    // shown layer.
    for (const bool paper_space : {false, true}) {
      for (const Record& entity : drawing.entities()) {
        if ((entity.Int(kInPaperSpace) != 0) == paper_space) Add(entity, {}, {});
      }
      if (m_bounds) return;
    }
  }

  Rect bounds() const { return m_bounds.value_or(Rect{}); }

  // `matrix` must scale evenly and not rotate, since its `a` alone serves as the scale of the
  // dashes. Line widths are in points already and don't follow it.
  void Plot(ContentWriter& content, const Matrix& matrix) {
    content.SetLineCap(LineCap::kRound).SetLineJoin(LineJoin::kRound);
    const Pen* pen = nullptr;
    for (const Mark& mark : m_marks) {
      if (!pen || pen->layer != mark.pen.layer) {
        if (pen) content.EndMarkedContent();
        content.BeginMarkedContent("OC", LayerOf(mark.pen.layer));
      }
      if (!pen || *pen != mark.pen) SetPen(content, mark.pen, matrix.a);
      pen = &mark.pen;
      if (mark.text) {
        content.DrawText(*mark.text, mark.text_matrix * matrix);
      } else if (mark.strokes.empty()) {
        content.Fill(mark.area.Transformed(matrix), FillRule::kEvenOdd);
      } else if (mark.area.empty()) {
        content.Stroke(mark.strokes.Transformed(matrix));
      } else {
        // Save and Restore confine the clip to this mark. The pen is set before them and thus
        // outlasts them.
        content.Save().Clip(mark.area.Transformed(matrix), FillRule::kEvenOdd);
        content.Stroke(mark.strokes.Transformed(matrix)).Restore();
      }
    }
  }

 private:
  void Spend(size_t effort) { Require((m_effort += effort) <= kMaxEffort, "The drawing is too complex"); }

  bool IsShown(std::string_view layer_name) const {
    constexpr int kFrozen = 1;
    const Record& layer = m_drawing.Find("LAYER", layer_name);
    // A negative colour means that the layer is off. One that the file doesn't define comes back
    // as an empty record and counts as shown.
    return layer.Int(62) >= 0 && !layer.HasFlag(kFrozen);
  }

  // Each property is the entity's own, its layer's, or that of the block reference that it is drawn for.
  Pen PenOf(const Record& entity, const Pen& block) const {
    constexpr int kColorOfBlock = 0, kColorOfLayer = 256, kWeightOfLayer = -1, kWeightOfBlock = -2;
    // Entities on layer "0" of a block go to the layer of its reference.
    const std::string_view named = entity.Text(8, "0"), layer_name = named == "0" ? block.layer : named;
    const Record& layer = m_drawing.Find("LAYER", layer_name);
    // With a true colour in 420, `color` becomes 1 just to be neither kColorOfBlock nor
    // kColorOfLayer. ColorOf then reads the entity's own 420.
    const int color = entity.Int(420, -1) >= 0 ? 1 : entity.Int(62, kColorOfLayer),
              weight = entity.Int(370, kWeightOfLayer);
    const std::string line_type = ToLower(entity.Text(6, "bylayer"));
    return {layer_name,
            color == kColorOfBlock ? block.color : ColorOf(color == kColorOfLayer ? layer : entity),
            weight == kWeightOfBlock   ? block.weight
            : weight == kWeightOfLayer ? layer.Int(370, kDefaultWeight)
                                       : weight,
            line_type == "byblock" ? block.line_type : (line_type == "bylayer" ? layer : entity).Text(6),
            entity.Number(48, 1)};
  }

  // `outer` leads from the space around the entity to that of the drawing, and `block` is the pen
  // of the reference that it is drawn for. AddBlock calls back here for each part of a block, so
  // the two recurse.
  void Add(const Record& entity, const Matrix& outer, const Pen& block) {
    Spend(kEffortOfEntity + entity.groups.size() / 2 + entity.parts.size());
    const std::string_view type = entity.type;
    const Pen pen = PenOf(entity, block);
    // The left matrix applies first: out of the entity's own plane, then outwards.
    const Matrix matrix = PlaneOf(entity) * outer;
    if (entity.Int(60) || type == "ATTDEF" || type == "VIEWPORT" || (type == "ATTRIB" && entity.HasFlag(1)))
      return;
    if (type == "INSERT") return AddReferences(entity, matrix, pen);
    // Both come with a block that holds their finished drawing. A dimension's is in place already,
    // while a table's has to be moved to its insertion point.
    if (type == "DIMENSION" || type == "ACAD_TABLE")
      return AddBlock(entity, type == "DIMENSION" ? matrix : Translation(entity.PointAt(10)) * matrix, pen);
    if (type == "TEXT" || type == "ATTRIB") return AddLineOfText(entity, matrix, pen);
    if (type == "MTEXT") return AddParagraphs(entity, matrix, pen);
    if (const std::optional<Path> outline = OutlineOf(entity)) return AddShape(entity, *outline, matrix, pen);
    m_warnings.Add("Entities of the type ", type, " were left out");
  }

  static Matrix Translation(Point offset) { return Matrix::Translation(offset.x, offset.y); }

  void Keep(Mark mark, const Rect& box) {
    Spend(mark.strokes.points.size() + mark.area.points.size());
    // One infinite or undefined box would spoil the bounds, and with them the scale of the whole
    // page.
    if (!std::isfinite(box.Width() + box.Height())) return;
    // Marks on hidden layers are kept, so that a viewer can switch them on, but they don't affect
    // the scale.
    if (IsShown(mark.pen.layer)) m_bounds = m_bounds ? m_bounds->United(box) : box;
    m_marks.push_back(std::move(mark));
  }

  void AddShape(const Record& entity, const Path& outline, const Matrix& matrix, const Pen& pen) {
    if (outline.empty()) return;
    const bool is_hatch = entity.type == "HATCH",
               is_area = is_hatch || entity.type == "SOLID" || entity.type == "TRACE";
    Mark mark{pen};
    Path& placed = (is_area ? mark.area : mark.strokes) = outline.Transformed(matrix);
    // Taken now, since a hatch's area may be moved away below.
    const Rect box = placed.Bounds();
    if (is_hatch && !entity.HasFlag(1)) {
      // The lines are made in the hatch's own plane, hence the bounds of the outline before its
      // transformation.
      const std::optional<Path> lines = HatchLines(entity, outline.Bounds());
      if (!lines) m_warnings.Add("A hatch that is too dense was drawn as its outline");
      // With lines, the area stays as their clip. Without any, it moves over to the strokes, and
      // Plot draws the bare outline.
      mark.strokes = lines && !lines->empty() ? lines->Transformed(matrix) : std::exchange(mark.area, {});
    }
    Keep(std::move(mark), box);
  }

  void AddBlock(const Record& reference, const Matrix& matrix, const Pen& pen) {
    const Record& block = m_drawing.Find("BLOCK", reference.Text(2));
    // Makes references to empty blocks cost something too. A grid may ask for a billion rows, and
    // only the budget stops it.
    Spend(kEffortOfEntity);
    // An empty type means that Find had no such block, and a text in code 1 names an outside file.
    // A block in m_open is being drawn right now, so drawing it again would never end.
    if (block.type.empty() || !block.Text(1).empty() || std::ranges::count(m_open, &block) > 0)
      return m_warnings.Add("The block \"", reference.Text(2), "\" is not in the file, or holds itself");
    m_open.push_back(&block);
    Require(m_open.size() <= kMaxBlockDepth, "The drawing's blocks are nested too deeply");
    // Puts the block's base point at the origin, where the matrix of the reference expects it.
    for (const Record& entity : block.parts) Add(entity, Translation(block.PointAt(10) * -1) * matrix, pen);
    m_open.pop_back();
  }

  // One reference may stand for rows and columns of them.
  void AddReferences(const Record& insert, const Matrix& matrix, const Pen& pen) {
    const Matrix scale = Matrix::Scaling(insert.Number(41, 1), insert.Number(42, 1));
    // The grid's offset comes between scale and rotation, so the spacing turns with the reference
    // but isn't scaled. With a scale of 3 and columns 10 apart, column 2 is moved by 20 and not by
    // 60.
    const Matrix place =
        Matrix::Rotation(insert.Number(50) * kDegree) * Translation(insert.PointAt(10)) * matrix;
    for (int row = 0, rows = std::max(insert.Int(71), 1); row < rows; ++row) {
      for (int column = 0, columns = std::max(insert.Int(70), 1); column < columns; ++column)
        AddBlock(insert,
                 scale * Matrix::Translation(column * insert.Number(44), row * insert.Number(45)) * place,
                 pen);
    }
  }

  // Text is laid out with capitals of height 1.
  TextLayout LayOut(const std::string& text, const LayoutOptions& options) {
    Spend(5 * text.size());
    return LayOutText({{text, m_font, 1 / kCapHeight}}, options);
  }

  void AddLineOfText(const Record& entity, const Matrix& matrix, const Pen& pen) {
    enum { kLeft, kCenter, kRight, kAligned, kMiddle, kFitted };
    constexpr double kRises[] = {0, -0.3, 0.5, 1};  // Of the baseline, the bottom, the middle and the top.
    TextLayout layout = LayOut(PlainText(entity.Text(1), false), {});
    // The width is a divisor below.
    if (layout.width <= 0) return;
    // The vertical alignment is in code 73 for a text and 74 for an attribute. The mask keeps it
    // within kRises.
    const int across = entity.Int(72), down = entity.Int(entity.type == "TEXT" ? 73 : 74) & 3;
    const bool is_stretched = across == kAligned || across == kFitted;
    const Point way = entity.PointAt(11) - entity.PointAt(10);
    // Aligned and fitted texts fill the distance between their two points: 20 units for a layout 8
    // wide give 2.5. An aligned one gets this as its height too, while a fitted one keeps its own.
    const double width =
        is_stretched ? way.Length() / layout.width : entity.Number(40, 1) * entity.Number(41, 1);
    const Point anchor{layout.width * (across == kRight                         ? 1
                                       : across == kCenter || across == kMiddle ? 0.5
                                                                                : 0),
                       layout.lines[0].origin.y + (across == kMiddle ? 0.5 : kRises[down])};
    // Brings the anchor to the origin, scales and turns around it, and then moves it to its point.
    // That is the second point once an alignment is set, except for stretched texts, which start
    // at the first.
    const Matrix place =
        Translation(anchor * -1) * Matrix::Scaling(width, across == kAligned ? width : entity.Number(40, 1)) *
        Matrix::Rotation(is_stretched ? std::atan2(way.y, way.x) : entity.Number(50) * kDegree) *
        Translation(entity.PointAt((across || down) && !is_stretched ? 11 : 10)) * matrix;
    // Needs the layout, so it comes before the move into the mark.
    const Rect box = place.Apply(Rect{0, -layout.height, layout.width, 0});
    Keep({.pen = pen, .text = std::move(layout), .text_matrix = place}, box);
  }

  void AddParagraphs(const Record& entity, const Matrix& matrix, const Pen& pen) {
    std::string text;
    // A long text is split over several groups, joined here in the order of the file.
    for (const Group& group : entity.groups) text += group.code == 3 || group.code == 1 ? group.value : "";
    const double height = entity.Number(40, 1), width = entity.Number(41) / height;
    // Also guards the quotient above, which is infinite or undefined for a height of 0 but not
    // used until here.
    if (height <= 0) return;
    // The point of attachment: 1 to 9, in rows from the top left.
    const int attachment = std::clamp(entity.Int(71, 1), 1, 9) - 1;
    LayoutOptions options{.align = static_cast<TextAlign>(attachment % 3),
                          .line_spacing = kCapHeight * 5 / 3 * entity.Number(44, 1)};
    // A frame no wider than the text is high counts as none, and lines then break only where the
    // text says so.
    if (width > 1) options.width = width;
    TextLayout layout = LayOut(PlainText(text, true), options);
    // From the top of the first line's capitals to the last baseline, as capitals have height 1
    // here.
    const double top = layout.lines.front().origin.y + 1, bottom = layout.lines.back().origin.y;
    const double frame = width > 1 ? width : layout.width, share = attachment % 3 / 2.0;
    const Point way = entity.PointAt(11), anchor{frame * share, top + (bottom - top) * (attachment / 3) / 2};
    const Matrix place =
        Translation(anchor * -1) * Matrix::Scaling(height, height) *
        Matrix::Rotation(way == Point{} ? entity.Number(50) * kDegree : std::atan2(way.y, way.x)) *
        Translation(entity.PointAt(10)) * matrix;
    // Lines narrower than the frame leave slack, which falls to the left by the same share: a
    // frame of 10 with text of 6, aligned right, starts at 4.
    const double left = (frame - layout.width) * share;
    const Rect box = place.Apply(Rect{left, -layout.height, left + layout.width, 0});
    Keep({.pen = pen, .text = std::move(layout), .text_matrix = place}, box);
  }

  Obj LayerOf(std::string_view name) {
    // Keyed in lower case, as Drawing::Find does, so spellings that differ only in case share one
    // group. It is created at the first use.
    Obj& group = m_layers[ToLower(name)];
    if (group) return group;
    const Layer layer = Layer::Create(m_document, PlainText(name, false));
    if (!IsShown(name)) LayerConfig::DefaultOf(m_document).SetInitialState(layer, false);
    return group = layer.obj();
  }

  // Dashes too fine to be seen make a solid line.
  void SetPen(ContentWriter& content, const Pen& pen, double scale) const {
    Dash dash;
    double period = 0;
    // Gaps are stored as negative lengths, hence the absolute value. A line type that is unknown
    // or has no lengths leaves a period of 0, and so a solid line.
    for (const double length : m_drawing.Find("LTYPE", pen.line_type).Numbers(49))
      period += dash.lengths.emplace_back(std::abs(length * scale * pen.dash_scale * m_lineTypeScale));
    content.SetFillColor(pen.color).SetStrokeColor(pen.color).SetDash(period >= 1 ? dash : Dash{});
    // Negative weights that PenOf didn't resolve end up as the default here.
    content.SetLineWidth((pen.weight < 0 ? kDefaultWeight : pen.weight) * kPointsPerWeight);
  }

  // Must outlive the plotter, because pens hold views into its text and m_open points to its
  // blocks.
  const Drawing& m_drawing;
  Document& m_document;
  Warnings& m_warnings;
  Font m_font;
  // Read from m_drawing, which therefore has to be declared before it.
  double m_lineTypeScale = m_drawing.Variable("$LTSCALE", 1);
  std::vector<Mark> m_marks;
  // Of what is on the layers that are shown.
  std::optional<Rect> m_bounds;
  // The blocks being drawn at present, outermost first.
  std::vector<const Record*> m_open;
  std::map<std::string, Obj> m_layers;
  size_t m_effort = 0;
};

}  // namespace
}  // namespace dxf

DocumentPtr ConvertDxf(ByteView file, const Options& options, Warnings& warnings) {
  const dxf::Drawing drawing(DecodeText(file));
  const DocumentPtr document = Document::Create();
  dxf::Plotter plotter(drawing, *document, warnings);
  const Rect bounds = plotter.bounds();
  const Rect landscape{0, 0, kDefaultMediaBox.y2, kDefaultMediaBox.x2};
  const Rect paper = ChosenPaper(options, bounds.Width() >= bounds.Height() ? landscape : kDefaultMediaBox);
  const double margin = options["Margin"].Number(dxf::kDefaultMargin);
  const Rect area = paper.Inflated(-margin, -margin);
  // Must come before the divisions by the area's sides.
  Require(!area.IsEmpty(), "The margin leaves no room for the drawing");
  // The tighter direction decides: 1000 by 200 units on an area of 500 by 400 give 2 and 0.5, so
  // the scale is 0.5. A drawing without extent keeps scale 1.
  const double reach = std::max(bounds.Width() / area.Width(), bounds.Height() / area.Height());
  const double scale = reach > 0 ? 1 / reach : 1;
  const Point shift = area.Center() - bounds.Center() * scale;

  ContentWriter content(*document);
  plotter.Plot(content, {scale, 0, 0, scale, shift.x, shift.y});
  const Page page = Page::Create(*document, paper);
  content.PlaceOnPage(page.obj(), Placement::kReplace);
  PagesOf(*document).PushBack(page);
  return document;
}

}  // namespace corvex
