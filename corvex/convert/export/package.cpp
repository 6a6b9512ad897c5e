/*
 * Collects the parts of a package in memory and writes them as a ZIP file at the end. Adding a
 * part also notes its content type, and a relationship is filed under its source, where its place
 * in the list gives its id. Finishing turns these notes into the content type list and the
 * relationship files, which go before the parts.
 */
#include "convert/export/package.h"

#include "base/crypto.h"
#include "base/xml.h"
#include "convert/export/markup.h"

namespace corvex {
namespace {

constexpr std::string_view kSchemas = "http://schemas.openxmlformats.org/package/2006/";

// The way from one part to another; some readers know no absolute targets.
std::string Relative(std::string_view source, std::string_view target) {
  const size_t shared = std::ranges::mismatch(source, target).in1 - source.begin();
  // The shared folder ends at the last slash before the first difference, and each later slash in
  // the source is one step up: from "/ppt/slides/slide1.xml", "/ppt/media/image1.png" is
  // "../media/image1.png". Both names must start with a slash.
  const size_t folder = source.rfind('/', shared - 1) + 1;
  std::string way;
  for (const char character : source.substr(folder)) way += character == '/' ? "../" : "";
  return way.append(target.substr(folder));
}

}  // namespace

void Package::Add(std::string name, std::string_view content_type, Bytes data) {
  // The content type list takes the absolute name, the ZIP entry the name without its slash.
  m_types += Tag("Override", "PartName", name, "ContentType", content_type);
  m_parts.push_back({name.substr(1), std::move(data), !content_type.starts_with("image/")});
}

void Package::AddXml(std::string name, std::string_view content_type, std::string_view root) {
  Add(std::move(name), content_type, Concat(kXmlDeclaration, root));
}

std::string Package::AddPicture(std::string_view folder, const Picture& picture) {
  // An unknown digest makes an empty entry here, so the count below includes it and numbers start
  // at 1. A known picture keeps its first name, even if the folder differs.
  std::string& name = m_picturesByDigest[Hash("SHA256", picture.file)];
  if (name.empty()) {
    name = Concat(folder, "/image", m_picturesByDigest.size(), '.', picture.Extension());
    Add(name, "image/" + picture.Extension(), picture.file);
  }
  return name;
}

std::string Package::Relate(const std::string& source, std::string_view type, std::string_view target) {
  std::vector<std::string>& all = m_relationships[source];
  const std::string attributes =
      Attributes("Type", type) + (target.starts_with('/')
                                      ? Attributes("Target", Relative(source, target))
                                      : Attributes("Target", target, "TargetMode", "External"));
  // The same type and target get the id they had. Finish numbers the list again, so its order must
  // not change.
  const size_t index = std::ranges::find(all, attributes) - all.begin();
  if (index == all.size()) all.push_back(attributes);
  return Concat("rId", index + 1);
}

void Package::SetTitle(std::string_view title) {
  AddXml("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml",
         Concat("<cp:coreProperties xmlns:cp=\"", kSchemas,
                "metadata/core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>",
                EscapeXml(title), "</dc:title></cp:coreProperties>"));
  Relate("/", Concat(kSchemas, "relationships/metadata/core-properties"), "/docProps/core.xml");
}

Bytes Package::Finish() {
  std::vector<ZipEntry> entries{
      {"[Content_Types].xml",
       Concat(kXmlDeclaration, "<Types xmlns=\"", kSchemas, "content-types\">",
              Tag("Default", "Extension", "rels", "ContentType",
                  "application/vnd.openxmlformats-package.relationships+xml"),
              Tag("Default", "Extension", "xml", "ContentType", "application/xml"), m_types, "</Types>")}};
  for (const auto& [source, all] : m_relationships) {
    std::string xml = Concat(kXmlDeclaration, "<Relationships xmlns=\"", kSchemas, "relationships\">");
    for (int number = 1; const std::string& attributes : all)
      xml += Concat("<Relationship Id=\"rId", number++, '"', attributes, "/>");
    // "/word/document.xml" gives "word/_rels/document.xml.rels", and "/" gives "_rels/.rels".
    const size_t file = source.rfind('/') + 1;
    entries.push_back({Concat(source.substr(1, file - 1), "_rels/", source.substr(file), ".rels"),
                       xml + "</Relationships>"});
  }
  // The parts are moved out, so a package can be finished just once.
  std::ranges::move(m_parts, std::back_inserter(entries));
  return WriteZip(entries);
}

}  // namespace corvex
