// MuPDF reads an XPS document and draws its pages; what it draws is written down as PDF content.
#include <cmath>
#include <deque>

#include "base/mudevice.h"
#include "base/mufields.h"
#include "base/workbudget.h"
#include "convert/import/formats.h"
#include "convert/import/painting.h"
#include "convert/import/xpscheck.h"
#include "convert/import/xpsclusters.h"
#include "graphics/fontmodel.h"
#include "graphics/fontprogram.h"
#include "graphics/image.h"
#include "graphics/shaper.h"
#include "graphics/systemfonts.h"
#include "render/watchdog.h"

namespace corvex {
namespace {

// A brush may paint with itself, or repeat a hair's breadth of a gradient across the page.
constexpr size_t kMaxNesting = 100, kMaxEffortPerPage = 500000, kEffortOfGradient = 20;
constexpr size_t kPiecesPerShow = 256;
// What a byte of a part costs the conversion's budget, a pixel being one: 32 MiB of markup for any package,
// and 64 for each byte of it. A path costs some 11 bytes of memory for each byte of its markup; a sound
// package is a third or a tenth of what it unpacks to.
constexpr uint64_t kUnitsPerUnpackedByte = 32;
constexpr double kSimulatedSlant = 0.364, kSimulatedWeight = 0.02;

// Placed by `matrix` as it is read, since a path of megabytes would be held twice.
Path PathOf(const fz_path* source, const Matrix& matrix = {}) {
  struct Walk {
    Path path;
    Matrix matrix;
  };
  static constexpr auto kAdd = [](fz_context* context, void* walk, auto add) {
    MuCallback(context, [&] {
      auto& [path, matrix] = *static_cast<Walk*>(walk);
      add(path, [&](float x, float y) { return matrix.Apply(Point{x, y}); });
    });
  };
  static constexpr fz_path_walker kWalker{
      [](fz_context* c, void* walk, float x, float y) {
        kAdd(c, walk, [=](Path& p, auto at) { p.MoveTo(at(x, y)); });
      },
      [](fz_context* c, void* walk, float x, float y) {
        kAdd(c, walk, [=](Path& p, auto at) { p.LineTo(at(x, y)); });
      },
      [](fz_context* c, void* walk, float x1, float y1, float x2, float y2, float x3, float y3) {
        kAdd(c, walk, [=](Path& p, auto at) { p.CurveTo(at(x1, y1), at(x2, y2), at(x3, y3)); });
      },
      [](fz_context* c, void* walk) { kAdd(c, walk, [](Path& p, auto) { p.Close(); }); }};
  Walk walk{{}, matrix};
  Mu(fz_walk_path, source, &kWalker, &walk);
  return std::move(walk.path);
}

Color ColorOf(const Ink& ink) {
  return {{ink.color, ink.color + Mu(fz_colorspace_n, ink.space)}};
}

FillRule RuleOf(bool even_odd) {
  return even_odd ? FillRule::kEvenOdd : FillRule::kNonZero;
}

void Stroke(ContentWriter& content, const fz_path* path, const fz_stroke_state& pen, fz_matrix matrix) {
  content.Transform(FromMu(matrix))
      .SetLineWidth(pen.linewidth)
      .SetLineCap(CodeAs<LineCap>(pen.start_cap))
      .SetLineJoin(CodeAs<LineJoin>(pen.linejoin))
      .SetMiterLimit(std::max(pen.miterlimit, 1.0f));
  const float* dashes = pen.dash_list;
  if (pen.dash_len > 0) content.SetDash({{dashes, dashes + pen.dash_len}, pen.dash_phase});
  content.Stroke(PathOf(path));
}

// MuPDF has sampled the stops; those that lie on a line with their neighbours are dropped again.
Gradient GradientOf(const fz_shade& shade) {
  const auto& [from, to] = shade.u.l_or_r.coords;
  Gradient gradient{shade.type == FZ_RADIAL, {from[0], from[1]}, {to[0], to[1]}, from[2], to[2]};
  constexpr int kLast = MuShadeSamples::kCount - 1;
  for (int index = 0; index <= kLast; ++index) {
    const float* sample = MuShadeSamples::Of(shade, index);
    bool is_corner = index == 0 || index == kLast;
    for (int c = 0; c < 4 && !is_corner; ++c)
      is_corner = std::abs(MuShadeSamples::Of(shade, index - 1)[c] + MuShadeSamples::Of(shade, index + 1)[c] -
                           2 * sample[c]) > 1e-5;
    if (is_corner) gradient.stops.push_back({index / 255.0, {{sample, sample + 3}}, sample[3]});
  }
  return gradient;
}

// The fonts and images that the pages share.
class XpsResources {
 public:
  struct Face {
    MuPtr<fz_font, fz_drop_font> source;
    FontProgramPtr program;
    Font font;
    // The document lacks the font, so its glyph indices mean nothing.
    bool is_substitute;
  };

