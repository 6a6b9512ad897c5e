// The engine's functions that MuPDF calls in place of its own: a library that calls past one of them, as a
// shared one does, or a hook whose handler is not installed, must fail here and not go unseen.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "base/flate.h"
#include "base/muhooks.h"
#include "graphics/bitmap.h"
#include "graphics/imagecodecs.h"
#include "pdf/pagetree.h"
#include "render/canvas.h"
#include "render/rasterizer.h"
#include "sdf/save.h"

namespace corvex {
namespace {

std::string Word(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// A page of 8 by 8 pixels and a generic region over it, whose arithmetic code is any bytes.
std::string Jbig2Segments() {
  const auto segment = [](uint32_t number, char type, const std::string& data) {
    return Word(number) + type + std::string{'\0', '\1'} + Word(data.size()) + data;
  };
  std::string code;
  for (int i = 0; i < 64; ++i) code += static_cast<char>(i * 37 % 251);
  const std::string adaptive{3, -1, -3, -1, 2, -2, -2, -2};
  return segment(0, 48, Word(8) + Word(8) + std::string(11, '\0')) +
         segment(1, 38, Word(8) + Word(8) + std::string(9, '\0') + '\0' + adaptive + code);
}

std::string Stream(const std::string& dict, const std::string& data) {
  return "<<" + dict + " /Length " + std::to_string(data.size()) + ">>stream\n" + data + "\nendstream";
}

// One page that paints in every way that MuPDF is hooked into: a layer, a tiling pattern, a shading in a spot
// colour, a colour space, a Type 3 glyph, a transparency group, a JPEG and a JBIG2 image, an image mask, a
// stroke and stroked text. The page and its resources lie in an object stream, found through a
// cross-reference stream.
std::string HookedPdf() {
  Bitmap picture(8, 8, Bitmap::Format::kRgb);
  const Bytes jpeg = CompressJpeg(picture, 90);
  std::string content =
      "/OC /L0 BDC 0 0 1 rg 0 0 10 10 re f EMC "
      "q /Pattern cs /P0 scn 0 0 60 20 re f Q q 0 20 m 60 20 l 30 30 l h W n /Sh0 sh Q "
      "/CS0 cs 1 sc 0 30 5 5 re f /CS1 cs 1 sc 5 30 5 5 re f BT /T3 10 Tf 40 40 Td (a) Tj ET /G0 Do "
      "q 20 0 0 20 0 40 cm /ImD Do Q q 20 0 0 20 20 40 cm /ImJ Do Q "
      "q 4 0 0 4 50 50 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \x10\xf0\xf0\x10 EI Q BT /V0 8 Tf 50 10 Td <0001> Tj "
      "ET q 8 0 0 8 40 0 cm BI /W 2 /H 2 /IM true ID \x40\x80 EI Q 0 0 m 10 10 l S BT 1 Tr /V0 8 Tf 50 20 Td "
      "<0001> Tj ET";
  // Inline images of a CCITT mask and of samples behind a predictor, whose decoders are opened, and a glyph
  // too large to be cached.
  const std::string predicted = std::string(Deflate(std::string{'\0', '\x80'}));
  content += " q 4 0 0 4 10 50 cm BI /W 1 /H 1 /CS /G /BPC 8 /F /Fl /DP << /Predictor 12 /Columns 1 >> ID " +
             predicted +
             " EI Q q 4 0 0 4 0 50 cm BI /W 8 /H 1 /IM true /F /CCF /DP << /K -1 /Columns 8 >> ID "
             "\xff\xff EI Q BT /V0 900 Tf 0 0 Td <0001> Tj ET";
  std::map<int, std::string> objects{
      {1, "<</Type /Catalog /Pages 2 0 R /OCProperties <</OCGs [9 0 R] /D <</OFF [9 0 R]>>>>>>"},
      {2, "<</Type /Pages /Kids [3 0 R] /Count 1>>"},
      {4, Stream("", content)},
      {6,
       Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 /Resources <<>>",
              "0 0 2 2 re f")},
      {7,
       "<</ShadingType 2 /ColorSpace [/Separation /Spot /DeviceRGB <</FunctionType 2 /Domain [0 1] /C0 [1 0 "
       "0] "
       "/C1 [0 0 1] /N 1>>] /Coords [0 0 60 0] /Function <</FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] "
       "/N 1>>>>"},
      {8, Stream("/Subtype /Image /Width 8 /Height 8 /BitsPerComponent 1 /ColorSpace /DeviceGray "
                 "/Filter /JBIG2Decode",
                 Jbig2Segments())},
      {9, "<</Type /OCG /Name (Layer)>>"},
      {10, Stream("/Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                  "/Filter /DCTDecode",
                  std::string(jpeg))},
      {11, Stream("/Subtype /Form /BBox [0 0 60 60] /Group <</S /Transparency /K true>> "
                  "/Resources <</ExtGState <</A <</ca 0.5>>>>>>",
                  "/A gs 1 0 0 rg 10 10 40 40 re f 0 1 0 rg 20 20 40 40 re f")},
      {12,
       "<</Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
       "/CharProcs <</a 13 0 R>> /Encoding <</Differences [97 /a]>> /FirstChar 97 /LastChar 97 "
       "/Widths [1000] /Resources <<>>>>"},
      {13, Stream("", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f")},
      // Vertical, with widths of its own.
      {15,
       "<</Type /Font /Subtype /Type0 /BaseFont /V /Encoding /Identity-V /DescendantFonts [<</Type /Font "
       "/Subtype /CIDFontType2 /BaseFont /V /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) "
       "/Supplement 0>> /W [1 [500]] /W2 [1 [-1000 250 880]] /FontDescriptor <</Type /FontDescriptor "
       "/FontName "
       "/V /Flags 4 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /StemV 80>>>>] "
       "/ToUnicode 16 0 R>>"},
      // Its text as one-to-one and one-to-many mappings.
      {16, Stream("",
                  "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <0000> "
                  "<ffff> endcodespacerange 1 beginbfchar <0001> <00410042> endbfchar 1 beginbfrange <0002> "
                  "<0003> <0043> endbfrange endcmap CMapName currentdict /CMap defineresource pop end end")},
  };
  // The page's private data holds an element of each kind, which MuPDF pushes onto an array in its own way.
  const std::string page =
      "<</Type /Page /Parent 2 0 R /MediaBox [0 0 60 60] /Resources 5 0 R /Contents 4 0 R "
      "/PieceInfo <</Hooks <</LastModified (D:2024) /Private [true null /N 1.5 (s) 1 0 R]>>>>>>";
  const std::string resources =
      "<</Pattern <</P0 6 0 R>> /Shading <</Sh0 7 0 R>> /Properties <</L0 9 0 R>> /Font <</T3 12 0 R /V0 15 "
      "0 R>> "
      "/XObject <</ImJ 8 0 R /ImD 10 0 R /G0 11 0 R>> /ColorSpace <</CS0 [/Indexed /DeviceRGB 1 "
      "<ff000000ff00>] /CS1 [/Indexed /DeviceRGB 1 <0000ff00ff00>]>>>>";
  const std::string offsets = "3 0 5 " + std::to_string(page.size() + 1) + " ";
  objects[14] =
      Stream("/Type /ObjStm /N 2 /First " + std::to_string(offsets.size()), offsets + page + " " + resources);

  std::string file = "%PDF-1.7\n";
  std::string entries = std::string{'\0'} + Word(0) + std::string(2, '\xff');
  for (int number = 1; number <= 17; ++number) {
    if (number == 3 || number == 5) {
      entries += '\2' + Word(14) + std::string{'\0', static_cast<char>(number == 5)};
      continue;
    }
    entries += '\1' + Word(file.size()) + std::string(2, '\0');
    if (number == 17) break;
    file += std::to_string(number) + " 0 obj\n" + objects[number] + "\nendobj\n";
  }
  const size_t xref = file.size();
  file += "17 0 obj\n" + Stream("/Type /XRef /Size 18 /Root 1 0 R /W [1 4 2]", entries) + "\nendobj\n";
  return file + "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

TEST(MuHooks, AreEachReachedByWhatTheEngineDoes) {
  const std::string file = HookedPdf();
  const DocumentPtr doc = Document::Open(file);
  std::vector<uint8_t> pixels(60 * 60 * 4, 0xff);
  const Canvas canvas{pixels.data(), 60, 60, 60 * 4, PixelFormat::kBgra};
  for (const bool smooth : {true, false}) {
    Rasterizer rasterizer;
    rasterizer.paint.anti_aliasing = smooth;
    rasterizer.Draw(PagesOf(*doc).Get(1), canvas, {Matrix{1, 0, 0, -1, 0, 60}}, false);
  }
  doc->Catalog().Put("Lang", Name("en"));
  EXPECT_FALSE(SaveToBytes(*doc).empty());

  // Without its cross-reference table the file is read by MuPDF's repair.
  EXPECT_NO_THROW(Document::Open(file.substr(0, file.find("17 0 obj"))));
  const std::string jbig2_file = "\x97JB2\r\n\x1a\n\1" + Word(1) + Jbig2Segments();
  // As an image inside an XPS file comes to MuPDF.
  MuImage(Mu(fz_new_image_from_buffer, CopyToBuffer(jbig2_file).get()));

  std::istringstream hooks(MU_HOOKS);
  std::vector<std::string> missing;
  for (std::string hook; hooks >> hook;) {
    if (!MuHook::WasReached(hook)) missing.push_back(hook);
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace corvex
