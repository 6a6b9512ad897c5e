#pragma once

#include <map>

#include "base/color.h"
#include "content/pagecontent.h"
#include "content/paint.h"
#include "content/path.h"
#include "content/resources.h"

namespace corvex {

struct GlyphRun;
struct InlineImage;
struct TextLayout;
struct TextLine;

// An operand that is the name of a resource; the writer chooses the name.
struct ResourceName {
  // The key in a resource dictionary: "Font", "XObject", "ExtGState"…
  const char* category;
  Obj resource;
};

// Writes the operators of a content stream, and collects the resources that they use:
//
//   ContentWriter content(document);
//   content.SetFillColor({{1, 0, 0}}).SetOpacity(0.5).Fill(Path().AddEllipse(box));
//   Obj form = content.ToForm(box);
//
// Resources get their names only when the content is finished, so they never clash with those of its target,
// and the same content can be finished any number of times. Whatever is left open is closed then,
// and resources of other documents are imported.
class ContentWriter {
 public:
  using Self = ContentWriter;

  explicit ContentWriter(Document& document, Obj::Compression compression = Obj::Compression::kFlate);

  Document& document() const { return m_anchor.document(); }
  void Hold() const;
  bool empty() const { return m_content.empty(); }

  Self& Save() { return Op("q"); }
  Self& Restore() { return Op("Q"); }
  Self& Transform(const Matrix& matrix) { return matrix == Matrix{} ? *this : Op("cm", matrix); }

  // Gray, RGB or CMYK, by the number of components. A colour with any other number changes nothing.
  Self& SetFillColor(const Color& color) { return SetDeviceColor(color, "g", "rg", "k"); }
  Self& SetStrokeColor(const Color& color) { return SetDeviceColor(color, "G", "RG", "K"); }
  Self& SetLineWidth(double width) { return Op("w", width); }
  Self& SetLineCap(LineCap cap) { return Op("J", static_cast<int>(cap)); }
  Self& SetLineJoin(LineJoin join) { return Op("j", static_cast<int>(join)); }
  Self& SetMiterLimit(double limit) { return Op("M", limit); }
  Self& SetDash(const Dash& dash) { return Op("d", dash.lengths, dash.phase); }
  Self& SetOpacity(double opacity) { return SetOpacity(opacity, opacity); }
  Self& SetOpacity(double fill, double stroke) { return SetExtGState({{"ca", fill}, {"CA", stroke}}); }
  Self& SetBlendMode(BlendMode mode) { return SetExtGState({{"BM", kBlendModeEntry.Write(mode)}}); }
  Self& SetExtGState(const Dict& entries);

  // An empty path paints nothing, and clips everything away.
  Self& Fill(const Path& path, FillRule rule = FillRule::kNonZero) { return Paint(path, true, false, rule); }
  Self& Stroke(const Path& path) { return Paint(path, false, true); }
  Self& Paint(const Path& path, bool fill, bool stroke, FillRule rule = FillRule::kNonZero);
  Self& Clip(const Path& path, FillRule rule = FillRule::kNonZero);
  // The two halves of Paint, between which W or W* may stand.
  Self& AddPath(const Path& path);
  Self& EndPath(bool fill, bool stroke, FillRule rule = FillRule::kNonZero);

  Self& BeginText() { return Op("BT"); }
  Self& EndText() { return Op("ET"); }
  Self& SetFont(const Obj& font, double size) { return Op("Tf", ResourceName{"Font", font}, size); }
  Self& SetTextRenderMode(TextRenderMode mode) { return Op("Tr", static_cast<int>(mode)); }
  Self& SetTextMatrix(const Matrix& matrix) { return Op("Tm", matrix); }
  // From the start of the current line.
  Self& MoveText(Point offset) { return Op("Td", offset); }
  // `codes` are in the font's encoding.
  Self& ShowText(ByteView codes) { return Op("Tj", String(codes)); }
  // Codes, after moving back by `adjustment` thousandths of the font size (9.4.3).
  struct TextPiece {
    double adjustment = 0;
    Bytes codes;
  };
  Self& ShowText(std::span<const TextPiece> pieces);
  // What graphics/textlayout.h laid out, with its origin placed by `matrix`. A run needs an open text object;
  // a line and a layout make their own.
  Self& ShowRun(const GlyphRun& run, const Matrix& matrix = {});
  Self& DrawText(const TextLine& line, const Matrix& matrix = {});
  Self& DrawText(const TextLayout& layout, const Matrix& matrix = {});

