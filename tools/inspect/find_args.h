// The search text of `orvantis-inspect find`: the command line's UTF-8 made into the reader's
// 8-bit text (Latin-1), with \xHH escapes for any byte and \\ for a backslash. Pure.
#pragma once

#include <string>

constexpr size_t kInspectMaxSearchText = 33;  // as the search dialog takes

// false with a one-line message for text that is empty, longer than the search text, holds a
// character above U+00FF, a zero byte, broken UTF-8 or an unknown escape.
bool ParseSearchText(const char* argument, std::string* text, std::string* error);
