// Breaking an edit control's text into lines and finding columns; see edit_lines.h.
#include "platform/controls/edit_lines.h"

#include <algorithm>

namespace {

// The units of the line from `start` that fit in width pixels, broken after the last space
// when the whole rest does not fit; at least one.
size_t FitOf(HDC dc, const WCHAR* text, size_t n, int width) {
  int fit = 0;
  SIZE size{};
  GetTextExtentExPointW(dc, text, static_cast<int>(n), width, &fit, nullptr, &size);
  if (size.cx <= width || static_cast<size_t>(fit) >= n) return n;
  size_t k = static_cast<size_t>(std::max(fit, 0));
  for (size_t i = k; i > 0; --i) {
    if (text[i - 1] == u' ') return i;
  }
  return std::max<size_t>(k, 1);
}

}  // namespace

std::vector<EditLine> EditBreakLines(HDC dc, const WCHAR* text, size_t length, int width,
                                     bool wrap) {
  std::vector<EditLine> lines;
  if (!wrap) {
    lines.push_back(EditLine{0, length});
    return lines;
  }
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < length && text[end] != u'\n' && text[end] != u'\r') ++end;
    // The hard line [start, end), wrapped between words.
    size_t at = start;
    do {
      size_t n = width > 0 ? FitOf(dc, text + at, end - at, width) : end - at;
      lines.push_back(EditLine{at, n});
      at += n;
    } while (at < end);
    if (end >= length) break;
    start = end + ((text[end] == u'\r' && end + 1 < length && text[end + 1] == u'\n') ? 2 : 1);
    if (start >= length) {
      lines.push_back(EditLine{length, 0});
      break;
    }
  }
  return lines;
}

size_t EditLineOf(const std::vector<EditLine>& lines, size_t at) {
  size_t found = 0;
  for (size_t i = 0; i < lines.size() && lines[i].start <= at; ++i) found = i;
  return found;
}

int EditColumnOf(HDC dc, const WCHAR* line, size_t at) {
  if (at == 0) return 0;
  SIZE size{};
  GetTextExtentPoint32W(dc, line, static_cast<int>(at), &size);
  return size.cx;
}

size_t EditPositionAt(HDC dc, const WCHAR* line, size_t n, int x) {
  if (x <= 0 || n == 0) return 0;
  std::vector<int> ends(n);
  SIZE size{};
  GetTextExtentExPointW(dc, line, static_cast<int>(n), 0, nullptr, ends.data(), &size);
  // A surrogate pair is one character: the caret goes before or after it, never inside.
  int before = 0;
  for (size_t i = 0; i < n;) {
    bool pair = i + 1 < n && line[i] >= 0xD800 && line[i] <= 0xDBFF && line[i + 1] >= 0xDC00 &&
                line[i + 1] <= 0xDFFF;
    int end = ends[pair ? i + 1 : i];
    if (x < (before + end + 1) / 2) return i;
    before = end;
    i += pair ? 2 : 1;
  }
  return n;
}
