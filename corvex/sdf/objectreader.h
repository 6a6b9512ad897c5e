#pragma once

struct pdf_document;

namespace corvex {

// Once the cross-reference table is rebuilt, an object stream that could not be read is read again, since
// its objects may be found elsewhere now.
void ForgetUnreadableObjectStreams(pdf_document* raw);
// Whether object `number` of object stream `stream` was found there, but could not be read.
bool IsUnreadableInStream(pdf_document* raw, int stream, int number);

}  // namespace corvex
