/*
 * Tells the format of an input by its first bytes and inner structure, and falls back on its name
 * where those don't settle it. The constructor runs Recognize, which tries fixed signatures first,
 * then text, then images, and hands packages, compound files and texts to a function of their own.
 * For office documents these also store the filter to import them with. DecodeText turns bytes of
 * several encodings into UTF-8, both for this check and for readers of text formats.
 */
#include "convert/import/inputfile.h"

#include <algorithm>

#include "base/error.h"
#include "base/files.h"
#include "base/zip.h"
#include "graphics/imagefile.h"
#include "text/unicode.h"

namespace corvex {
namespace {

using namespace std::string_view_literals;
using Format = InputFormat;

// How much of a text is looked at to tell what it is.
constexpr size_t kHeadBytes = 8192;

// The tables are searched from the top and the first match wins, so "xl/workbook.bin" has to stand
// before "xl/".
struct OfficeMark {
  std::string_view mark, filter;
};

// The first name of a part, or else the start of the media type, that a package has.
constexpr OfficeMark kPackages[] = {
    {"word/", "MS Word 2007 XML"},
    {"xl/workbook.bin", "Calc MS Excel 2007 Binary"},
    {"xl/", "Calc MS Excel 2007 XML"},
    {"ppt/", "Impress MS PowerPoint 2007 XML"},
    {"visio/", "Visio Document"},
    {"application/vnd.oasis.opendocument.text", "writer8"},
    {"application/vnd.oasis.opendocument.spreadsheet", "calc8"},
    {"application/vnd.oasis.opendocument.presentation", "impress8"},
    {"application/vnd.oasis.opendocument.graphics", "draw8"},
};
// The main streams of compound files.
constexpr OfficeMark kStreams[] = {
    {"WordDocument", "MS Word 97"},
    {"PowerPoint Document", "MS PowerPoint 97"},
    {"Workbook", "MS Excel 97"},
    {"VisioDocument", "Visio Document"},
    {"EncryptedPackage", "MS Word 2007 XML"},
};
// The closing quote is part of each mark, so that a longer media type that merely starts the same
// doesn't match.
constexpr OfficeMark kFlatDocuments[] = {
    {"opendocument.text\"", "OpenDocument Text Flat XML"},
    {"opendocument.spreadsheet\"", "OpenDocument Spreadsheet Flat XML"},
    {"opendocument.presentation\"", "OpenDocument Presentation Flat XML"},
    {"opendocument.graphics\"", "OpenDocument Drawing Flat XML"},
};

// A text under one of these names is a damaged file, and not one to print.
constexpr std::string_view kOtherEndings[] = {
    ".pdf", ".doc", ".docx", ".xls", ".xlsx", ".ppt", ".pptx", ".odt",  ".ods", ".odp",
    ".rtf", ".xps", ".oxps", ".svg", ".emf",  ".wmf", ".png",  ".jpeg", ".jpg", ".gif",
    ".bmp", ".tif", ".tiff", ".jp2", ".dcm",  ".dxf", ".dwg",  ".dgn",  ".zip"};

bool Has(std::string_view text, std::string_view part) {
  return text.find(part) != text.npos;
}

bool HasAt(ByteView file, size_t offset, ByteView part) {
  // The size comes first because substr throws for an offset past the end.
  return file.size() >= offset && file.substr(offset).starts_with(part);
}

Format AsOffice(InputFile& input, std::string_view filter) {
  input.office_filter = filter;
  return Format::kOffice;
}

Format RecognizePackage(InputFile& input) {
  std::vector<std::string> marks;
  try {
    // The entry "mimetype" counts by its content, all others by their names in lower case.
    for (const ZipEntry& entry : ReadZip(input.bytes))
      marks.push_back(entry.name == "mimetype" ? entry.data : ToLower(entry.name));
  } catch (const Error&) {
    // A damaged archive is merely unknown here, so the error doesn't reach the caller.
    return Format::kUnknown;
  }
  for (const OfficeMark& known : kPackages) {
    if (std::ranges::any_of(marks, [&](const std::string& mark) { return mark.starts_with(known.mark); }))
      return AsOffice(input, known.filter);
  }
  const auto is_xps = [](const std::string& mark) { return Has(mark, ".fdseq") || Has(mark, ".fpage"); };
  return std::ranges::any_of(marks, is_xps) ? Format::kXps : Format::kUnknown;
}

// A directory entry starts with its name in UTF-16, at a multiple of 128 bytes. Those of embedded documents
// come after the file's own.
Format RecognizeCompoundFile(InputFile& input) {
  constexpr size_t kEntryBytes = 128, kNameUnits = 32;
  const ByteView file = input.bytes;
  // Tries every multiple of 128 from the start of the file instead of following its directory. The
  // condition keeps all reads of an entry inside the file.
  for (size_t entry = 0; entry + kEntryBytes <= file.size(); entry += kEntryBytes) {
    std::string name;
    // Takes the low byte of each unit and stops at the first that is zero, which is enough for the
    // plain ASCII names sought.
    for (size_t unit = 0; unit < kNameUnits && file[entry + 2 * unit]; ++unit) name += file[entry + 2 * unit];
    if (name == "Dgn~H") return Format::kClosedCad;
    for (const auto& [mark, filter] : kStreams) {
      if (name == mark) return AsOffice(input, filter);
    }
  }
  return Format::kUnknown;
}

// Past the declaration, the comments and the document type.
std::string_view RootTag(std::string_view xml) {
  for (size_t at = 0; xml.starts_with('<') && (at = xml.find('<', at)) != xml.npos; ++at) {
    if (HasAt(xml, at, "<!--")) {
      // Jumps to the end of the comment, so that tags inside it don't count. An unclosed one leads
      // to the last character, and the search ends there.
      at = std::min(xml.find("-->", at), xml.size() - 1);
    } else if (!HasAt(xml, at, "<?") && !HasAt(xml, at, "<!")) {
      return xml.substr(at + 1, xml.find_first_of(" \t\r\n/>", at) - at - 1);
    }
  }
  return {};
}

Format RecognizeText(InputFile& input, std::string_view name) {
  // In lower case, which is why the marks compared with it are too.
  const std::string decoded = ToLower(DecodeText(ByteView(input.bytes).substr(0, kHeadBytes)));
  const std::string_view head = Trimmed(decoded), root = RootTag(head);
  // Comes before any look at the content, so a .txt file that holds HTML is still printed as text.
  if (name.ends_with(".txt")) return Format::kText;
  if (root == "svg" || root.ends_with(":svg") || (head.starts_with('<') && name.ends_with(".svg")))
    return Format::kSvg;
  if (root == "html" || head.starts_with("<!doctype html") || name.ends_with(".html") ||
      name.ends_with(".htm"))
    return Format::kHtml;
  for (const auto& [mark, filter] : kFlatDocuments) {
    if (root == "office:document" && Has(head, mark)) return AsOffice(input, filter);
  }
  const std::string_view first_line = Trimmed(head.substr(0, head.find('\n')));
  // A DXF file opens with code 0 or with a comment, code 999, and has SECTION on a line of its
  // own.
  if ((first_line == "0" || first_line == "999") && Has(head, "\nsection")) return Format::kDxf;
  // Separated by commas, quoted by double quotes, in UTF-8.
  if (name.ends_with(".csv")) return AsOffice(input, "Text - txt - csv (StarCalc):44,34,76");
  const bool is_misnamed = std::ranges::any_of(kOtherEndings, [&](auto end) { return name.ends_with(end); });
  // Unknown isn't final: Recognize then goes on to images and the remaining checks.
  return is_misnamed || input.bytes.empty() ? Format::kUnknown : Format::kText;
}

Format Recognize(InputFile& input, std::string_view name) {
  const ByteView file = input.bytes;
  if (file.starts_with("%PDF-")) return Format::kPdf;
  if (file.starts_with("PK\3\4")) return RecognizePackage(input);
  if (file.starts_with("\xD0\xCF\x11\xE0")) return RecognizeCompoundFile(input);
  if (file.starts_with("{\\rtf")) return AsOffice(input, "Rich Text Format");
  if (HasAt(file, 128, "DICM")) return Format::kDicom;
  // The suffix makes the zeros part of the string, which would otherwise end at the first of them.
  if ((file.starts_with("\1\0\0\0"sv) && HasAt(file, 40, " EMF")) || file.starts_with("\xD7\xCD\xC6\x9A"))
    return Format::kMetafile;
  // Some image formats start with two ordinary letters, as a text may.
  const bool is_text = IsPlainText(file);
  // Pictures with these endings may consist of readable digits alone, and would pass for text.
  if (is_text && !name.ends_with(".pbm") && !name.ends_with(".pgm") && !name.ends_with(".ppm")) {
    if (const Format format = RecognizeText(input, name); format != Format::kUnknown) return format;
  }
  if (RecognizeImageFile(file) != ImageFileType::kUnknown) return Format::kImage;
  // Finds a PDF with other bytes in front. If those are text, a name in .pdf is what gets it past
  // RecognizeText.
  if (Has(file.substr(0, 1024), "%PDF-")) return Format::kPdf;
  if (file.starts_with("AC10") || name.ends_with(".dwg") || name.ends_with(".dgn")) return Format::kClosedCad;
  return name.ends_with(".dcm") && !is_text ? Format::kDicom : Format::kUnknown;
}

std::string FromUtf16(ByteView file, bool big_endian) {
  std::u16string units;
  // For little endian, the bytes 41 00 give the unit 0041. An odd byte at the end is dropped.
  for (size_t at = 0; at + 1 < file.size(); at += 2)
    units += static_cast<char16_t>(uint8_t(file[at + !big_endian]) << 8 | uint8_t(file[at + big_endian]));
  return Utf16ToUtf8(units);
}

std::string FromWindows1252(ByteView file) {
  constexpr std::u32string_view kFrom128 = U"€\uFFFD‚ƒ„…†‡ˆ‰Š‹Œ\uFFFDŽ\uFFFD\uFFFD‘’“”•–—˜™š›œ\uFFFDžŸ";
  std::string text;
  // Only 128 to 159 need the table: 128 gives the euro sign. All other bytes equal their code
  // points.
  for (const uint8_t byte : file) AppendUtf8(text, byte >= 128 && byte < 160 ? kFrom128[byte - 128] : byte);
  return text;
}

}  // namespace

InputFile::InputFile(Bytes content, std::string_view name) : bytes(std::move(content)) {
  // Runs after `bytes` is set, since Recognize reads them through the object. The name is in lower
  // case for the comparison of endings.
  format = Recognize(*this, ToLower(name));
}

InputFile InputFile::Read(const std::string& path) {
  return InputFile(ReadFile(path), path);
}

const InputFile& InputFile::Expect(InputFormat expected, std::string_view what) const {
  Require(format == expected, "The input is not ", what);
  return *this;
}

std::string DecodeText(ByteView file) {
  if (file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF"))
    return FromUtf16(file.substr(2), file[0] == '\xFE');
  if (file.starts_with("\xEF\xBB\xBF")) return EncodeUtf8(DecodeUtf8(file.substr(3)));
  // Text that survives decoding and encoding unchanged is valid UTF-8. Anything else is read as
  // Windows-1252, so a lone byte E9 becomes "é".
  return EncodeUtf8(DecodeUtf8(file)) == file ? std::string(file) : FromWindows1252(file);
}

bool IsPlainText(ByteView file) {
  const std::string head = DecodeText(file.substr(0, kHeadBytes));
  // Escape and 1A don't count as controls. One other control in 50 bytes is tolerated, and none in
  // a text shorter than that.
  const size_t controls = std::ranges::count_if(
      head, [](unsigned char c) { return c < ' ' && !std::isspace(c) && c != '\x1B' && c != '\x1A'; });
  // The zero bytes of UTF-16 with a byte order mark are gone after decoding, so a zero left here
  // speaks for binary data.
  return !Has(head, "\0"sv) && controls <= head.size() / 50;
}

}  // namespace corvex
