// Test support for Copy and Append: small paragraph streams written as records, the reader's
// clipboard read and written through the Win32 calls, and the text an article must give,
// worked out record by record independently of the export.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/platform/clipboard_text_support.h"

struct TestRecord {
  BYTE style;
  BYTE parameter;
  std::string text;
};

// The records back to back, then the zero style byte and the two zeros of a supplied stream.
std::string StreamBytes(const std::vector<TestRecord>& records);
// The same as a heap block that an article view can take over.
BYTE* StreamBlock(const std::vector<TestRecord>& records);

// Replaces the clipboard's text with `text` (a block that ends in a 0 unit).
void SetClipboardText(const std::u16string& text);

// The clipboard text of a stream by the rules of the export: each text paragraph's bytes as
// their Windows-1252 characters, each rule as hyphens, CR LF after each paragraph and a second one after a blank-row
// style.
std::u16string ExpectedText(const BYTE* stream);
