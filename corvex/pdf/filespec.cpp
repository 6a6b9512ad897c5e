/*
 * Makes file specifications and reads what they name or embed. Embed puts the data into a stream
 * and hangs it on a dictionary made by Naming; AttachFile then lists such an object in the
 * document's name tree. The readers try the keys of kNameKeys in turn, and the first usable entry
 * wins.
 */
#include "pdf/filespec.h"

#include "base/date.h"
#include "base/error.h"
#include "base/files.h"
#include "sdf/document.h"
#include "sdf/tree.h"

namespace corvex {
namespace {

// In the order in which a reader prefers them.
constexpr const char* kNameKeys[] = {"UF", "F", "Unix", "DOS", "Mac"};

FileSpec Naming(Document& document, std::string_view name) {
  return FileSpec(
      document.NewIndirect(Dict{{"Type", Name("Filespec")}, {"F", String(name)}, {"UF", Text(name)}}));
}

}  // namespace

FileSpec FileSpec::Create(Document& document, const std::string& path, bool embed) {
  // Without a slash, rfind gives npos, and adding 1 wraps to 0, so "a.pdf" stays whole while
  // "docs/a.pdf" becomes "a.pdf".
  return embed ? Embed(document, path.substr(path.rfind('/') + 1), ReadFile(path)) : Naming(document, path);
}

FileSpec FileSpec::Embed(Document& document, std::string_view name, ByteView data) {
  const Dict parameters{{"Size", data.size()}, {"ModDate", String(Date::Now().ToPdf())}};
  const Obj stream = document.NewStream(data, {{"Type", Name("EmbeddedFile")}, {"Params", parameters}});
  const FileSpec file = Naming(document, name);
  file.obj().Put("EF", Dict{{"F", stream}, {"UF", stream}});
  return file;
}

FileSpec FileSpec::CreateUrl(Document& document, std::string_view url) {
  return FileSpec(
      document.NewIndirect(Dict{{"Type", Name("Filespec")}, {"FS", Name("URL")}, {"F", String(url)}}));
}

bool FileSpec::IsValid() const {
  return obj().IsString() || EmbeddedStream() ||
         std::ranges::any_of(kNameKeys, [&](const char* key) { return obj()[key].IsString(); });
}

std::string FileSpec::Path() const {
  for (const char* key : kNameKeys) {
    if (obj()[key].IsString()) return obj()[key].AsText();
  }
  return obj().IsString() ? obj().AsText() : "";
}

Obj FileSpec::EmbeddedStream() const {
  for (const char* key : kNameKeys) {
    // An entry that is not a stream is passed over, so a broken UF still lets F be found.
    if (const Obj stream = obj()["EF"][key]; stream.IsStream()) return stream;
  }
  return {};
}

bool FileSpec::Export(const std::string& path) const {
  const Obj stream = EmbeddedStream();
  // This comes before the check of the path, so a file that is not embedded gives false even with
  // an empty path.
  if (!stream) return false;
  Require(!path.empty(), "A path is needed; the name that the document gives a file is never used as one");
  WriteFile(path, stream.StreamData());
  return true;
}

void FileSpec::SetDescription(std::string_view description) const {
  Require(obj().IsDict(), "Only a file specification that is a dictionary can have a description");
  obj().Put("Desc", Text(description));
}

void AttachFile(Document& document, std::string_view key, const FileSpec& file) {
  Require(file.IsValid(), "The object is not a file specification");
  Require(&file.document() == &document, "The file specification belongs to another document");
  // The tree gets the bytes of the key as a text string, so a lookup must encode its key in the
  // same way.
  EnsureNameTree(document, "EmbeddedFiles").Put(document.NewDirect(Text(key)).AsBytes(), file);
}

}  // namespace corvex
