/*
 * Builds the objects that embed a font program: the descriptor, the CIDFont, its widths and the
 * program's stream. ReserveProgram comes first and puts an empty stream under the key that suits
 * the format; WriteProgram later finds that stream through the font and fills it. A Type 1 program
 * is split into its three parts and written whole, while other formats go through Extract, which
 * receives the glyphs to keep. A font cut down to some glyphs is then renamed with a tag.
 */
#include "graphics/fontdescriptor.h"

#include "base/error.h"
#include "sdf/document.h"

namespace corvex {
namespace {

using Format = FontProgram::Format;

// The clear text, the encrypted part and the trailer of a Type 1 program.
using Type1Parts = std::array<Bytes, 3>;

// A PFB file is segments, each after 0x80, its kind (1 text, 2 binary, 3 the end) and a 32-bit length.
Type1Parts SplitSegmented(ByteView file) {
  Type1Parts parts;
  while (file.size() >= 6 && file[0] == '\x80' && file[1] != 3) {
    size_t length = 0;
    // The length has its lowest byte first, so it is read backwards: 00 10 00 00 is 4096.
    for (int i = 5; i >= 2; --i) length = length << 8 | static_cast<uint8_t>(file[i]);
    // In a file cut short, substr returns what is left, and the step below uses that real size.
    const ByteView segment = file.substr(6, length);
    // Text before any binary segment is the clear part, text after one is the trailer. Several
    // segments of one part are joined.
    parts[file[1] == 2 ? 1 : parts[1].empty() ? 0 : 2] += segment;
    file.remove_prefix(6 + segment.size());
  }
  return parts;
}

Type1Parts SplitPlain(ByteView file) {
  constexpr ByteView kSpace = " \t\r\n";
  const size_t eexec = file.find("currentfile eexec");
  // A missing keyword and a keyword with nothing after it both end as npos, so the one check below
  // covers them. The 5 is the length of "eexec".
  const size_t begin =
      eexec == file.npos ? eexec : file.find_first_not_of(kSpace, file.find("eexec", eexec) + 5);
  Require(begin != file.npos, "The Type 1 font has no encrypted part");
  // The trailer starts at the first run of 32 zeros. Without one the encrypted part reaches to the
  // end and the trailer is empty.
  const size_t zeros = file.find(Bytes(32, '0'), begin);
  const size_t end = std::min(zeros, file.size());
  Type1Parts parts{Bytes(file.substr(0, begin)), Bytes(file.substr(begin, end - begin)),
                   Bytes(file.substr(end))};
  // Nothing but hex digits and space means the part is in hexadecimal. Space goes first so that it
  // cannot split a pair: "4F 2A" becomes the two bytes 4F and 2A. A single digit left at the end
  // is dropped.
  if (parts[1].find_first_not_of("0123456789abcdefABCDEF \t\r\n") == Bytes::npos) {
    std::erase_if(parts[1], [&](char c) { return kSpace.find(c) != kSpace.npos; });
    Bytes binary;
    for (size_t i = 0; i + 1 < parts[1].size(); i += 2)
      binary += std::stoi(parts[1].substr(i, 2), nullptr, 16);
    parts[1] = std::move(binary);
  }
  return parts;
}

void WriteType1(const Obj& stream, ByteView file) {
  const Type1Parts parts = file.starts_with('\x80') ? SplitSegmented(file) : SplitPlain(file);
  stream.SetStreamData(parts[0] + parts[1] + parts[2]);
  // A reader divides the stream by /Length1 to /Length3, so they are the sizes of the parts as
  // written, after any conversion to binary.
  for (size_t i = 0; i < parts.size(); ++i) stream.Put(Concat("Length", i + 1), parts[i].size());
}

// Six capitals that differ between subsets (9.6.4).
std::string SubsetTag(const std::set<uint32_t>& glyphs, int object_number) {
  // Starting from the object number lets two fonts with the same glyphs differ, while the same set
  // in the same font gives the same tag again.
  uint64_t hash = object_number;
  for (const uint32_t glyph : glyphs) hash = (hash ^ glyph) * 0x100000001B3 + 1;
  std::string tag;
  // Takes base-26 digits, lowest first. A hash that runs out goes on giving A, so there are always
  // six letters: 27 would give BBAAAA.
  for (hash *= 0x9E3779B97F4A7C15; tag.size() < 6; hash /= 26) tag += 'A' + hash % 26;
  return tag;
}

}  // namespace

Obj NewFontDescriptor(Document& document, const FontProgram& program, bool symbolic) {
  const FontProgram::Description& d = program.description();
  // Each bool times its flag is the flag or 0: a symbolic font with serifs gets 4 | 2 = 6. Exactly
  // one of the symbolic and nonsymbolic flags is set.
  const int flags = (symbolic ? Font::kSymbolic : Font::kNonsymbolic) | d.fixed_pitch * Font::kFixedPitch |
                    d.serif * Font::kSerif | d.italic * Font::kItalic;
  return document.NewIndirect(Dict{{"Type", Name("FontDescriptor")},
                                   {"FontName", Name(d.postscript_name)},
                                   {"FontFamily", String(d.family)},
                                   {"FontWeight", d.bold ? 700 : 400},
                                   {"Flags", flags},
                                   {"FontBBox", d.bbox},
                                   {"ItalicAngle", d.italic_angle},
                                   {"Ascent", d.ascent},
                                   {"Descent", d.descent},
                                   {"CapHeight", d.cap_height},
                                   {"StemV", d.bold ? 140 : 80}});
}

Obj NewCidFont(Document& document, const FontProgram& program) {
  const bool is_truetype = program.description().format == Format::kTrueType;
  const Obj font = document.NewIndirect(Dict{
      {"Type", Name("Font")},
      {"Subtype", Name(is_truetype ? "CIDFontType2" : "CIDFontType0")},
      {"BaseFont", Name(program.description().postscript_name)},
      {"CIDSystemInfo",
       Dict{{"Registry", String("Adobe")}, {"Ordering", String("Identity")}, {"Supplement", 0}}},
      {"FontDescriptor", NewFontDescriptor(document, program, true)},
      {"DW", program.Advance(0)},
  });
  // With the Identity map a CID is the glyph index itself. The key belongs to CIDFontType2 alone.
  if (is_truetype) font.Put("CIDToGIDMap", Name("Identity"));
  return font;
}

Array CidWidths(const std::map<uint32_t, double>& widths) {
  Array array;
  for (auto next = widths.begin(); next != widths.end();) {
    const uint32_t first = next->first;
    std::vector<double> run;
    // Collects neighbouring CIDs into one list, relying on the order of the map: widths of 500 for
    // 3, 600 for 4 and 250 for 9 give [3 [500 600] 9 [250]].
    for (; next != widths.end() && next->first == first + run.size(); ++next) run.push_back(next->second);
    array.items.insert(array.items.end(), {first, run});
  }
  return array;
}

void ReserveProgram(const Font& font, const FontProgram& program) {
  const Obj descriptor = font.Descriptor();
  // ProgramStream returns the first of these streams it finds, so an old /FontFile would hide a
  // new /FontFile3. The two sets would still list the glyphs of the old program.
  for (const char* key : {"FontFile", "FontFile2", "FontFile3", "CIDSet", "CharSet"}) descriptor.Erase(key);
  const Format format = program.description().format;
  const Obj stream = font.document().NewStream({}, {}, Obj::Compression::kNone);
  if (format == Format::kType1 || format == Format::kTrueType) {
    descriptor.Put(format == Format::kType1 ? "FontFile" : "FontFile2", stream);
  } else {
    descriptor.Put("FontFile3", stream).Put("Subtype", Name(font.IsSimple() ? "Type1C" : "CIDFontType0C"));
  }
}

void WriteProgram(const Font& font, const FontProgram& program, const std::set<uint32_t>* glyphs) {
  const Obj stream = font.ProgramStream();
  // A font for which no stream was reserved is not embedded, and nothing is written.
  if (!stream) return;
  // Type 1 leaves here, so it keeps all its glyphs and its untagged name even when a set is given.
  if (program.description().format == Format::kType1) return WriteType1(stream, program.file());
  const Bytes data = program.Extract(glyphs);
  stream.SetStreamData(data);
  if (program.description().format == Format::kTrueType) stream.Put("Length1", data.size());
  if (glyphs) NameSubset(font, *glyphs);
}

void NameSubset(const Font& font, const std::set<uint32_t>& glyphs) {
  // PlainName removes the tag of an earlier save, so tags do not pile up. The same name has to go
  // into the font, its CIDFont and the descriptor.
  const Name name(Concat(SubsetTag(glyphs, font.ProgramStream().number()), '+', font.PlainName()));
  font.obj().Put("BaseFont", name);
  if (font.Descendant()) font.Descendant().Put("BaseFont", name);
  font.Descriptor().Put("FontName", name);
}

}  // namespace corvex
