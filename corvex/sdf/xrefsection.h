#pragma once

#include <vector>

#include "base/strings.h"

namespace corvex {

// The cross-reference entries of one revision, as a table (7.5.4) or as the data of a stream (7.5.8).
class XRefSection {
 public:
  struct Stream {
    // /Index, /W and the filter, in PDF syntax.
    Bytes entries;
    Bytes data;
  };

  void AddAtOffset(int number, int generation, size_t offset) {
    m_entries.push_back({number, kAtOffset, offset, generation});
  }
  void AddPacked(int number, int stream_number, int index) {
    m_entries.push_back({number, kPacked, static_cast<size_t>(stream_number), index});
  }
  // Enters the other numbers below `size` as free, as the first section of a file must.
  void FillUpTo(int size);

  Bytes PrintTable();
  Stream PrintStream();

 private:
  enum Type { kFree, kAtOffset, kPacked };

  // The fields of table 18.
  struct Entry {
    int number;
    Type type;
    size_t second;
    int third;
  };

  // Sorts the entries and answers the count of each run of consecutive numbers.
  std::vector<size_t> Runs();

  std::vector<Entry> m_entries;
};

}  // namespace corvex
