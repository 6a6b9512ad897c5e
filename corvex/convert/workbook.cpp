/*
 * Writes the found tables into an Excel workbook through libxlsxwriter, one sheet for each, in a
 * temporary folder, and returns the finished file's bytes. Cell text that reads as a plain decimal
 * is stored as a number, other text as a string.
 */
#include "convert/workbook.h"

#include <xlsxwriter.h>

#include <charconv>

#include "base/error.h"
#include "base/files.h"

namespace corvex {
namespace {

constexpr size_t kMaxCellCharacters = 32767;
constexpr size_t kExactDigits = 15;
constexpr double kPointsPerCharacter = 5.5;

// "1,234.50" is a number; "007" and "1,23" are not.
std::optional<double> NumberIn(std::string text) {
  const size_t first = text.starts_with('-'), point = std::min(text.find('.'), text.size());
  if (point == first || text.find_first_not_of("0123456789.,", first) != text.npos ||
      (text[first] == '0' && point > first + 1))
    return std::nullopt;
  // Commas must stand a multiple of four places before the point or the end: in "1,234.50" the
  // distance is 5 - 1 = 4, in "1,23" it is 3.
  for (size_t comma = text.find(','); comma != text.npos; comma = text.find(',', comma + 1)) {
    if (comma == first || comma > point || (point - comma) % 4 != 0) return std::nullopt;
  }
  std::erase(text, ',');
  double number = 0;
  const char* end = text.data() + text.size();
  // A double keeps 15 digits; the sign and the point count towards them here. A second point stops
  // from_chars early, which fails the comparison with `end`.
  return text.size() <= kExactDigits && !text.ends_with('.') &&
                 std::from_chars(text.data(), end, number).ptr == end
             ? std::optional(number)
             : std::nullopt;
}

void Fill(lxw_worksheet* sheet, const FoundTable& table) {
  for (const FoundCell& cell : table.cells) {
    // Merging writes an empty string to the first cell, so it has to come before the value. The
    // library refuses to merge a single cell.
    if (cell.row_span * cell.column_span > 1) {
      worksheet_merge_range(sheet, cell.row, cell.column, cell.row + cell.row_span - 1,
                            cell.column + cell.column_span - 1, "", nullptr);
    }
    if (cell.column_span == 1)
      worksheet_set_column(sheet, cell.column, cell.column, cell.box.Width() / kPointsPerCharacter + 1,
                           nullptr);
    if (const std::optional<double> number = NumberIn(cell.text)) {
      worksheet_write_number(sheet, cell.row, cell.column, *number, nullptr);
    } else if (!cell.text.empty()) {
      // The library refuses longer strings. Cutting the decoded text keeps a multi-byte character
      // whole.
      worksheet_write_string(sheet, cell.row, cell.column,
                             EncodeUtf8(DecodeUtf8(cell.text).substr(0, kMaxCellCharacters)).c_str(),
                             nullptr);
    }
  }
}

}  // namespace

Bytes WriteWorkbook(const std::vector<FoundTable>& tables) {
  const TempFolder folder;
  const std::string path = folder / "book.xlsx";
  std::string scratch = folder.path();
  lxw_workbook_options options{.tmpdir = scratch.data()};
  std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> book(workbook_new_opt(path.c_str(), &options),
                                                                   lxw_workbook_free);
  Require(book, "Cannot make a workbook");
  for (size_t number = 1; const FoundTable& table : tables) {
    lxw_worksheet* sheet =
        workbook_add_worksheet(book.get(), Concat("Table ", number++, " (page ", table.page, ')').c_str());
    Require(sheet, "Cannot make a worksheet");
    Fill(sheet, table);
  }
  // workbook_close frees the book even when it fails, hence the release. With no tables, the
  // library adds one blank sheet.
  const lxw_error error = workbook_close(book.release());
  Require(error == LXW_NO_ERROR, "Cannot write the workbook: ", lxw_strerror(error));
  return ReadFile(path);
}

}  // namespace corvex
