// The device that turns a display list into a Scene.
#include <cmath>
#include <map>

#include "base/crypto.h"
#include "base/mudevice.h"
#include "base/mufields.h"
#include "base/workbudget.h"
#include "convert/export/scene.h"
#include "graphics/imagecodecs.h"
#include "render/colormanager.h"
#include "text/unicode.h"

namespace corvex {
namespace {

// A page that needs more becomes one picture.
constexpr size_t kMaxMarks = 300000, kMaxNesting = 100;
constexpr double kMaxRasterPixels = 3e8;
constexpr double kHairline = 0.25;

Path PathOf(const fz_path* path, const Matrix& matrix) {
  static constexpr auto kAdd = [](fz_context* context, void* path, auto add) {
    MuCallback(context, [&] { add(*static_cast<Path*>(path)); });
  };
  static constexpr fz_path_walker kWalker{
      .moveto = [](fz_context* context, void* to, float x,
                   float y) { kAdd(context, to, [=](Path& p) {
                                p.MoveTo({x, y});
                              }); },
      .lineto = [](fz_context* context, void* to, float x,
                   float y) { kAdd(context, to, [=](Path& p) {
                                p.LineTo({x, y});
                              }); },
      .curveto =
          [](fz_context* context, void* to, float x1, float y1, float x2, float y2, float x3, float y3) {
            kAdd(context, to, [=](Path& p) { p.CurveTo({x1, y1}, {x2, y2}, {x3, y3}); });
          },
      .closepath = [](fz_context* context, void* to) { kAdd(context, to, [](Path& p) { p.Close(); }); }};
  Path walked;
  if (path) Mu(fz_walk_path, path, &kWalker, &walked);
  for (Point& point : walked.points) point = matrix.Apply(point);
  return walked;
}

Rgb RgbOf(const Ink& ink) {
  float parts[3] = {};
  if (ink.space) Mu(fz_convert_color, ink.space, ink.color, Mu(fz_device_rgb), parts, nullptr, ink.params);
  Rgb rgb;
  std::ranges::transform(parts, rgb.begin(),
                         [](float part) { return std::lround(255 * fz_clamp(part, 0, 1)); });
  return rgb;
}

bool IsUpright(fz_matrix matrix) {
  return matrix.a > 0 && matrix.d > 0 && std::abs(matrix.b) + std::abs(matrix.c) < 0.01;
}

// Whether circles stay circles, as the pen of a transformed path needs.
bool IsUniform(fz_matrix matrix) {
  const double area = std::abs(FromMu(matrix).Determinant());
  return std::pow(std::max(std::hypot(matrix.a, matrix.b), std::hypot(matrix.c, matrix.d)), 2) < 1.2 * area;
}

// Pixels to the point, along the page's axes. Readers blur what they enlarge, so it is at least 1.
Point DensityOf(const fz_image* image, fz_matrix matrix) {
  const MuImageShape shape = MuShapeOf(image);
  const double along = std::fmax(1, shape.w / std::hypot(matrix.a, matrix.b));
  const double down = std::fmax(1, shape.h / std::hypot(matrix.c, matrix.d));
  return IsUpright(matrix) ? Point{along, down} : Point{1, 1} * std::max(along, down);
}

// The image's own file, if that shows it rightly: its samples are gray or sRGB as they stand, with no decode
// array or colour key to change them (a /Matte is kept as a colour key).
std::optional<Picture> OwnJpeg(fz_image* image) {
  const fz_compressed_buffer* stored = Mu(fz_compressed_image_buffer, image);
  const MuImageShape shape = MuShapeOf(image);
  if (!stored || MuJpegColorTransform(stored).value_or(0) == 0 || shape.use_decode || shape.use_colorkey ||
      !shape.colorspace || IsManagedSpace(shape.colorspace) ||
      (MuTypeOf(shape.colorspace) != FZ_COLORSPACE_RGB && MuTypeOf(shape.colorspace) != FZ_COLORSPACE_GRAY))
    return std::nullopt;
  const ByteView file = MuDataOf(stored);
  try {
    const JpegHeader header = ReadJpegHeader(file);
    if (header.width == shape.w && header.height == shape.h && header.components == shape.n)
      return Picture{Bytes(file), true, shape.w, shape.h};
  } catch (const Error&) {
    // MuPDF draws what it can of it.
  }
  return std::nullopt;
}

// The samples of a mask as a picture of what it lets be seen: white, as opaque as they say. Readers take
// either the luminance or the alpha of a mask, and the luminance of white is 1 in any colour space. Null
// where it hides nothing.
std::shared_ptr<const Picture> MaskPictureOf(const MuPixmapShape& shape, const PictureOptions& options) {
  Bitmap white(shape.w, shape.h, Bitmap::Format::kGrayAlpha);
  bool hides = false;
  for (int y = 0; y < shape.h; ++y) {
    const uint8_t* alpha = shape.samples + y * shape.stride;
    uint8_t* row = white.Row(y);
    for (int x = 0; x < shape.w; ++x) {
      row[2 * x] = 255;
      row[2 * x + 1] = alpha[x];
      hides |= alpha[x] != 255;
    }
  }
  return hides ? std::make_shared<const Picture>(Picture::Of(white, options)) : nullptr;
}

// Cuts off transparent margins, and from `box` as much. False if nothing is left.
bool Trim(Bitmap& bitmap, Rect& box) {
  int left = bitmap.width, top = bitmap.height, right = 0, bottom = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.width; ++x) {
      if (!row[4 * x + 3]) continue;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x + 1), bottom = y + 1;
    }
  }
  if (!right) return false;
  Bitmap part(right - left, bottom - top, bitmap.format);
  for (int y = top; y < bottom; ++y) std::copy_n(bitmap.Row(y) + 4 * left, part.stride(), part.Row(y - top));
  box = Matrix::Mapping({0, 0, 1.0 * bitmap.width, 1.0 * bitmap.height}, box)
            .Apply(Rect{1.0 * left, 1.0 * top, 1.0 * right, 1.0 * bottom});
  bitmap = std::move(part);
  return true;
}

