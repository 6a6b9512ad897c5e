// Follows the content of pages and annotations into all that it uses.
#pragma once

#include "content/parser.h"
#include "structure/pdfa/survey.h"

namespace corvex::pdfa {

// For a survey that knows its pages.
void ScanContents(Survey& survey);

// Whether ISO 32000-1 defines it.
bool IsKnownOperator(std::string_view name);
bool IsKnownIntent(std::string_view name);
// Whether PDF/A allows the filter for an inline image.
bool IsInlineFilter(std::string_view name);
// RFC 3066, or empty.
bool IsLanguageTag(std::string_view tag);

// Whether an entry of a graphics state dictionary asks for transparency.
bool HasSoftMask(const Obj& state);
bool HasBlendMode(const Obj& state);
bool HasOpacity(const Obj& state);
bool IsTransparencyGroup(const Obj& page_or_form);

}  // namespace corvex::pdfa
