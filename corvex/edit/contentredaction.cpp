#include "edit/contentredaction.h"

#include <cmath>

#include "base/log.h"
#include "content/elementreader.h"
#include "edit/imageredaction.h"
#include "edit/pathcutting.h"
#include "edit/picture.h"
#include "edit/reach.h"
#include "edit/redactedcontent.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

using enum ElementType;

// A pattern that repeats more often than this within one fill is a texture, and shows the same everywhere.
constexpr double kMaxTiles = 64;
// For shadings that are turned into pictures.
constexpr double kPixelsPerPoint = 200.0 / 72, kMaxPixels = 16'000'000;

// An axial or radial shading is a formula. The others hold a colour for each place, as an image does.
bool HoldsPicture(const Obj& shading) {
  const int type = shading["ShadingType"].AsInt();
  return shading.HasKeys() && type != 2 && type != 3;
}

// Without the entries that hold private copies or previews of the content.
Obj EmptyFormLike(const Obj& form) {
  const Obj copy = form.document().NewStream({}, {{"Type", Name("XObject")}, {"Subtype", Name("Form")}});
  for (const char* key : {"BBox", "Matrix", "Resources", "Group", "OC", "StructParent", "StructParents"})
    copy.Put(key, form[key]);
  return copy;
}

// The offsets of the cells of a tiling pattern that reach into a box of the pattern's space.
std::optional<std::vector<Point>> TilesIn(const Obj& pattern, const Rect& box) {
  const Rect cell = pattern["BBox"].AsRect();
  const auto step = [&](Key key, double size) {
    return pattern[key].AsNumber() != 0 ? std::abs(pattern[key].AsNumber()) : size;
  };
  const double dx = step("XStep", cell.Width()), dy = step("YStep", cell.Height());
  const double left = std::floor((box.x1 - cell.x2) / dx + 1e-6) + 1,
               columns = std::ceil((box.x2 - cell.x1) / dx - 1e-6) - left;
  const double bottom = std::floor((box.y1 - cell.y2) / dy + 1e-6) + 1,
               rows = std::ceil((box.y2 - cell.y1) / dy - 1e-6) - bottom;
  if (!(std::max({rows, columns, rows * columns}) <= kMaxTiles)) return std::nullopt;
  std::vector<Point> offsets;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column)
      offsets.push_back({(left + column) * dx, (bottom + row) * dy});
  }
  return offsets;
}

Matrix PatternToPage(const Paint& paint) {
  return paint.pattern["Matrix"].AsMatrix() * paint.patternBase;
}

// The cells of a pattern reach beyond what they paint, and have content there too.
Rect WithCells(const Rect& painted, const Paint& paint) {
  if (!paint.pattern.IsStream()) return painted;
  const Rect cell = PatternToPage(paint).Apply(paint.pattern["BBox"].AsRect());
  return painted.Inflated(cell.Width(), cell.Height());
}

Rect ExtentOf(const Element& path, const Rect& bounds) {
  const Rect extent = path.painting.stroke ? *ReachOf(path) : bounds;
  return path.painting.fill ? WithCells(extent, path.state.fill) : extent;
}

// What all the contents of a page have in common.
struct PageContext {
  const Page& page;
  const Area& area;
  GlyphRedactor& glyphs;
  ElementReader reader{page};
  Losses losses;
  // Soft masks and what takes their place, by the number of their group.
  std::multimap<int, std::pair<SoftMask, Obj>> masks;
  // The cells of tiling patterns as forms, by the number of the pattern.
  std::map<int, Obj> cells;
  // What stays of such a form, by its number and its matrix on the page.
  std::map<std::pair<int, std::array<double, 6>>, Obj> tiles;
};

// Redacts the content that the reader has open.
class ContentRedactor {
 public:
  // `clip` lies around all that the content can paint.
  ContentRedactor(PageContext& context, const Rect& clip)
      : m_context(context),
        m_area(context.area),
        m_holder(context.reader.source().holder),
        m_output(document(), context.reader.source().initialState),
        m_clips{clip} {
    while (const Element* element = context.reader.Next()) {
      m_isEmpty = false;
      Redact(*element);
    }
  }

  RedactedContent& output() { return m_output; }

 private:
  Document& document() const { return m_context.page.document(); }

