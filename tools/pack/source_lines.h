// Splitting a source file into numbered lines, and the "file:line: message" form of every
// error of the content compiler. Host-side only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SourceLine {
  int number;             // 1-based
  std::string_view text;  // without the line end (LF or CR LF)
};

std::vector<SourceLine> SplitSourceLines(std::string_view file);

std::string SourceError(const std::string& file, int line, const std::string& message);
// "file:line:column: message", the column counted in characters from 1: `where` points into
// `line`'s text, at the fault's first byte.
std::string SourceErrorAt(const std::string& file, const SourceLine& line, const char* where,
                          const std::string& message);

// Splits a directive's words at spaces.
std::vector<std::string_view> SplitWords(std::string_view text);

// Reads a whole decimal or hexadecimal (base 16) number; false for anything else.
bool ParseNumber(std::string_view word, int base, unsigned* value);
