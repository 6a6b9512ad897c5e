#pragma once

#include "base/files.h"

namespace corvex {

// The bytes of a file being written: kept in memory, or passed on to a file as they pile up.
class FileOutput {
 public:
  FileOutput() = default;
  explicit FileOutput(FileWriter& file) : m_file(&file) {}

  // To append to. Without a file it is all that has been written.
  Bytes& buffer() { return m_buffer; }
  size_t position() const { return m_passed + m_buffer.size(); }

  void Append(ByteView bytes) {
    if (!m_file || m_buffer.size() + bytes.size() < kPiece) {
      m_buffer += bytes;
      return;
    }
    Flush();
    m_file->Write(bytes);
    m_passed += bytes.size();
  }

  // Passes what is kept on to the file. Without a file, the buffer is the output and stays.
  void Flush() {
    if (!m_file) return;
    m_file->Write(m_buffer);
    m_passed += m_buffer.size();
    m_buffer.clear();
  }

 private:
  static constexpr size_t kPiece = 1 << 20;

  FileWriter* m_file = nullptr;
  Bytes m_buffer;
  size_t m_passed = 0;
};

}  // namespace corvex
