// Office files and metafiles, through LibreOffice.
#include <sys/stat.h>

#include <cstring>

#include "base/base64.h"
#include "base/subprocess.h"
#include "convert/import/formats.h"

namespace corvex {
namespace {

constexpr double kDefaultTimeLimit = 300, kMaxTimeLimit = 86400;  // Seconds.

struct ProfileSetting {
  const char *path, *name;
  std::string value;
};

// No macro runs, and nothing is read that a document only links to.
std::string ProfileSettings() {
  const ProfileSetting settings[] = {
      {"Office.Common/Security/Scripting", "DisableMacrosExecution", "true"},
      {"Office.Common/Security/Scripting", "MacroSecurityLevel", "3"},
      {"Office.Common/Security/Scripting", "BlockUntrustedRefererLinks", "true"},
      {"Office.Common/Security/Scripting", "DisableActiveContent", "true"},
      // "Never" has another number in each of the two.
      {"Office.Writer/Content/Update", "Link", "2"},
      {"Office.Calc/Content/Update", "Link", "1"},
      {"Inet/Settings", "ooInetProxyType", "2"},
      {"Inet/Settings", "ooInetHTTPProxyName", kDeadProxyHost},
      {"Inet/Settings", "ooInetHTTPProxyPort", Concat(kDeadProxyPort)},
      {"Inet/Settings", "ooInetHTTPSProxyName", kDeadProxyHost},
      {"Inet/Settings", "ooInetHTTPSProxyPort", Concat(kDeadProxyPort)},
  };
  std::string xml = R"(<oor:items xmlns:oor="http://openoffice.org/2001/registry">)";
  for (const auto& [path, name, value] : settings) {
    xml += Concat(R"(<item oor:path="/org.openoffice.)", path, R"("><prop oor:name=")", name,
                  R"(" oor:op="fuse"><value>)", value, "</value></prop></item>");
  }
  return xml + "</oor:items>";
}

std::string FileUrl(std::string_view path) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  std::string url = "file://";
  for (const uint8_t c : path)
    url += std::isalnum(c) || c == '/' ? Concat(char(c)) : Concat('%', kDigits[c >> 4], kDigits[c & 15]);
  return url;
}

// The filter is named, since left to itself LibreOffice prints whatever it cannot read as text. It is
// confined, since it reads a picture that an RTF file links to whatever its settings say.
DocumentPtr RunLibreOffice(ByteView file, std::string_view filter, double seconds) {
  const TempFolder folder;
  for (const char* name : {"profile", "profile/user"}) mkdir((folder / name).c_str(), 0700);
  WriteFile(folder / "profile/user/registrymodifications.xcu", ProfileSettings());
  WriteFile(folder / "document", file);
  Subprocess({"soffice", "libreoffice"},
             {"-env:UserInstallation=" + FileUrl(folder / "profile"), "--headless", "--norestore",
              Concat("--infilter=", filter), "--convert-to", "pdf", "document"},
             folder, {.time_limit = std::chrono::seconds(static_cast<int>(seconds)), .confined = true})
      .Finish();
  // It reports success in any case.
  struct stat status;
  Require(
      stat((folder / "document.pdf").c_str(), &status) == 0,
      "LibreOffice could not read the file: it is damaged or needs a password, or the package for its kind "
      "(libreoffice-writer, -calc, -impress or -draw) is not installed");
  return Document::Open(ReadFile(folder / "document.pdf"));
}

template <class Integer>
double LittleEndianAt(ByteView file, size_t offset) {
  Require(offset + sizeof(Integer) <= file.size(), "The metafile is cut short");
  Integer value;
  std::memcpy(&value, file.data() + offset, sizeof value);
  return value;
}

// In points. EMF gives its frame in hundredths of a millimetre, and placeable WMF in a unit that it names.
Point MetafileSize(ByteView file) {
  const auto word = [&](size_t offset) { return LittleEndianAt<int16_t>(file, offset); };
  const auto dword = [&](size_t offset) { return LittleEndianAt<int32_t>(file, offset); };
  if (file[0] != 1) return Point{word(10) - word(6), word(12) - word(8)} * (72 / std::max(word(14), 1.0));
  Require(dword(48) <= file.size(), "The metafile is cut short");
  return Point{dword(32) - dword(24), dword(36) - dword(28)} * (72 / 2540.0);
}

}  // namespace

DocumentPtr ConvertOffice(const InputFile& input, const Options& options) {
  const double seconds = options["TimeLimit"].Number(kDefaultTimeLimit);
  Require(seconds >= 1 && seconds <= kMaxTimeLimit, "The time limit must lie between 1 and 86400 seconds");
  return RunLibreOffice(input.bytes, input.office_filter, seconds);
}

// It goes into a drawing of its own size; on its own it would be centred on a sheet of paper.
DocumentPtr ConvertMetafile(ByteView file) {
  const Point size = MetafileSize(file);
  Require(size.x >= 1 && size.y >= 1, "The metafile has no size");
  const std::string width = Concat('"', size.x, "pt\""), height = Concat('"', size.y, "pt\"");
  const std::string drawing = Concat(
      R"(<?xml version="1.0"?><office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
        xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
        xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
        xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
        xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
        office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.graphics">
      <office:styles/><office:automatic-styles><style:page-layout style:name="paper">
        <style:page-layout-properties fo:margin-top="0pt" fo:margin-bottom="0pt" fo:margin-left="0pt"
        fo:margin-right="0pt" fo:page-width=)",
      width, " fo:page-height=", height, R"(/></style:page-layout></office:automatic-styles>
      <office:master-styles><style:master-page style:name="master" style:page-layout-name="paper"/>
      </office:master-styles><office:body><office:drawing><draw:page draw:master-page-name="master">
        <draw:frame svg:x="0pt" svg:y="0pt" svg:width=)",
      width, " svg:height=", height, "><draw:image><office:binary-data>", EncodeBase64(file),
      "</office:binary-data></draw:image></draw:frame></draw:page></office:drawing></office:body>",
      "</office:document>");
  return RunLibreOffice(drawing, "OpenDocument Drawing Flat XML", kDefaultTimeLimit);
}

}  // namespace corvex
