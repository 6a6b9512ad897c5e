#pragma once

#include "base/zip.h"
#include "convert/import/conversion.h"

namespace corvex {

// A Word, PowerPoint or Excel file whose text has placeholders such as {{customer.name}}.
class OfficeTemplate final : public Resource, public ConversionState {
 public:
  OfficeTemplate(const InputFile& input, Options options);

  // {"keys": [...]}, in the order of their first use.
  std::string KeysJson() const;
  // A new document each time. The status, the error and the warnings are those of the last time.
  DocumentPtr Fill(std::string_view json);
  // It cannot be filled any more.
  void Cancel();

 private:
  Bytes FilledPackage(const Options& values);

  std::vector<ZipEntry> m_parts;
  Options m_options;
};

}  // namespace corvex
