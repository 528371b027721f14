// Copy and Append to ClipBoard: the whole article of a view as plain UTF-16 text on the
// clipboard, one paragraph per line, rules as rows of hyphens. Copy replaces the clipboard's
// text; Append adds the article right after the Unicode text already there.
// Depends on the device layer, the paragraph format, the article view and the shell's
// AllocateOrQuit.
#pragma once

#include <cstddef>

#include "platform/win32.h"
#include "view/article_view.h"

// ConvertArticleText's results.
enum ConvertResult : int {
  kConvertDone = 0,
  kConvertOverflow = 1,  // the text did not fit the buffer (after the message box)
};

// What ReadClipboardText found.
enum class ClipboardRead {
  kText,        // the copy and its size were given
  kNoText,      // the clipboard could not be opened or holds no Unicode text
  kNoMemory,    // no block for the copy: AllocateOrQuit has ended the program
  kUnreadable,  // it holds text that could not be read whole
};

// The command: the view's stream to the clipboard, replacing its text (append FALSE) or after
// it (append TRUE). Nothing without a view or a stream.
void CopyArticleText(ArticleView* view, BOOL append);

// A working buffer from AllocateOrQuit that always holds the stream's converted text, and its
// size in bytes; none after the out-of-memory stop.
WCHAR* EstimateTextSize(const ParagraphStream* stream, size_t* bytes);

// Writes the stream's text into the buffer of `bytes` bytes, ending in a 0 unit. Never writes
// past the buffer: a text that does not fit shows "(obuf > (start + size))" and gives
// kConvertOverflow.
int ConvertArticleText(const ParagraphStream* stream, WCHAR* buffer, size_t bytes);

// A heap copy of the clipboard's Unicode text without its terminating 0, and its size in bytes.
// The clipboard is open only while the text is copied.
ClipboardRead ReadClipboardText(WCHAR** text, size_t* bytes);

// Puts `text` (0-terminated) on the clipboard, with append after the text already there. The
// new contents are built completely before the clipboard is emptied; when they cannot be, or
// the clipboard cannot be opened, the clipboard keeps what it holds.
void PutClipboardText(const WCHAR* text, BOOL append);