  // A form, or an image in the unit square.
  Self& DrawXObject(const Obj& xobject) { return Op("Do", ResourceName{"XObject", xobject}); }
  Self& DrawXObject(const Obj& xobject, const Matrix& matrix);
  Self& DrawImage(const Obj& image, const Rect& box) {
    return DrawXObject(image, Matrix::Mapping({0, 0, 1, 1}, box));
  }
  Self& DrawInlineImage(const InlineImage& image);
  Self& DrawShading(const Obj& shading) { return Op("sh", ResourceName{"Shading", shading}); }

  // `properties` is a dictionary, such as a layer for the tag "OC", or is missing.
  Self& BeginMarkedContent(std::string_view tag, const Obj& properties = {}) {
    return Mark(tag, properties, "BMC", "BDC");
  }
  Self& BeginMarkedContent(std::string_view tag, const Dict& properties);
  Self& EndMarkedContent() { return Op("EMC"); }
  Self& MarkPoint(std::string_view tag, const Obj& properties = {}) {
    return Mark(tag, properties, "MP", "DP");
  }

  // Any operator: Op("Tc", 0.5). Points, matrices and colours give their numbers, a vector gives an array.
  template <class... Operands>
  Self& Op(std::string_view name, const Operands&... operands) {
    ((Put(operands), m_content += ' '), ...);
    m_content.append(name) += '\n';
    return *this;
  }
  // Content as it stands. It may use the names of the target's resources, which are therefore all kept.
  Self& Raw(ByteView content);
  // Puts these resources into the finished ones under their own names, where those are free.
  Self& IncludeResources(const Obj& resources);

  // A new form XObject. `entries` go into its dictionary: /Matrix, /Group…
  Obj ToForm(const Rect& box, const Dict& entries = {}) const;
  // A new stream with /Resources and `entries`, as for a tiling pattern.
  Obj ToStream(const Dict& entries = {}) const;
  // Replaces the data and the resources of a form, a pattern or the like.
  void ReplaceStream(const Obj& stream) const;
  // The content is in the default user space of the page, whose dictionary is `page`. Returns the new stream.
  Obj PlaceOnPage(const Obj& page, Placement placement) const;

 private:
  struct Use {
    size_t position;
    size_t resource;
  };

  void Put(double number) { m_content += FormatNumber(number); }
  void Put(Point point);
  void Put(const Matrix& matrix);
  void Put(const Color& color);
  void Put(const std::vector<double>& numbers);
  void Put(const Name& name);
  void Put(const String& string);
  void Put(const Obj& direct) { m_content += direct.Serialize(); }
  void Put(const ResourceName& name);

  Self& SetDeviceColor(const Color& color, const char* gray, const char* rgb, const char* cmyk);
  Self& Mark(std::string_view tag, const Obj& properties, const char* plain, const char* with_properties);
  // What is kept of the resources of a target whose content is replaced.
  Obj ResourcesToKeep(const Obj& old) const;
  // Enters the resources into `resources`, and returns the content with their names.
  Bytes Finish(const Obj& resources) const;

  // Keeps the document's memory.
  Obj m_anchor;
  Obj::Compression m_compression;
  Bytes m_content;
  std::vector<ResourceName> m_resources;
  std::map<std::string, size_t> m_resourceIndex;
  std::vector<Use> m_uses;
  std::vector<Obj> m_included;
  DocumentSet m_sources;
  bool m_hasRawContent = false;
};

}  // namespace corvex