class SceneRecorder final : public DeviceSink {
 public:
  // A raster sees only the calls that it takes.
  SceneRecorder(Scene& scene, const PictureOptions& options)
      : DeviceSink(kAllCalls &
                   ~(kIgnoreText | kRenderFlags | kSetDefaultColorspaces | kBeginLayer | kEndLayer)),
        m_scene(scene),
        m_options(options),
        m_states{{scene.box}} {}

  // False if the page is too much for a scene.
  bool Record(const ShownPage& page) {
    // In the colours that the page is drawn in.
    const ColorManager colors(device(), true);
    page.list->Play(colors.device(), page.matrix, &m_overflows, page.box);
    Mu(fz_close_device, device());
    // A drawing that a cancel stopped is no page.
    WorkBudget::Spend(0);
    return !m_overflows;
  }

 private:
  // What the clips and groups around a mark make of it.
  struct State {
    Rect visible;
    const SceneClip* clip = nullptr;
    double alpha = 1;
    std::string_view blend_mode;
  };
  // A picture in the making. It takes every operation until the one that began it has ended.
  struct Raster {
    Rect box;
    bool is_text;
    Bitmap bitmap;
    MuPixmap pixmap;
    MuDevice device;
    int depth = 0;
  };

  // A mask held back as a clip, for the image that may follow it.
  struct HeldMask {
    fz_image* mask;
    fz_matrix matrix;
    fz_rect scissor;
  };

  // An operation goes to its handler unless there is a raster, and then to the raster if there is one now.
  int Receive(const DeviceCall& call) override {
    if (m_overflows) return 0;
    // Only the image can take a held mask.
    if (m_heldMask && call.kind() != kFillImage) ReleaseMask();
    if (!m_raster) call.To(*this);
    if (!m_raster) return 0;
    DeviceTarget raster(m_raster->device.get());
    try {
      call.To(raster);
    } catch (const MuError&) {
      // As on the screen, a damaged mark is left out. After a failed clip, group or tile the raster's device
      // takes none of them any more, and what it drew until then stays.
    }
    if ((m_raster->depth += call.nesting()) == 0) FinishRaster();
    return 0;
  }

