#pragma once

#include "sdf/document.h"
#include "sign/verification.h"

namespace corvex {

// What a later revision changed that the signatures of the earlier one do not permit (ISO 32000-2, 12.8.2).
std::vector<DisallowedChange> FindDisallowedChanges(Document& earlier, Document& later);

}  // namespace corvex