  const Face& FaceOf(Document& document, fz_font* source) {
    if (!m_faces.contains(source)) {
      Require(MuFileOf(source), "A font of the XPS document has no outlines");
      FontProgramPtr program = FontProgram::Load(Bytes(ViewOf(MuFileOf(source))));
      const bool is_substitute = !program->IsSfnt();
      if (is_substitute) program = FindClosestFont(FontRequest::Named("Times"));
      m_faces[source] = {decltype(Face::source)(Mu(fz_keep_font, source)), program,
                         Font::Unicode(document, program), is_substitute};
    }
    return m_faces[source];
  }

  Obj ImageOf(Document& document, fz_image* source) {
    const fz_compressed_buffer* file = Mu(fz_compressed_image_buffer, source);
    Require(file, "An image of the XPS document cannot be read");
    Obj& image = m_images[Bytes(MuDataOf(file))];
    if (!image) image = Image::FromFile(document, MuDataOf(file)).obj();
    return image;
  }

 private:
  std::map<fz_font*, Face> m_faces;
  std::map<Bytes, Obj> m_images;
};

// Takes the calls of a MuPDF device whose space is the default user space of the page.
class PageRecorder final : public DeviceSink {
 public:
  PageRecorder(Document& document, const Rect& box, XpsResources& resources, XpsClusters& clusters,
               Warnings& warnings)
      : DeviceSink(kFillPath | kStrokePath | kClipPath | kClipStrokePath | kFillText | kClipText |
                   kFillShade | kFillImage | kBeginMask | kEndMask | kBeginTile | kEndTile | kPopClip),
        m_document(document),
        m_box(box),
        m_resources(resources),
        m_clusters(clusters),
        m_warnings(warnings) {
    m_writers.emplace_back(document);
  }

  const ContentWriter& Record(fz_page* page, const Matrix& matrix) {
    Mu(fz_run_page, page, device(), ToMu(matrix), nullptr);
    Mu(fz_close_device, device());
    Spend(0);  // MuPDF may have passed over the error.
    while (!m_endings.empty()) EndLevel();
    return out();
  }

 private:
  void Spend(size_t effort) {
    Require(m_endings.size() <= kMaxNesting && (m_effort += effort) <= kMaxEffortPerPage,
            "A page of the XPS document is too complex");
  }

  ContentWriter& out() { return m_writers.back(); }
  ContentWriter& Begin(float alpha) { return alpha < 1 ? out().Save().SetOpacity(alpha) : out().Save(); }

  // Clips, masks and tiles nest; each leaves behind what is to be done at its end.
  void BeginLevel(std::function<void()> ending) {
    m_endings.push_back(std::move(ending));
    Spend(1);
  }
  void PopClip() override { EndLevel(); }
  void EndMask(MaskTransfer) override { EndLevel(); }
  void EndTile() override { EndLevel(); }
  void EndLevel() {
    if (m_endings.empty()) return;
    const std::function<void()> ending = std::move(m_endings.back());
    m_endings.pop_back();
    ending();
  }
  void BeginClip() {
    out().Save();
    BeginLevel([this] { out().Restore(); });
  }
  Obj TakeGroup(const Rect& area) {
    const Obj group = GroupOf(out(), area);
    m_writers.pop_back();
    return group;
  }

  void FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, Ink ink) override {
    Begin(ink.alpha).SetFillColor(ColorOf(ink));
    out().Fill(PathOf(path, FromMu(matrix)), RuleOf(even_odd)).Restore();
  }

  void StrokePath(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix, Ink ink) override {
    Stroke(Begin(ink.alpha).SetStrokeColor(ColorOf(ink)), path, *pen, matrix);
    out().Restore();
  }