  void FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, Ink ink) override {
    Add({Shape{PathOf(path, FromMu(matrix)), even_odd}, FromMu(Mu(fz_bound_path, path, nullptr, matrix)),
         RgbOf(ink), ink.alpha});
  }

  void StrokePath(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix, Ink ink) override {
    const MuStrokeShape shape = MuShapeOf(pen);
    const double scale = fz_matrix_expansion(matrix), width = std::fmax(shape.linewidth * scale, kHairline);
    if (!IsUniform(matrix) && width > 1) return BeginRaster(Mu(fz_bound_path, path, pen, matrix));
    StrokedShape stroke{PathOf(path, FromMu(matrix)),     width,
                        std::fmax(shape.miterlimit, 1),   std::min<int>(shape.start_cap, 2),
                        std::min<int>(shape.linejoin, 2), {},
                        shape.dash_phase * scale};
    for (const float dash : shape.dashes) stroke.dashes.push_back(std::abs(dash) * scale);
    if (std::ranges::all_of(stroke.dashes, [](double dash) { return dash < 0.05; })) stroke.dashes.clear();
    const Rect box = stroke.path.Bounds().Inflated(width / 2, width / 2);
    Add({std::move(stroke), box, RgbOf(ink), ink.alpha});
  }

  void FillText(const fz_text* text, fz_matrix matrix, Ink ink) override {
    const fz_rect bounds = Mu(fz_bound_text, text, nullptr, matrix);
    const std::vector<MuGlyphRun> runs = MuRunsOf(text);
    for (const MuGlyphRun& span : runs) {
      if (MuTraitsOf(span.font).is_type3) return BeginRaster(bounds, true);
    }
    for (const MuGlyphRun& span : runs) {
      SceneText run = RunOf(span, FromMu(matrix));
      if (!run.glyphs.empty())
        Add({.content = std::move(run),
             .box = FromMu(bounds),
             .rgb = RgbOf(ink),
             .alpha = ink.alpha,
             .is_text = true});
    }
  }

  void StrokeText(const fz_text* text, const fz_stroke_state* pen, fz_matrix matrix, Ink) override {
    BeginRaster(Mu(fz_bound_text, text, pen, matrix), true);
  }

  void FillShade(fz_shade* shade, fz_matrix matrix, Ink) override {
    BeginRaster(Mu(fz_bound_shade, shade, matrix));
  }

  void FillImage(fz_image* image, fz_matrix matrix, Ink ink) override {
    const fz_rect bounds = fz_transform_rect(fz_unit_rect, matrix);
    const MuImageShape shape = MuShapeOf(image);
    const bool shows_whole = IsUpright(matrix) && state().visible.Inflated(1, 1).Contains(FromMu(bounds)) &&
                             1.0 * shape.w * shape.h <= m_options.max_pixels;
    // The interpreter clips an image with its own mask, at its own matrix.
    const bool is_masked =
        m_heldMask && m_heldMask->mask == shape.mask && FromMu(m_heldMask->matrix) == FromMu(matrix);
    if (shows_whole && (!m_heldMask || is_masked)) {
      if (std::optional<Picture> own = OwnJpeg(image)) {
        if (!is_masked || TakeMask(*own)) return Add({*std::move(own), FromMu(bounds), {}, ink.alpha});
      }
    }
    if (m_heldMask) return ReleaseMask();
    BeginRaster(bounds, false, DensityOf(image, matrix));
  }

  // Lays the held mask over `picture`, and takes its clip. False if it cannot be.
  bool TakeMask(Picture& picture) {
    const MuImageShape mask = MuShapeOf(m_heldMask->mask);
    if (1.0 * mask.w * mask.h > m_options.max_pixels) return false;
    MuPixmap samples;
    try {
      samples.reset(Mu(fz_get_pixmap_from_image, m_heldMask->mask, nullptr, nullptr, nullptr, nullptr));
    } catch (const MuError& error) {
      if (error.IsInterruption()) throw;
      // A raster draws what it can of it.
      return false;
    }
    const MuPixmapShape shape = MuShapeOf(samples.get());
    if (shape.n != 1) return false;
    picture.mask = MaskPictureOf(shape, m_options);
    m_heldMask.reset();
    // Ended by the clip's end.
    Enter(state());
    return true;
  }

  void FillImageMask(fz_image* image, fz_matrix matrix, Ink) override {
    BeginRaster(fz_transform_rect(fz_unit_rect, matrix), false, DensityOf(image, matrix));
  }

  void ClipPath(const fz_path* path, bool even_odd, fz_matrix matrix, fz_rect) override {
    State inner = state();
    inner.visible = inner.visible.Intersected(FromMu(Mu(fz_bound_path, path, nullptr, matrix)));
    m_scene.clips.emplace_back(new SceneClip{{PathOf(path, FromMu(matrix)), even_odd}, inner.clip});
    inner.clip = m_scene.clips.back().get();
    Enter(inner);
  }

  void ClipStrokePath(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix, fz_rect) override {
    BeginRaster(Mu(fz_bound_path, path, pen, matrix));
  }

  void ClipText(const fz_text* text, fz_matrix matrix, fz_rect scissor) override {
    ClipStrokeText(text, nullptr, matrix, scissor);
  }

  void ClipStrokeText(const fz_text* text, const fz_stroke_state* pen, fz_matrix matrix, fz_rect) override {
    BeginRaster(Mu(fz_bound_text, text, pen, matrix), true);
  }

  void ClipImageMask(fz_image* image, fz_matrix matrix, fz_rect scissor) override {
    if (m_options.masks) {
      m_heldMask = {image, matrix, scissor};
    } else {
      BeginMaskRaster(image, matrix);
    }
  }

  void BeginMaskRaster(fz_image* mask, fz_matrix matrix) {
    const Point own = DensityOf(mask, matrix);
    BeginRaster(fz_transform_rect(fz_unit_rect, matrix), false,
                Point{1, 1} * std::max({own.x, own.y, m_options.dpi / 72}));
  }

  // The held mask begins a raster after all, which takes all until its clip ends.
  void ReleaseMask() {
    const HeldMask held = *std::exchange(m_heldMask, std::nullopt);
    BeginMaskRaster(held.mask, held.matrix);
    try {
      DeviceTarget(m_raster->device.get()).ClipImageMask(held.mask, held.matrix, held.scissor);
    } catch (const MuError&) {
      // As in Receive.
    }
    m_raster->depth = 1;
  }

  void BeginMask(fz_rect, bool, fz_colorspace*, const float*, fz_color_params) override {
    BeginRaster(fz_infinite_rect);
  }
  int BeginTile(fz_rect, fz_rect, float, float, fz_matrix, int) override {
    return BeginRaster(fz_infinite_rect), 0;
  }

  void BeginGroup(fz_rect, fz_colorspace*, bool, bool, int blend_mode, float alpha) override {
    State inner = state();
    inner.alpha *= alpha;
    if (blend_mode != FZ_BLEND_NORMAL) inner.blend_mode = fz_blendmode_name(blend_mode);
    Enter(inner);
  }

  void Enter(const State& inner) {
    m_states.push_back(inner);
    m_overflows |= m_states.size() > kMaxNesting;
  }

  void PopClip() override { Leave(); }
  void EndMask(MaskTransfer) override { Leave(); }
  void EndGroup() override { Leave(); }
  void EndTile() override { Leave(); }
  void Leave() {
    if (m_states.size() > 1) m_states.pop_back();
  }

  const State& state() const { return m_states.back(); }

  void Add(SceneMark mark) {
    mark.alpha *= state().alpha;
    if (!mark.box.Inflated(0.01, 0.01).Overlaps(state().visible) || state().visible.IsEmpty() ||
        !(mark.alpha > 0))
      return;
    if (!std::holds_alternative<Picture>(mark.content)) mark.box = mark.box.Intersected(state().visible);
    mark.clip = state().clip;
    mark.blend_mode = state().blend_mode;
    m_scene.marks.push_back(std::move(mark));
    m_overflows |= m_scene.marks.size() > kMaxMarks;
  }

  SceneText RunOf(const MuGlyphRun& span, const Matrix& matrix) {
    Matrix placed = FromMu(span.trm);
    if (span.items.empty() || !placed.IsInvertible()) return {};
    placed.h = span.items[0].x, placed.v = span.items[0].y;
    const Matrix to_run = placed.Inverse();
    SceneText run{placed * matrix};
    // A damaged page may show a string of millions of glyphs that runs far off the page: only those that
    // can be seen are kept, with their text.
    bool is_kept = false;
    for (const fz_text_item& item : span.items) {
      if (item.gid >= 0) {
        const size_t outline = OutlineOf(span.font, item.gid);
        const Point origin = to_run.Apply(Point{item.x, item.y});
        const Rect box = (Matrix::Translation(origin.x, origin.y) * run.matrix)
                             .Apply(m_outlineBounds[outline].Including({0, 0}));
        is_kept = box.Inflated(0.01, 0.01).Overlaps(state().visible);
        if (is_kept) run.glyphs.push_back({outline, origin});
      }
      if (item.ucs >= ' ' && item.ucs < 0xFFFE && is_kept) run.glyphs.back().text += Expanded(item.ucs);
    }
    return run;
  }

  size_t OutlineOf(fz_font* font, int glyph) {
    const auto [known, is_new] = m_outlines.try_emplace({font, glyph}, m_scene.outlines.size());
    if (is_new) {
      GlyphOutline& outline = m_scene.outlines.emplace_back();
      outline.path =
          PathOf(MuPtr<fz_path, fz_drop_path>(Mu(fz_outline_glyph, font, glyph, fz_identity)).get(), {});
      outline.advance = Mu(fz_advance_glyph, font, glyph, 0);
      m_outlineBounds.push_back(outline.path.Bounds());
    }
    return known->second;
  }

  void BeginRaster(fz_rect bounds, bool is_text = false, std::optional<Point> density = {}) {
    Rect box = state().visible.Intersected(FromMu(bounds));
    // What lies out of sight still needs a raster to swallow its operations.
    if (box.IsEmpty()) box = {-2, -2, -1, -1};
    const double usual = m_options.dpi / 72 * (is_text ? 2 : 1);
    auto raster = std::make_unique<Raster>(
        box, is_text, BlankBitmap(box, density.value_or(Point{usual, usual}), m_options.max_pixels));
    Bitmap& bitmap = raster->bitmap;
    raster->pixmap.reset(Mu(fz_new_pixmap_with_data, Mu(fz_device_rgb), bitmap.width, bitmap.height, nullptr,
                            true, bitmap.stride(), Writable(bitmap.samples)));
    const Matrix to_pixels = Matrix::Mapping(box, {0, 0, 1.0 * bitmap.width, 1.0 * bitmap.height});
    raster->device.reset(Mu(fz_new_draw_device, ToMu(to_pixels), raster->pixmap.get()));
    m_overflows |= (m_rasterPixels += bitmap.width * bitmap.height) > kMaxRasterPixels;
    m_raster = std::move(raster);
  }

  void FinishRaster() {
    const std::unique_ptr<Raster> raster = std::move(m_raster);
    DropUnclosed(std::move(raster->device));
    if (!Trim(raster->bitmap, raster->box)) return;
    raster->bitmap.Unpremultiply();
    Add({.content = Picture::Of(raster->bitmap, m_options), .box = raster->box, .is_text = raster->is_text});
  }

  Scene& m_scene;
  const PictureOptions& m_options;
  std::vector<State> m_states;
  std::unique_ptr<Raster> m_raster;
  std::optional<HeldMask> m_heldMask;
  std::map<std::pair<fz_font*, int>, size_t> m_outlines;
  std::vector<Rect> m_outlineBounds;  // Of each of Scene::outlines.
  double m_rasterPixels = 0;
  bool m_overflows = false;
};

}  // namespace

Scene Scene::Of(const ShownPage& page, const PictureOptions& options) {
  Scene scene{page.box};
  if (!SceneRecorder(scene, options).Record(page)) {
    scene = {page.box};
    scene.marks.push_back({Picture::Of(page.Draw(page.box, options), options), page.box});
  }
  return scene;
}

}  // namespace corvex
