// Device-internal: UTF-8 (scripts, standard error, file names) to and from UTF-16 (WCHAR).
#pragma once

#include <string>
#include <string_view>

// The value of one hex digit, either case; -1 for any other byte (the escapes \xHH).
int HexDigit(char c);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
// Whether every surrogate in the text has its pair (so that it converts to UTF-8 exactly).
bool Utf16Paired(std::u16string_view text);
// Whether the bytes are UTF-8 (as Utf16FromUtf8 reads it), without converting them.
bool IsUtf8(std::string_view text);
// false for bytes that are not UTF-8 (*out then holds what came before them).
bool Utf16FromUtf8(std::string_view text, std::u16string* out);
// Never fails: each byte that does not start a UTF-8 sequence becomes U+FFFD (for file names).
std::u16string Utf16FromUtf8Lossy(std::string_view text);
// The bytes as a terminal may safely show them: well-formed UTF-8 stays, and every control
// byte or character (C0, DEL, C1), the byte-order mark, a byte that is not UTF-8 and the
// backslash itself become escapes (\xHH, \\), so that no escape sequence or NUL reaches the
// terminal and the message is never cut short.
std::string Utf8Printable(std::string_view bytes);