  void Redact(Element element) {
    if (element.Paints()) RedactSoftMask(element.state.softMask);
    // Filled paths have their cells drawn one by one instead.
    const auto [fills, strokes] = InksOf(element);
    if (fills && (element.type == kText || IsStencil(element))) RedactPaint(element.state.fill, element);
    if (strokes) RedactPaint(element.state.stroke, element);
    switch (element.type) {
      case kText: return RedactText(element);
      case kPath: return RedactPath(element);
      case kImage:
      case kInlineImage: return RedactImage(element);
      case kShading: return RedactShading(element);
      case kForm: return RedactForm(element);
      case kGroupBegin: m_clips.push_back(Rect(m_clips.back())); break;
      case kGroupEnd: m_clips.pop_back(); break;
      default: break;
    }
    m_output.Write(element);
  }

  void NoteLoss(const Rect& box = {}) {
    for (const int identifier : m_output.NoteLoss())
      m_context.losses.identifiers.emplace(m_holder.number(), identifier);
    if (!box.IsEmpty()) m_context.losses.boxes.push_back(box);
  }

  // Clips the area out of an element that is partly in it.
  void WriteAroundArea(const Element& element, const Rect& reach) {
    const Matrix& transform = element.state.transform;
    const std::vector<Rect> window = m_area.Outside(reach.Intersected(m_context.page.MediaBox()));
    if (transform.IsInvertible() && !window.empty())
      m_output.WriteClipped(element, PathOfRects(window, transform.Inverse()));
  }

  void RedactText(Element& run) {
    // Readers show text whose font is missing in one of their own.
    if (!run.state.font.obj()) run.state.font = Font::Standard(document());
    for (const Rect& box : m_context.glyphs.Redact(run, m_area)) NoteLoss(box);
    if (!run.text.pieces.empty()) return m_output.Write(run);
    if (run.state.textRenderMode >= TextRenderMode::kFillClip) m_output.NoteLostClip();
  }

  void RedactPath(const Element& path) {
    const Rect bounds = path.path.Transformed(path.state.transform).Bounds();
    m_area.Touches(ExtentOf(path, bounds)) ? CutPath(path, bounds) : m_output.Write(path);
    if (path.painting.clip) m_clips.back() = m_clips.back().Intersected(bounds);
  }

  // Filling, stroking and clipping each need a cut of their own.
  void CutPath(const Element& path, const Rect& bounds) {
    const PathPainting& painting = path.painting;
    const std::optional<Path> cut = CutOutline(path.path, path.state.transform, m_area);
    if (painting.fill || painting.stroke) NoteLoss(*path.Bounds());
    if (cut) NoteLoss();
    const auto part = [&](const Path& shape, const PathPainting& use) {
      Element element{kPath, path.state, path.source};
      element.path = shape;
      element.painting = use;
      return element;
    };
    const Path& outline = cut ? *cut : path.path;
    if (painting.fill && !outline.empty())
      RedactFill(part(outline, {.fill = true, .fillRule = painting.fillRule}), bounds);
    if (painting.stroke) RedactStroke(part(path.path, {.stroke = true}));
    if (painting.clip)
      m_output.Write(
          part(outline.empty() ? Path::Of({}) : outline, {.clip = true, .clipRule = painting.clipRule}));
  }

  void RedactStroke(Element stroke) {
    const auto pieces = CutStroke(stroke.path, stroke.state, m_area);
    if (!pieces) return WriteAroundArea(stroke, *ReachOf(stroke));
    const double phase = stroke.state.dash.phase;
    for (const StrokePiece& piece : *pieces) {
      stroke.path = piece.path;
      stroke.state.dash.phase = phase + piece.distance;
      WriteAroundArea(stroke, *ReachOf(stroke));
    }
  }

  void RedactFill(const Element& fill, const Rect& bounds) {
    const Obj& pattern = fill.state.fill.pattern;
    const Rect shown = bounds.Intersected(m_clips.back());
    if (pattern && (shown.IsEmpty() || m_area.Covers(shown))) return;
    if (HoldsPicture(pattern["Shading"])) return RedactAsPicture(fill, shown);
    if (!pattern.IsStream() || !RedactTiles(fill, shown)) WriteAroundArea(fill, bounds.Inflated(1, 1));
  }

