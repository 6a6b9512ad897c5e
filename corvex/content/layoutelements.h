#pragma once

#include "sdf/document.h"

namespace corvex {

// A new document of pages with placed text, paths and images. docs/content.md describes the JSON.
DocumentPtr DocumentFromLayoutElements(std::string_view json);

}  // namespace corvex
