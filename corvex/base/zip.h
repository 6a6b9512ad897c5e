#pragma once

#include <vector>

#include "base/strings.h"

namespace corvex {

struct ZipEntry {
  std::string name;
  Bytes data;
  bool compressed = true;
};

// The entries keep their order, as EPUB needs for its first.
// A password encrypts each with AES-256.
Bytes WriteZip(const std::vector<ZipEntry>& entries, const std::string& password = {});
// Every file of an archive. More than a gibibyte in all is an error.
std::vector<ZipEntry> ReadZip(ByteView archive);

}  // namespace corvex