  // Draws the cells one by one, so that each can lose what lies in the area. False if they are too many.
  bool RedactTiles(const Element& fill, const Rect& shown) {
    const Paint& paint = fill.state.fill;
    const Matrix to_page = PatternToPage(paint);
    if (!to_page.IsInvertible() || !fill.state.transform.IsInvertible()) return true;
    const auto offsets = TilesIn(paint.pattern, to_page.Inverse().Apply(shown));
    if (!offsets) return false;

    Element tile{kForm, {}, fill.source};
    tile.object = CellOf(paint.pattern);
    tile.state.fillOpacity = tile.state.strokeOpacity = fill.state.fillOpacity;
    tile.state.blendMode = fill.state.blendMode;
    tile.state.softMask = fill.state.softMask;
    if (const auto tint = paint.space.Underlying())
      tile.state.fill = tile.state.stroke = {*tint, paint.color};
    Element window = fill;
    window.path = PathOfRects(m_area.Outside(shown.Inflated(1, 1)), fill.state.transform.Inverse());
    m_output.BeginClip(fill);
    m_output.BeginClip(window);
    for (const Point offset : *offsets) {
      tile.state.transform = Matrix::Translation(offset.x, offset.y) * to_page;
      RedactForm(tile);
    }
    m_output.EndClip();
    m_output.EndClip();
    return true;
  }

  // Gives the paint a pattern whose one cell spans the element, and holds what stays of the cells there.
  void RedactPaint(Paint& paint, const Element& element) {
    if (!paint.pattern.IsStream()) return;
    const Matrix to_page = PatternToPage(paint);
    const std::optional<Rect> reach = ReachOf(element);
    if (!reach || !to_page.IsInvertible() || !m_area.Touches(WithCells(*reach, paint))) return;
    // Cells beside the page would repeat what is taken from those on it.
    const Rect sheet = m_context.page.MediaBox();
    const Rect box = to_page.Inverse().Apply(reach->Overlaps(sheet) ? reach->Intersected(sheet) : sheet);
    const Obj cell = CellOf(paint.pattern);
    ContentWriter content(document());
    bool has_lost = false;
    for (const Point offset : TilesIn(paint.pattern, box).value_or(std::vector<Point>())) {
      const Matrix shift = Matrix::Translation(offset.x, offset.y);
      const Obj tile = RedactedTile(cell, shift * to_page);
      if (tile) content.DrawXObject(tile, shift);
      has_lost |= tile != cell;
    }
    if (!has_lost) return;
    paint.pattern = content.ToStream({{"PatternType", 1},
                                      {"PaintType", paint.pattern["PaintType"]},
                                      {"TilingType", 1},
                                      {"Matrix", paint.pattern["Matrix"]},
                                      {"BBox", box},
                                      {"XStep", 2 * box.Width()},
                                      {"YStep", 2 * box.Height()}});
    m_output.NoteLoss();
  }

  Obj RedactedTile(const Obj& cell, const Matrix& m) {
    const auto [known, added] = m_context.tiles.try_emplace({cell.number(), {m.a, m.b, m.c, m.d, m.h, m.v}});
    if (added) known->second = RedactedAnywhere(cell, m);
    return known->second;
  }

  Obj CellOf(const Obj& pattern) {
    Obj& cell = m_context.cells[pattern.number()];
    if (!cell) {
      cell = EmptyFormLike(pattern);
      cell.Erase("Matrix");
      cell.SetStreamData(pattern.StreamData());
    }
    return cell;
  }

  void RedactShading(const Element& shading) {
    const Rect shown = shading.Bounds().value_or(m_clips.back()).Intersected(m_clips.back());
    if (shown.IsEmpty() || !m_area.Touches(shown)) return m_output.Write(shading);
    NoteLoss(shown);
    if (m_area.Covers(shown)) return;
    if (HoldsPicture(shading.object)) return RedactAsPicture(shading, shown);
    WriteAroundArea(shading, shown.Inflated(1, 1));
  }

  void RedactAsPicture(const Element& element, const Rect& shown) {
    const Rect box = shown.Intersected(m_context.page.MediaBox());
    if (box.IsEmpty()) return;
    const DocumentPtr scratch = Document::Create();
    const Page sheet = Page::Create(*scratch, box);
    ElementWriter writer(*scratch);
    writer.Write(element);
    writer.content().PlaceOnPage(sheet.obj(), Placement::kReplace);
    const Bitmap bitmap = PictureOf(sheet, box, kPixelsPerPoint, kMaxPixels, Bitmap::Format::kRgba);
    Element picture = ImageElement(Image::FromBitmap(document(), bitmap), box);
    picture.state.blendMode = element.state.blendMode;
    RedactImage(picture);
  }

