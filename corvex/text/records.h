/*
 * Ties the references to lines, words and styles to their records in the C interface.
 */
#pragma once

#include "corvex/text.h"
#include "sdf/serve.h"
#include "text/textextractor.h"

namespace corvex {

CORVEX_MARSHAL_RECORD(LineRef, VLM_TextExtractorLine);
CORVEX_MARSHAL_RECORD(WordRef, VLM_TextExtractorWord);
CORVEX_MARSHAL_RECORD(StyleRef, VLM_TextExtractorStyle);

}  // namespace corvex
