#pragma once

#include <string_view>

struct pdf_document;

namespace corvex {

class Document;

// Once the cross-reference table is rebuilt, an object stream that could not be read is read again, since
// its objects may be found elsewhere now.
void ForgetUnreadableObjectStreams(pdf_document* raw);
// Whether object `number` of object stream `stream` is there, but could not be read, or the stream could not.
bool IsUnreadableInStream(pdf_document* raw, int stream, int number);
// Whether the stream was read and does not hold object `number`, or holds it as null.
bool IsAbsentFromStream(pdf_document* raw, int stream, int number);
// Where the file holds object `number` and it cannot be read, an error that says so, and that it stops what
// `doing` says. One that is not where the table places it is null, and can be read.
void RequireObjectReadable(Document& document, int number, std::string_view doing);
// Whether RequireObjectReadable would let it pass.
bool IsReadable(Document& document, int number);

}  // namespace corvex