  void ClipPath(const fz_path* path, bool even_odd, fz_matrix matrix, fz_rect) override {
    BeginClip();
    out().Clip(PathOf(path, FromMu(matrix)), RuleOf(even_odd));
  }

  // PDF cannot clip to a stroke.
  void ClipStrokePath(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix, fz_rect) override {
    Stroke(m_writers.emplace_back(m_document).SetStrokeColor({{1}}), path, *pen, matrix);
    BeginMasked(true);
  }

  // A glyph as it is placed: in thousandths of the font size, and on the page.
  struct PlacedGlyph {
    Point place, origin;
  };

  // Without clusters, each glyph is one of its own.
  void ShowSpan(const MuGlyphRun& span, const Matrix& matrix, std::span<const GlyphCluster> clusters) {
    const auto& [source, program, font, is_substitute] = m_resources.FaceOf(m_document, span.font);
    if (is_substitute) m_warnings.Add("A font that the document lacks was replaced");
    const Matrix glyph_space{span.trm.a, span.trm.b, span.trm.c, span.trm.d};
    const double size = std::sqrt(std::abs(glyph_space.Determinant()));
    if (!glyph_space.IsInvertible()) return;
    const Matrix shape =
        Matrix{1 / size, 0, MuTraitsOf(span.font).fake_italic * kSimulatedSlant / size, 1 / size} *
        glyph_space;
    const Matrix to_glyph_space = glyph_space.Inverse();

    out().SetFont(font.obj(), size);
    std::vector<ContentWriter::TextPiece> pieces;
    const auto flush = [&]() -> ContentWriter& {
      return pieces.empty() ? out() : out().ShowText(std::exchange(pieces, {}));
    };
    std::optional<Point> pen;
    const size_t count = clusters.empty() ? span.items.size() : clusters.size();
    GlyphCluster single;
    for (size_t at = 0, first = 0; at < count; ++at) {
      if (clusters.empty()) {
        const char32_t character = std::max(span.items[first].ucs, 0);
        single.text = character ? std::u32string(1, character) : U"";
      }
      const GlyphCluster& cluster = clusters.empty() ? single : clusters[at];
      std::vector<ShapedGlyph> glyphs;
      std::vector<PlacedGlyph> places;
      for (size_t index = first; index < first + cluster.glyphs; ++index) {
        const fz_text_item& item = span.items[index];
        const uint32_t glyph = is_substitute ? program->GlyphOf(item.ucs) : item.gid;
        if (item.gid < 0 || glyph >= program->description().glyph_count) continue;
        glyphs.push_back({.code = program->CidOf(glyph)});
        places.push_back({to_glyph_space.Apply(Point{item.x, item.y}) * 1000, {item.x, item.y}});
      }
      first += cluster.glyphs;
      SpellCluster(glyphs, cluster.text, *program);
      for (const ShapedGlyph& glyph : glyphs) font.model().NoteUse(glyph.code, glyph.text);
      // A glyph keeps the characters for which it was first used.
      const bool is_misread = std::ranges::any_of(
          glyphs, [&](const ShapedGlyph& glyph) { return font.model().ToUnicode(glyph.code) != glyph.text; });
      std::u32string visible = cluster.text;
      std::erase_if(visible, IsInvisible);
      if (is_misread && glyphs.front().spelling.text.empty() && !visible.empty()) {
        glyphs.front().spelling.text = EncodeUtf8(visible);
        glyphs.back().spelling.ends = true;
      }
      for (size_t index = 0; index < glyphs.size(); ++index) {
        const auto& [code, spelling] = std::tie(glyphs[index].code, glyphs[index].spelling);
        const auto& [place, origin] = places[index];
        if (!pen || std::abs(place.y - pen->y) > 1) {
          flush().SetTextMatrix(shape * Matrix::Translation(origin.x, origin.y) * matrix);
          pen = place;
        }
        if (!spelling.text.empty())
          flush().BeginMarkedContent("Span", Dict{{"ActualText", Text(spelling.text)}});
        const double adjustment = std::round(pen->x - place.x);
        if (pieces.empty() || adjustment != 0) pieces.push_back({adjustment});
        pieces.back().codes += font.model().BytesOf(code);
        pen->x += font.Width(code) - adjustment;
        if (spelling.ends) flush().EndMarkedContent();
        // A string of millions of glyphs is shown a stretch at a time, as the pieces of one would take 40
        // bytes for each glyph.
        if (pieces.size() >= kPiecesPerShow) flush();
      }
    }
    flush();
  }

