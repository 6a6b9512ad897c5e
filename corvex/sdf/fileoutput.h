#pragma once

#include <optional>
#include <vector>

#include "base/files.h"

namespace corvex {

// The bytes of a file being written: kept in memory, or passed on to a file as they pile up.
class FileOutput {
 public:
  FileOutput() = default;
  // Up to `kept` bytes of what passes on are also kept, in pieces, for TakeKept.
  explicit FileOutput(FileWriter& file, size_t kept = 0) : m_file(&file), m_mostKept(kept) {}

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
    if (m_mostKept) Keep(Bytes(bytes));
  }

  // Passes what is buffered on to the file. Without a file, the buffer is the output and stays.
  void Flush() {
    if (!m_file) return;
    m_file->Write(m_buffer);
    m_passed += m_buffer.size();
    if (m_mostKept) {
      Keep(std::move(m_buffer));
      m_buffer = {};
      m_buffer.reserve(kPiece);
    }
    m_buffer.clear();
  }

  // All that passed on, in pieces, unless it was more than the output was to keep.
  std::optional<std::vector<Bytes>> TakeKept() {
    Flush();
    if (m_passed > m_mostKept) return std::nullopt;
    return std::move(m_kept);
  }

 private:
  static constexpr size_t kPiece = 1 << 20;

  void Keep(Bytes piece) {
    if (m_passed > m_mostKept) return m_kept.clear();
    if (!piece.empty()) m_kept.push_back(std::move(piece));
  }

  FileWriter* m_file = nullptr;
  Bytes m_buffer;
  size_t m_passed = 0;
  size_t m_mostKept = 0;
  std::vector<Bytes> m_kept;
};

}  // namespace corvex
