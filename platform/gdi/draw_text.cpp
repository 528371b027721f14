// DrawTextW: "&" prefixes, line breaking at line feeds and (DT_WORDBREAK) between words,
// alignment in the rectangle, DT_CALCRECT, and drawing each line through the shared text line.
#include <string>
#include <vector>

#include "platform/fonts/font_face.h"
#include "platform/gdi/gdi_internal.h"

namespace {

struct Line {
  size_t start;  // in the text after prefix processing
  size_t length;
  int width;
};

// Takes the "&" prefixes out: "&x" underlines x, "&&" is one "&", a last lone "&" goes.
void TakePrefixes(const WCHAR* text, int count, std::u16string* out,
                  std::vector<size_t>* underlined) {
  for (int i = 0; i < count; i++) {
    if (text[i] == u'&') {
      if (i + 1 >= count) break;
      i++;
      if (text[i] != u'&') underlined->push_back(out->size());
    }
    out->push_back(text[i]);
  }
}

// Scratch space kept between calls: the views draw every line through DrawTextW, so a call
// must not allocate once the buffers have grown to the longest line seen. One GUI thread.
struct DrawTextScratch {
  std::u16string text;
  std::vector<size_t> underlined;
  std::vector<Line> lines;
  std::vector<int> advances;
};

struct Measurer {
  GdiDC* dc;
  bool expand_tabs;
  int tab_width;
  // Advance of the character at i of a line whose pen is at `pen`.
  int Advance(char16_t c, int pen) const {
    if (c == u'\t' && expand_tabs && tab_width > 0) return tab_width - pen % tab_width;
    return FontFaceAdvance(dc->font->face, c);
  }
  int Width(const std::u16string& s, size_t start, size_t length) const {
    int pen = 0;
    for (size_t i = start; i < start + length; i++) pen += Advance(s[i], pen);
    return pen;
  }
};

bool IsBreakSpace(char16_t c) {
  return c == u' ' || c == u'\t';
}

// Breaks one paragraph (no line feeds inside) into lines no wider than max_width, between words;
// a word wider than the line stays whole on a line of its own. Spaces at a break are dropped.
void BreakWords(const std::u16string& s, size_t start, size_t end, int max_width, const Measurer& m,
                std::vector<Line>* lines) {
  size_t line_start = start;
  while (true) {
    int pen = 0;
    size_t i = line_start, last_break = std::u16string::npos;
    while (i < end) {
      if (IsBreakSpace(s[i]) && i > line_start) last_break = i;
      int advance = m.Advance(s[i], pen);
      if (pen + advance > max_width && i > line_start && !IsBreakSpace(s[i])) break;
      pen += advance;
      i++;
    }
    if (i >= end) {
      lines->push_back(
          Line{line_start, end - line_start, m.Width(s, line_start, end - line_start)});
      return;
    }
    size_t cut = i;
    if (last_break != std::u16string::npos) {
      cut = last_break;
    } else {
      // No space before the overflow: the word runs on to its end.
      while (cut < end && !IsBreakSpace(s[cut])) cut++;
    }
    size_t line_end = cut;
    while (line_end > line_start && IsBreakSpace(s[line_end - 1])) line_end--;
    lines->push_back(
        Line{line_start, line_end - line_start, m.Width(s, line_start, line_end - line_start)});
    while (cut < end && IsBreakSpace(s[cut])) cut++;
    if (cut >= end) return;
    line_start = cut;
  }
}

}  // namespace

int DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format) {
  GdiDC* dc = GdiGetDC(handle);
  if (!dc || !rect || (!text && count != 0)) return 0;
  if (count < 0) {
    count = 0;
    while (text[count]) count++;
  }
  const TEXTMETRICW& tm = FontFaceMetrics(dc->font->face);
  const int line_height = tm.tmHeight;

  static thread_local DrawTextScratch g_scratch;
  std::u16string& s = g_scratch.text;
  std::vector<size_t>& underlined = g_scratch.underlined;
  s.clear();
  underlined.clear();
  if (format & DT_NOPREFIX)
    s.assign(text, static_cast<size_t>(count));
  else
    TakePrefixes(text, count, &s, &underlined);
  if (format & DT_HIDEPREFIX) underlined.clear();

  Measurer m{dc, (format & DT_EXPANDTABS) != 0, 8 * tm.tmAveCharWidth};
  std::vector<Line>& lines = g_scratch.lines;
  lines.clear();
  if (format & DT_SINGLELINE) {
    lines.push_back(Line{0, s.size(), m.Width(s, 0, s.size())});
  } else {
    const int max_width = rect->right - rect->left;
    size_t start = 0;
    while (true) {
      size_t end = start;
      while (end < s.size() && s[end] != u'\n' && s[end] != u'\r') end++;
      if (format & DT_WORDBREAK)
        BreakWords(s, start, end, max_width, m, &lines);
      else
        lines.push_back(Line{start, end - start, m.Width(s, start, end - start)});
      if (end >= s.size()) break;
      start = end + (s[end] == u'\r' && end + 1 < s.size() && s[end + 1] == u'\n' ? 2 : 1);
      if (start >= s.size()) break;  // a final line feed starts no further line
    }
  }

  const int text_height = line_height * static_cast<int>(lines.size());
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect->top + (rect->bottom - rect->top - line_height) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - line_height;
  }
  const int result = (y - rect->top) + text_height;

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& l : lines)
      if (l.width > widest) widest = l.width;
    rect->right = rect->left + widest;
    rect->bottom = rect->top + text_height;
    return result;
  }

  const RECT clip = *rect;
  const RECT* clip_to = (format & DT_NOCLIP) ? nullptr : &clip;
  std::vector<int>& advances = g_scratch.advances;
  for (const Line& l : lines) {
    int x = rect->left;
    if (format & DT_CENTER)
      x = rect->left + (rect->right - rect->left - l.width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - l.width;
    int underline = -1;
    for (size_t u : underlined)
      if (u >= l.start && u < l.start + l.length) underline = static_cast<int>(u - l.start);
    const int* line_advances = nullptr;
    if (m.expand_tabs && s.find(u'\t', l.start) < l.start + l.length) {
      advances.clear();
      int pen = 0;
      for (size_t i = l.start; i < l.start + l.length; i++) {
        advances.push_back(m.Advance(s[i], pen));
        pen += advances.back();
      }
      line_advances = advances.data();
    }
    const int box_width = rect->right - rect->left;
    if ((format & DT_END_ELLIPSIS) && l.width > box_width && !line_advances) {
      // Cut the line so that it and "..." fit; the underline goes if its character went.
      const int dots = 3 * FontFaceAdvance(dc->font->face, u'.');
      size_t keep = l.length;
      while (keep > 0 && m.Width(s, l.start, keep) + dots > box_width) keep--;
      std::u16string cut = s.substr(l.start, keep) + u"...";
      if (underline >= static_cast<int>(keep)) underline = -1;
      x = rect->left;
      if (format & DT_CENTER)
        x = rect->left + (box_width - m.Width(s, l.start, keep) - dots) / 2;
      else if (format & DT_RIGHT)
        x = rect->right - m.Width(s, l.start, keep) - dots;
      GdiDrawTextLine(dc, x, y, cut.data(), static_cast<int>(cut.size()), nullptr, clip_to,
                      underline, format);
    } else if (l.length > 0) {
      GdiDrawTextLine(dc, x, y, s.data() + l.start, static_cast<int>(l.length), line_advances,
                      clip_to, underline, format);
    }
    y += line_height;
  }
  return result;
}