  // Each glyph is a cluster of its own, unless the document says otherwise.
  void Show(const fz_text* text, const Matrix& matrix) {
    const std::vector<MuGlyphRun> runs = MuRunsOf(text);
    std::vector<std::span<const GlyphCluster>> parts;
    if (!m_clusters.empty()) {
      std::u32string characters;
      std::vector<size_t> lengths;
      for (const MuGlyphRun& span : runs) {
        for (const fz_text_item& item : span.items) characters += char32_t(std::max(item.ucs, 0));
        lengths.push_back(span.items.size());
      }
      parts = BySpan(m_clusters.Find(characters), lengths);
    }
    out().BeginText();
    for (size_t index = 0; const MuGlyphRun& span : runs)
      ShowSpan(span, matrix, parts.empty() ? std::span<const GlyphCluster>() : parts[index++]);
    out().EndText();
  }

  // Empty unless each span begins with a cluster.
  static std::vector<std::span<const GlyphCluster>> BySpan(std::span<const GlyphCluster> clusters,
                                                           const std::vector<size_t>& lengths) {
    std::vector<std::span<const GlyphCluster>> parts;
    for (const size_t length : lengths) {
      size_t count = 0;
      for (size_t glyphs = 0; glyphs < length; ++count) {
        if (count == clusters.size()) return {};
        glyphs += clusters[count].glyphs;
        if (glyphs > length) return {};
      }
      parts.push_back(clusters.first(count));
      clusters = clusters.subspan(count);
    }
    return parts;
  }

  void FillText(const fz_text* text, fz_matrix matrix, Ink ink) override {
    Begin(ink.alpha).SetFillColor(ColorOf(ink));
    const std::vector<MuGlyphRun> runs = MuRunsOf(text);
    if (!runs.empty() && MuTraitsOf(runs.front().font).fake_bold) {
      out().SetTextRenderMode(TextRenderMode::kFillStroke).SetStrokeColor(ColorOf(ink));
      out().SetLineWidth(kSimulatedWeight * fz_matrix_expansion(fz_concat(runs.front().trm, matrix)));
    }
    Show(text, FromMu(matrix));
    out().Restore();
  }

  void ClipText(const fz_text* text, fz_matrix matrix, fz_rect) override {
    BeginClip();
    out().SetTextRenderMode(TextRenderMode::kClip);
    Show(text, FromMu(matrix));
    out().SetTextRenderMode(TextRenderMode::kFill);
  }

  void FillShade(fz_shade* shade, fz_matrix matrix, Ink ink) override {
    Spend(kEffortOfGradient);
    const Gradient gradient = GradientOf(*shade);
    const Matrix placement = FromMu(MuMatrixOf(shade)) * FromMu(matrix);
    const Obj shading = gradient.ColorShading(m_document);
    // MuPDF repeats a gradient by drawing it again and again.
    const auto [before, after] = MuExtendOf(shade);
    shading.Put("Extend", Array{before, after});
    gradient.MaskByOpacity(Begin(ink.alpha), placement, m_box);
    out().Transform(placement).DrawShading(shading).Restore();
  }

  void FillImage(fz_image* source, fz_matrix matrix, Ink ink) override {
    try {
      const Obj image = m_resources.ImageOf(m_document, source);
      Begin(ink.alpha).DrawXObject(image, Matrix{1, 0, 0, -1, 0, 1} * FromMu(matrix)).Restore();
    } catch (const Error& error) {
      m_warnings.Add("An image was left out: ", error.what());
    }
  }

  // Takes what has been drawn last as the mask for what comes.
  void BeginMasked(bool by_luminosity) {
    const Obj mask = TakeGroup(m_box);
    m_writers.emplace_back(m_document);
    BeginLevel([=, this] {
      const Obj group = TakeGroup(m_box);
      SetSoftMask(out().Save(), mask, by_luminosity);
      out().DrawXObject(group).Restore();
    });
  }

