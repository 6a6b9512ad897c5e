#pragma once

#include <nlohmann/json_fwd.hpp>

#include "sdf/obj.h"

namespace corvex {

// All that a script can do to its document: the engine's side of `ask` in scripthost/document.js.
nlohmann::json ServeScriptCall(Document& document, const std::string& name, const nlohmann::json& arguments);

}  // namespace corvex
