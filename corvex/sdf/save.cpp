#include "sdf/save.h"

#include <cstdio>

#include "base/files.h"
#include "corvex/document.h"

namespace corvex {

SaveOptions SaveOptions::FromFlags(uint32_t flags) {
  return {.incremental = (flags & VLM_SAVE_INCREMENTAL) != 0,
          .drop_unused = (flags & VLM_SAVE_DROP_UNUSED) != 0,
          .linearize = (flags & VLM_SAVE_LINEARIZE) != 0};
}

Bytes Snapshot(Document& document) {
  document.PrepareToSave();
  Bytes file = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
  Bytes table = Concat("xref\n0 ", document.XRefSize(), "\n0000000000 65535 f \n");
  for (int number = 1; number < document.XRefSize(); ++number) {
    const Obj obj = document.Object(number);
    char line[32];
    std::snprintf(line, sizeof line, "%010zu %05d n \n", file.size(), obj.generation());
    table += line;
    file += Concat(number, ' ', obj.generation(), " obj\n");
    if (obj.IsStream()) {
      const Bytes data = obj.RawStreamData();
      const Obj dict = obj.Clone();
      dict.Put("Length", data.size());
      file += Concat(dict.Serialize(), "\nstream\n", data, "\nendstream");
    } else {
      file += obj.Serialize();
    }
    file += "\nendobj\n";
  }
  const Obj trailer = document.NewDirect(Dict{
      {"Size", document.XRefSize()}, {"Root", document.Catalog()}, {"Info", document.Trailer()["Info"]}});
  return Concat(file, table, "trailer\n", trailer.Serialize(), "\nstartxref\n", file.size(), "\n%%EOF\n");
}

Bytes SaveToBytes(Document& document, const SaveOptions&) {
  Bytes file = Snapshot(document);
  document.MarkSaved();
  return file;
}

void SaveToFile(Document& document, const std::string& path, const SaveOptions& options) {
  WriteFile(path, SaveToBytes(document, options));
}

}  // namespace corvex