  void BeginMask(fz_rect, bool by_luminosity, fz_colorspace*, const float*, fz_color_params) override {
    m_writers.emplace_back(m_document);
    BeginLevel([=, this] { BeginMasked(by_luminosity); });
  }

  // The cell is drawn in the device's space, and the two rectangles are in the pattern's.
  int BeginTile(fz_rect area, fz_rect view, float x_step, float y_step, fz_matrix to_device, int) override {
    m_writers.emplace_back(m_document);
    BeginLevel([=, this] {
      const Matrix matrix = FromMu(to_device);
      const Rect box{view.x0, view.y0, view.x0 + x_step, view.y0 + y_step};
      const Obj drawn = TakeGroup(matrix.Apply(box));
      if (!matrix.IsInvertible()) return;
      ContentWriter cell(m_document);
      SetPattern(out().Save(),
                 TilingPattern(cell.DrawXObject(drawn, matrix.Inverse()), box, {x_step, y_step}, matrix));
      out().Fill(Path::Of(FromMu(area)).Transformed(matrix)).Restore();
    });
    return 0;
  }

  Document& m_document;
  Rect m_box;
  XpsResources& m_resources;
  XpsClusters& m_clusters;
  Warnings& m_warnings;
  std::deque<ContentWriter> m_writers;
  std::vector<std::function<void()>> m_endings;
  size_t m_effort = 0;
};

void CopyWebLinks(fz_page* source, const Page& page, const Matrix& matrix) {
  const MuPtr<fz_link, fz_drop_link> links(Mu(fz_load_links, source));
  for (const MuLink& link : MuLinksOf(links.get())) {
    if (!link.uri || !Mu(fz_is_external_link, link.uri)) continue;
    page.EnsureAnnots().PushBack(
        page.document().NewIndirect(Dict{{"Type", Name("Annot")},
                                         {"Subtype", Name("Link")},
                                         {"Rect", matrix.Apply(FromMu(link.rect))},
                                         {"Border", Array{0, 0, 0}},
                                         {"A", Dict{{"S", Name("URI")}, {"URI", String(link.uri)}}}}));
  }
}

class XpsPages final : public CountedPages {
 public:
  XpsPages(ByteView file, Warnings& warnings) : m_warnings(warnings), m_clusters(CheckedClusters(file)) {
    const MuStream stream(Mu(fz_open_buffer, CopyToBuffer(file).get()));
    m_source.reset(MuOpenXps(stream.get()));
    SetCount(Mu(fz_count_pages, m_source.get()));
  }

 private:
  Page Make(Document& target, int index) override {
    const MuPtr<fz_page, fz_drop_page> source(Mu(fz_load_page, m_source.get(), index));
    const Rect box = FromMu(Mu(fz_bound_page, source.get()));
    Require(!box.IsEmpty(), "Page ", index + 1, " of the XPS document has no size");
    const Matrix flip{1, 0, 0, -1, 0, box.y2};
    PageRecorder recorder(target, box, m_resources, m_clusters, m_warnings);
    // MuPDF holds 16 bytes for each glyph of an element until it has been shown, and a character of the
    // markup is a glyph. A page may have as many as a PDF page.
    const Watchdog watchdog(Watchdog::Work::kInterpreting, CancelFlag::OfThread());
    const ContentWriter& content = recorder.Record(source.get(), flip);
    const Page page = Page::Create(target, box);
    content.PlaceOnPage(page.obj(), Placement::kReplace);
    CopyWebLinks(source.get(), page, flip);
    return page;
  }

  static XpsClusters CheckedClusters(ByteView file) {
    const std::vector<Bytes> parts = ReadXpsParts(file);
    // MuPDF reads each part whole and makes a tree of its markup, which together cost several times its
    // size: a package of kilobytes may unpack to a gigabyte.
    for (const Bytes& part : parts) WorkBudget::Spend(part.size() * kUnitsPerUnpackedByte);
    CheckXps(parts);
    return XpsClusters(parts);
  }

  Warnings& m_warnings;
  XpsClusters m_clusters;
  MuPtr<fz_document, fz_drop_document> m_source;
  XpsResources m_resources;
};

}  // namespace

PageSourcePtr OpenXps(ByteView file, Warnings& warnings) {
  return std::make_unique<XpsPages>(file, warnings);
}

}  // namespace corvex
