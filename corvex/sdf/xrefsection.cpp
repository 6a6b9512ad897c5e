/*
 * Prints the collected entries as a text table or as compressed binary rows. Both go through Runs
 * first, since its sort puts the entries in the order that the subsection headers count.
 */
#include "sdf/xrefsection.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "base/error.h"
#include "base/flate.h"

namespace corvex {
namespace {

// Highest byte first: 0x1234 in three bytes is 00 12 34.
void AppendBigEndian(Bytes& bytes, size_t value, int width) {
  while (width-- > 0) bytes += static_cast<char>(value >> 8 * width);
}

}  // namespace

void XRefSection::FillUpTo(int size) {
  std::vector<bool> used(size);
  for (const Entry& entry : m_entries) used[entry.number] = true;
  size_t next_free = 0;
  // Going down lets each free entry name the next higher free number, the highest naming 0. With
  // size 5 and 1 and 3 used, 4 names 0, 2 names 4 and 0 names 2.
  for (int number = size; number-- > 0;) {
    if (used[number]) continue;
    m_entries.push_back({number, kFree, next_free, number == 0 ? 65535 : 1});
    next_free = number;
  }
}

std::vector<size_t> XRefSection::Runs() {
  std::ranges::stable_sort(m_entries, {}, &Entry::number);
  std::vector<size_t> runs;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    // Numbers 3, 0, 1 sort to 0, 1, 3 and give runs of 2 and 1.
    if (i == 0 || m_entries[i].number != m_entries[i - 1].number + 1) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

Bytes XRefSection::PrintTable() {
  // A table cannot be empty.
  if (m_entries.empty()) FillUpTo(1);
  const std::vector<size_t> runs = Runs();
  Bytes table = "xref\n";
  const Entry* entry = m_entries.data();
  for (const size_t count : runs) {
    table += Concat(entry->number, ' ', count, '\n');
    for (const Entry* end = entry + count; entry != end; ++entry) {
      // The offset column has exactly ten digits, and each line must take 20 bytes.
      Require(entry->second < 10'000'000'000, "The file is too large for a cross-reference table");
      char line[48];
      std::snprintf(line, sizeof line, "%010zu %05d %c \n", entry->second, entry->third,
                    entry->type == kFree ? 'f' : 'n');
      table += line;
    }
  }
  return table;
}

XRefSection::Stream XRefSection::PrintStream() {
  Bytes index;
  for (size_t first = 0; const size_t count : Runs()) {
    index += Concat(index.empty() ? "" : " ", m_entries[first].number, ' ', count);
    first += count;
  }
  const int width = std::bit_width(std::ranges::max(m_entries, {}, &Entry::second).second) / 8 + 1;
  // Each row as its difference from the one above, which is PNG predictor 2.
  Bytes rows, above(width + 3, '\0');
  for (const Entry& entry : m_entries) {
    // The order of Type matters here, as its values 0, 1 and 2 go into the file.
    Bytes row(1, static_cast<char>(entry.type));
    AppendBigEndian(row, entry.second, width);
    AppendBigEndian(row, entry.third, 2);
    rows += '\2';
    for (size_t i = 0; i < row.size(); ++i) rows += static_cast<char>(row[i] - above[i]);
    above = std::move(row);
  }
  // /Columns leaves out the predictor byte that starts each row.
  return {Concat("/Index[", index, "]/W[1 ", width, " 2]/Filter/FlateDecode/DecodeParms<</Columns ",
                 width + 3, "/Predictor 12>>"),
          Deflate(rows, 6)};
}

}  // namespace corvex
