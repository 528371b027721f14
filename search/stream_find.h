// Finding a search text in a paragraph stream: the scans behind FindInStream and FindNoCase, as
// pure functions over 8-bit text so that the tests, the benchmarks and orvantis-inspect run the
// reader's own search. Depends on nothing but the C++ standard library.
//
// A match lies inside one paragraph's text: it never spans two paragraphs and never takes in a
// style or parameter byte. Without match case, the letters A to Z agree with a to z; every other
// byte (0x80 to 0xFF and all punctuation included) agrees only with itself, so [ never finds {.
#pragma once

#include <cstddef>
#include <cstdint>

// The stream offset of the first match of `pattern` (zero-terminated, at least one byte) that
// begins at or after `start`, or 0 for none (a paragraph's text begins at offset 2 or later).
// Every paragraph is searched whatever its style; the walk ends at the first zero style byte.
size_t SearchStream(const uint8_t* stream, size_t start, const char* pattern, bool match_case);

// The same over a stream of which `size` bytes may be read (for a block of the content store,
// its decompressed length + 2), without first walking it to find its end.
size_t SearchStreamBounded(const uint8_t* stream, size_t size, size_t start, const char* pattern,
                           bool match_case);

// Every match over such a stream, in order, each looked for from one byte after the one before
// (so overlapping matches all count, as repeated SearchStreamBounded calls find them), with one
// walk of the records for them all: `visit` gets each offset and ends the scan by yielding
// false.
using StreamMatchVisit = bool (*)(void* context, size_t offset);
void SearchStreamEach(const uint8_t* stream, size_t size, const char* pattern, bool match_case,
                      StreamMatchVisit visit, void* context);

// The bytes of a stream up to and with its zero style byte.
size_t StreamExtent(const uint8_t* stream);

// strstr over zero-terminated 8-bit text, with the letters A to Z agreeing with a to z: the
// first position at which the whole pattern agrees, or none. An empty text yields none.
const char* FindNoCase(const char* text, const char* pattern);
