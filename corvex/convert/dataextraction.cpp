/*
 * Opens a PDF file, finds the tables on the chosen pages and writes them as JSON or as a workbook.
 * Both outputs start from TablesOfFile, so they share the password check, the page choice and the
 * order of tables.
 */
#include "convert/dataextraction.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "convert/pagechoice.h"
#include "convert/workbook.h"
#include "sdf/open.h"
#include "sdf/security.h"
#include "text/extraction.h"

namespace corvex {
namespace {

using Json = nlohmann::json;

std::vector<FoundTable> TablesOfFile(const std::string& path, const Options& options) {
  const DocumentPtr document = OpenDocumentFile(path);
  // Unlock is tried first and NeedsPassword asked only if it fails, so a wrong password does no
  // harm where none is needed.
  Require(document->Attached<Security>().Unlock(options["Password"].Text()) || !document->NeedsPassword(),
          "The document needs a password");
  std::vector<FoundTable> tables;
  for (const Page& page : ChosenPages(*document, options)) {
    std::ranges::move(FindTables(page, ExtractText(page)), std::back_inserter(tables));
  }
  return tables;
}

Json ToJson(const Rect& box) {
  Json numbers;
  // Keeps two decimals: 72.346 becomes 7234.6, then 7235, then 72.35.
  for (const double number : {box.x1, box.y1, box.x2, box.y2})
    numbers.push_back(std::round(number * 100) / 100);
  return numbers;
}

Json ToJson(const FoundTable& table) {
  // Gives the text twice, as a plain grid and as cells with spans and boxes. A cell across two
  // columns fills only its first place in the grid; the other stays an empty string. Rows and
  // columns of cells must lie within the table's counts, as the indexing does not check them.
  std::vector<std::vector<std::string>> rows(table.rows, std::vector<std::string>(table.columns));
  Json cells;
  for (const FoundCell& cell : table.cells) {
    rows[cell.row][cell.column] = cell.text;
    cells.push_back({{"row", cell.row},
                     {"column", cell.column},
                     {"rowSpan", cell.row_span},
                     {"columnSpan", cell.column_span},
                     {"box", ToJson(cell.box)},
                     {"text", cell.text}});
  }
  return {{"page", table.page}, {"box", ToJson(table.box)}, {"rows", rows}, {"cells", cells}};
}

}  // namespace

std::string ExtractDataAsJson(const std::string& pdf_path, int engine, const Options& options) {
  Require(engine == kTableEngine, "There is no data extraction engine ", engine, "; engine 0 finds tables");
  // Made an array explicitly, so a file without tables gives [] rather than null.
  Json tables = Json::array();
  for (const FoundTable& table : TablesOfFile(pdf_path, options)) tables.push_back(ToJson(table));
  return Json{{"tables", tables}}.dump();
}

Bytes ExtractDataAsWorkbook(const std::string& pdf_path, const Options& options) {
  return WriteWorkbook(TablesOfFile(pdf_path, options));
}

}  // namespace corvex
