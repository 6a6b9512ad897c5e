/*
 * Collects a content stream as text, with the resource names left out until the end. Op appends
 * its operands and then the operator; a ResourceName operand adds no text, but records its
 * position in m_uses and its resource in m_resources. Finish enters the resources into a
 * dictionary, which settles their names, and splices these in at the recorded positions. ToStream,
 * ReplaceStream and PlaceOnPage differ in where the result goes and in which old resources stay.
 */
#include "content/contentwriter.h"

#include "content/inlineimage.h"
#include "graphics/textlayout.h"
#include "sdf/document.h"

namespace corvex {
namespace {

void AppendHex(Bytes& content, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  content += kDigits[byte >> 4];
  content += kDigits[byte & 15];
}

void AppendName(Bytes& content, std::string_view name) {
  content += '/';
  for (const unsigned char byte : name) {
    // Delimiters, white space, # and bytes outside printable ASCII are written as # and two hex
    // digits, so "A B" becomes /A#20B. Left as they are, they would end the name early or be
    // misread.
    if (byte > ' ' && byte <= '~' && std::string_view("()<>[]{}/%#").find(byte) == name.npos) {
      content += byte;
    } else {
      AppendHex(content += '#', byte);
    }
  }
}

}  // namespace

ContentWriter::ContentWriter(Document& document, Obj::Compression compression)
    : m_anchor(document.NewDirect(Dict{})), m_compression(compression) {}

void ContentWriter::Hold() const {
  m_anchor.Hold();
  m_sources.Hold();
}

void ContentWriter::Put(Point point) {
  Put(point.x);
  m_content += ' ';
  Put(point.y);
}

void ContentWriter::Put(const Matrix& m) {
  m_content += Concat(m.a, ' ', m.b, ' ', m.c, ' ', m.d, ' ', m.h, ' ', m.v);
}

void ContentWriter::Put(const Color& color) {
  for (size_t i = 0; i < color.components.size(); ++i) m_content += Concat(i > 0 ? " " : "", color[i]);
}

void ContentWriter::Put(const std::vector<double>& numbers) {
  m_content += '[';
  // Borrows the spacing of the colour overload: {3, 2} becomes [3 2]. An empty vector gives [],
  // which as a dash means a solid line.
  Put(Color{numbers});
  m_content += ']';
}

void ContentWriter::Put(const Name& name) {
  AppendName(m_content, name.text);
}

void ContentWriter::Put(const String& string) {
  // One unprintable byte turns the whole string to hex: the bytes 00 41 give <0041>, while a(b
  // gives (a\(b). Bytes above 127 fail the test whether char is signed or not.
  const bool printable =
      std::ranges::all_of(string.bytes, [](char byte) { return byte >= ' ' && byte <= '~'; });
  m_content += printable ? '(' : '<';
  for (const char byte : string.bytes) {
    if (!printable) {
      AppendHex(m_content, byte);
      continue;
    }
    if (byte == '(' || byte == ')' || byte == '\\') m_content += '\\';
    m_content += byte;
  }
  m_content += printable ? ')' : '>';
}

void ContentWriter::Put(const ResourceName& name) {
  Require(name.resource, "A resource of the kind ", name.category, " is missing");
  // The first use of a resource takes the next index and later uses find it again, so a font set
  // twice gets one entry and one name. The category is part of the key because names are entered
  // by category.
  const auto [entry, added] =
      m_resourceIndex.try_emplace(name.category + ResourceKey(name.resource), m_resources.size());
  // A direct resource is cloned, so that what is entered at the end is the resource as it stands
  // now.
  if (added)
    m_resources.push_back(
        {name.category, name.resource.IsIndirect() ? name.resource : name.resource.Clone()});
  m_sources.Add(name.resource);
  // Only the place is noted. Op adds the space that will follow the name.
  m_uses.push_back({m_content.size(), entry->second});
}

ContentWriter& ContentWriter::SetDeviceColor(const Color& color, const char* gray, const char* rgb,
                                             const char* cmyk) {
  const size_t count = color.components.size();
  return count == 1 ? Op(gray, color) : count == 3 ? Op(rgb, color) : count == 4 ? Op(cmyk, color) : *this;
}

ContentWriter& ContentWriter::SetExtGState(const Dict& entries) {
  return Op("gs", ResourceName{"ExtGState", document().NewDirect(entries)});
}

ContentWriter& ContentWriter::Paint(const Path& path, bool fill, bool stroke, FillRule rule) {
  return path.empty() || !(fill || stroke) ? *this : AddPath(path).EndPath(fill, stroke, rule);
}

ContentWriter& ContentWriter::Clip(const Path& path, FillRule rule) {
  // W needs a path before it, so an empty one is replaced rather than skipped; skipping it would
  // leave everything visible. The n ends the path without painting it.
  return AddPath(path.empty() ? Path::Of({}) : path).Op(rule == FillRule::kNonZero ? "W n" : "W* n");
}

ContentWriter& ContentWriter::AddPath(const Path& path) {
  path.ForEach([this](Segment segment, const Point* p) {
    switch (segment) {
      case Segment::kMove: Op("m", p[0]); break;
      case Segment::kLine: Op("l", p[0]); break;
      case Segment::kCurve: Op("c", p[0], p[1], p[2]); break;
      case Segment::kClose: Op("h"); break;
      // The operator re takes a corner and then a width and height, so p[1] is a size and not a
      // second corner.
      case Segment::kRect: Op("re", p[0], p[1]); break;
    }
  });
  return *this;
}

ContentWriter& ContentWriter::EndPath(bool fill, bool stroke, FillRule rule) {
  // With neither fill nor stroke, n still has to end the path, and lets a W before it take effect.
  if (!fill) return Op(stroke ? "S" : "n");
  return rule == FillRule::kNonZero ? Op(stroke ? "B" : "f") : Op(stroke ? "B*" : "f*");
}

ContentWriter& ContentWriter::ShowText(std::span<const TextPiece> pieces) {
  // A single piece without adjustment needs no array, so the shorter Tj serves. Otherwise "A" and
  // then "V" moved back by 120 give [(A)120(V)] TJ; the parentheses separate the operands without
  // spaces.
  if (pieces.size() == 1 && pieces[0].adjustment == 0) return ShowText(pieces[0].codes);
  m_content += '[';
  for (const TextPiece& piece : pieces) {
    if (piece.adjustment != 0) Put(piece.adjustment);
    Put(String(piece.codes));
  }
  return Op("] TJ");
}

ContentWriter& ContentWriter::ShowRun(const GlyphRun& run, const Matrix& matrix) {
  // The translation is applied first, so the run's origin is in the coordinates of the layout and
  // the matrix then places the whole.
  SetFont(run.font.obj(), run.size).SetTextMatrix(Matrix::Translation(run.origin.x, run.origin.y) * matrix);
  std::vector<TextPiece> pieces;
  // Pieces gather until an operator has to stand between them, so that neighbours share one TJ.
  // Whatever writes such an operator must flush first, or the pending codes would come after it.
  const auto flush = [&]() -> ContentWriter& {
    return pieces.empty() ? *this : ShowText(std::exchange(pieces, {}));
  };
  for (const auto& [adjustment, codes, rise, spelling] : run.pieces) {
    // The span opens before the piece that carries the spelling and closes after the piece marked
    // as its end, so it can cover several pieces.
    if (!spelling.text.empty()) flush().BeginMarkedContent("Span", Dict{{"ActualText", Text(spelling.text)}});
    // The rise is in thousandths of the font size: 300 at size 10 gives 3 Ts. It is set back to 0
    // right after the piece, since Ts would otherwise stay in force for later text.
    if (rise != 0) flush().Op("Ts", rise * run.size / 1000);
    pieces.push_back({adjustment, codes});
    if (rise != 0) flush().Op("Ts", 0);
    if (spelling.ends) flush().EndMarkedContent();
  }
  return flush();
}

ContentWriter& ContentWriter::DrawText(const TextLine& line, const Matrix& matrix) {
  if (line.runs.empty()) return *this;
  BeginText();
  for (const GlyphRun& run : line.runs) ShowRun(run, matrix);
  return EndText();
}

ContentWriter& ContentWriter::DrawText(const TextLayout& layout, const Matrix& matrix) {
  for (const TextLine& line : layout.lines) DrawText(line, matrix);
  return *this;
}

ContentWriter& ContentWriter::DrawInlineImage(const InlineImage& image) {
  Op("BI");
  for (const auto& [key, value] : image.dictionary.Entries()) {
    // Only a name can stand for a colour space here, so an array or stream goes into the resources
    // and its name is written. The empty operator leaves just the key and the value on the line.
    if (key == "ColorSpace" && !value.IsName()) {
      Op("", Name("CS"), ResourceName{"ColorSpace", value});
    } else if (value) {
      Op("", Name(AbbreviatedKey(key)), value);
    }
  }
  // Exactly one white-space byte parts ID from the data; more would be read as image data. The
  // whole goes in as the operator, so the bytes are not escaped.
  return Op(Concat("ID ", image.data, "\nEI"));
}

ContentWriter& ContentWriter::DrawXObject(const Obj& xobject, const Matrix& matrix) {
  return Save().Transform(matrix).DrawXObject(xobject).Restore();
}

ContentWriter& ContentWriter::BeginMarkedContent(std::string_view tag, const Dict& properties) {
  return BeginMarkedContent(tag, document().NewDirect(properties));
}

ContentWriter& ContentWriter::Mark(std::string_view tag, const Obj& properties, const char* plain,
                                   const char* with_properties) {
  if (!properties.HasKeys()) return Op(plain, Name(tag));
  // A layer must be named through the Properties resources, and a dictionary that refers to other
  // objects cannot stand in a content stream, which has no indirect references.
  if (tag != "OC" && IsSelfContained(properties)) return Op(with_properties, Name(tag), properties);
  return Op(with_properties, Name(tag), ResourceName{"Properties", properties});
}

ContentWriter& ContentWriter::Raw(ByteView content) {
  m_hasRawContent = true;
  return Op(content);
}

ContentWriter& ContentWriter::IncludeResources(const Obj& resources) {
  if (resources.HasKeys()) m_included.push_back(ImportResource(document(), resources));
  return *this;
}

Obj ContentWriter::ResourcesToKeep(const Obj& old) const {
  // Finish chooses the names that the writer's own operators use, so old resources can go. Default
  // colour spaces stay, because they change what g, rg and k mean without being named in the
  // content.
  return m_hasRawContent ? CopyOfResources(document(), old) : DefaultColorSpacesOf(document(), old);
}

Bytes ContentWriter::Finish(const Obj& resources) const {
  ResourceNamer namer(resources);
  // Included resources go in before new names are chosen, so that they can keep their own and the
  // new ones avoid them.
  for (const Obj& included : m_included) namer.Include(included);
  std::vector<std::string> names;
  for (const auto& [category, resource] : m_resources)
    names.push_back(namer.Enter(category, ImportResource(document(), resource)));

  Bytes content;
  size_t copied = 0;
  // Positions only rise, because m_content only grows, so one pass copies everything once. After
  // BT and a newline, a font is recorded at position 3: three bytes are copied, the name follows,
  // and copying goes on from byte 3.
  for (const auto [position, resource] : m_uses) {
    content.append(m_content, copied, position - copied);
    AppendName(content, names[resource]);
    copied = position;
  }
  return Balanced(std::move(content.append(m_content, copied)));
}

Obj ContentWriter::ToStream(const Dict& entries) const {
  // Starts empty; Finish fills it while naming, so it is attached to the stream only afterwards.
  const Obj resources = document().NewDirect(Dict{});
  Obj stream = document().NewStream(Finish(resources), entries, m_compression);
  stream.Put("Resources", resources);
  return stream;
}

Obj ContentWriter::ToForm(const Rect& box, const Dict& entries) const {
  Dict form{{"Type", Name("XObject")}, {"Subtype", Name("Form")}, {"BBox", box}};
  form.entries.insert(form.entries.end(), entries.entries.begin(), entries.entries.end());
  return ToStream(form);
}

void ContentWriter::ReplaceStream(const Obj& stream) const {
  // Read before the stream's entry is overwritten below.
  const Obj resources = ResourcesToKeep(stream["Resources"]);
  stream.SetStreamData(Finish(resources), m_compression);
  stream.Put("Resources", resources);
}

Obj ContentWriter::PlaceOnPage(const Obj& page, Placement placement) const {
  Require(&page.document() == &document(), "The page belongs to another document");
  // Adding nothing leaves the page untouched. Replacing with nothing goes on, since it has to
  // clear the old content.
  if (empty() && placement != Placement::kReplace) return {};
  // The resources may belong to a parent node that other pages share. The page gets its own
  // dictionary, so they are not affected. When content is added, the old content stays and needs
  // all its names.
  const Obj old = page.Inherited("Resources");
  const Obj resources =
      placement == Placement::kReplace ? ResourcesToKeep(old) : CopyOfResources(document(), old);
  Obj stream = PlaceContent(Page(page), Finish(resources), placement, m_compression);
  page.Put("Resources", resources);
  return stream;
}

}  // namespace corvex
