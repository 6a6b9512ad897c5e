#pragma once

#include "convert/tables.h"

namespace corvex {

// An Excel file with a sheet for each table. A plain decimal becomes a number; no text becomes a formula.
Bytes WriteWorkbook(const std::vector<FoundTable>& tables);

}  // namespace corvex
