// Text of the collection source: UTF-8 in the files, the content's 8-bit character set in the
// streams. U+0000-U+00FF become the byte of the same value, Windows-1252's characters (— “ ” …
// • € ...) the byte the reader shows them for; "\xHH" writes any byte and "\\" a backslash.
// Host-side only.
#pragma once

#include <string>
#include <string_view>

// Converts one line's text to 8-bit bytes. False with a message (no file or line: the caller
// adds them) for malformed UTF-8, a character the character set lacks, a bad escape or a NUL
// byte; `error_at` (when given) then gets the byte offset in `utf8` where the fault starts.
bool SourceTextToBytes(std::string_view utf8, std::string* bytes, std::string* error,
                       size_t* error_at = nullptr);

// The inverse: bytes 0xA0-0xFF as UTF-8, control bytes (below 0x20, 0x7F-0x9F) and the
// backslash as escapes, and a final space as "\x20" so that no editor trims it away.
std::string BytesToSourceText(std::string_view bytes);
