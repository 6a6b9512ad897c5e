#include "sharedcommands/scopedtempfile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace velmora {

namespace fs = std::filesystem;

ScopedTempFile::ScopedTempFile(std::string_view name, std::string_view extension) {
  if (extension.find_first_of("/\\:") != extension.npos) {
    throw std::invalid_argument("A file extension must not hold a path separator or a colon");
  }
  m_folder = fs::absolute(fs::temp_directory_path()) / "pagewright-XXXXXX";
  if (!mkdtemp(m_folder.data()))
    throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
  m_path.append(m_folder).append("/").append(name).append(extension);
}

ScopedTempFile::~ScopedTempFile() {
  std::error_code ignored;
  fs::remove_all(m_folder, ignored);
}

void ScopedTempFile::Write(const WorkerArrayBuffer& bytes) const {
  std::ofstream file(m_path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  file.close();
  if (!file) throw std::runtime_error("Cannot write a temporary file");
}

WorkerArrayBuffer ScopedTempFile::Read() const {
  const auto bytes = WorkerArrayBuffer::Uninitialized(fs::file_size(m_path));
  std::ifstream file(m_path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    throw std::runtime_error("Cannot read a temporary file");
  return bytes;
}

}  // namespace velmora