  void RedactImage(Element image) {
    const Rect bounds = *image.Bounds();
    if (!m_area.Touches(bounds)) return m_output.Write(image);
    NoteLoss(bounds);
    Obj& successor = m_context.losses.successors[image.object.number()];
    if (m_area.Covers(bounds) || !image.state.transform.IsInvertible()) return;
    try {
      image.object = successor =
          RedactedImage(image.ToImage(document()), image.state.transform, m_area).obj();
    } catch (const Error& error) {
      return Log(LogLevel::kWarning, Concat("An image is redacted as a whole: ", error.what()));
    }
    image.type = kImage;
    WriteAroundArea(image, bounds.Inflated(1, 1));
  }

  void RedactForm(Element form) {
    const Obj original = form.object;
    form.object = Redacted(form);
    if (form.object != original) {
      NoteLoss();
      m_context.losses.successors[original.number()] = form.object;
    }
    if (form.object) m_output.Write(form);
  }

  // The form itself if it loses nothing, a copy if it does, and missing if nothing of it stays.
  Obj Redacted(const Element& form) {
    ElementReader& reader = m_context.reader;
    const Rect bounds = form.Bounds().value_or(Area::kPlane);
    // The reader enters whatever its current element is, and so also cells and masks that pose as forms.
    *reader.current() = form;
    reader.EnterForm();
    ContentRedactor inner(m_context, bounds.Intersected(m_clips.back()));
    reader.Leave();
    // A form within itself reads as empty, and would bring back the original.
    if (m_area.Covers(bounds) || (inner.m_isEmpty && !form.object.StreamData().empty())) return {};
    if (!inner.m_output.changed()) return form.object;
    const Obj copy = EmptyFormLike(form.object);
    inner.m_output.Finish().ReplaceStream(copy);
    return copy;
  }

  // For masks and cells, which outlast the clipping path under which they are first met.
  Obj RedactedAnywhere(const Obj& object, const Matrix& transform) {
    Element form{kForm, {.transform = transform}};
    form.object = object;
    m_clips.push_back(m_context.page.MediaBox());
    const Obj redacted = Redacted(form);
    m_clips.pop_back();
    return redacted;
  }

  // What a mask shows is content too (ISO 32000-1, 11.6.5.2).
  void RedactSoftMask(SoftMask& mask) {
    const Obj group = mask.dictionary["G"];
    if (!group.IsStream()) return;
    const auto [first, last] = m_context.masks.equal_range(group.number());
    auto known = std::find_if(first, last, [&](const auto& entry) { return entry.second.first == mask; });
    if (known == last) {
      // While it is being read, a mask that uses itself finds none.
      known = m_context.masks.insert({group.number(), {mask, {}}});
      known->second.second = RedactedMask(mask);
    }
    if (known->second.second == mask.dictionary) return;
    mask.dictionary = known->second.second;
    m_output.NoteLoss();
  }

  Obj RedactedMask(const SoftMask& mask) {
    const Obj group = mask.dictionary["G"], redacted = RedactedAnywhere(group, mask.transform);
    if (redacted == group) return mask.dictionary;

    const Obj successor = redacted ? redacted : EmptyFormLike(group);
    if (!redacted) successor.Put("Resources", Dict{});
    const Obj copy = Duplicate(mask.dictionary);
    copy.Put("G", successor);
    // The forms within inherit the copy.
    m_context.masks.insert({successor.number(), {{copy, mask.transform}, copy}});
    return copy;
  }

  PageContext& m_context;
  const Area& m_area;
  Obj m_holder;
  RedactedContent m_output;
  std::vector<Rect> m_clips;
  bool m_isEmpty = true;
};

}  // namespace

Losses RedactContent(const Page& page, const Area& area, GlyphRedactor& glyphs) {
  PageContext context{page, area, glyphs};
  for (const Obj& stream : OneOrMany(page.obj()["Contents"])) context.losses.contents.insert(stream.number());
  ContentRedactor redactor(context, page.MediaBox());
  if (redactor.output().changed()) redactor.output().Finish().PlaceOnPage(page.obj(), Placement::kReplace);
  context.losses.successors.erase(0);
  return std::move(context.losses);
}

}  // namespace corvex
