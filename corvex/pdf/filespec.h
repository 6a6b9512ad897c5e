#pragma once

#include "sdf/obj.h"

namespace corvex {

// A file specification (ISO 32000-1, 7.11): a string or a dictionary. The file that it names is never opened.
class FileSpec : public ObjView {
 public:
  using ObjView::ObjView;

  // An embedded file is named without its folder.
  static FileSpec Create(Document& document, const std::string& path, bool embed);
  static FileSpec Embed(Document& document, std::string_view name, ByteView data);
  static FileSpec CreateUrl(Document& document, std::string_view url);

  bool IsValid() const;
  std::string Path() const;
  // Missing unless the file is embedded.
  Obj EmbeddedStream() const;
  // False if the file is not embedded.
  bool Export(const std::string& path) const;
  void SetDescription(std::string_view description) const;
};

// Lists the file among the document's attachments, in place of any with that key.
void AttachFile(Document& document, std::string_view key, const FileSpec& file);

}  // namespace corvex
