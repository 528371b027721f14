// Measuring labels with the article view's own fonts (MakeStyleFont at the default FontSpec) on
// a memory device context, so the numbers are those the reader lays out with.
#include "tools/labels/label_fit.h"

#include <cstdio>

#include "content/paragraph_stream.h"
#include "platform/win32.h"
#include "view/article_view.h"

namespace {

struct StyleMetrics {
  int max_char_width = 0;
  int label_pixels = 0;  // the widest label with its space
};

// The widest of the labels, each with a space, at the font of `style`, and its tmMaxCharWidth:
// one device context and font for the whole list.
StyleMetrics Measure(uint8_t style, const std::vector<std::string>& labels) {
  StyleMetrics m;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return m;
  FontSpec spec{};
  HFONT font = MakeStyleFont(&spec, static_cast<BYTE>(style & kStyleFontKeyMask));
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) m.max_char_width = tm.tmMaxCharWidth;
  for (const std::string& label : labels) {
    std::u16string text;
    for (char c : label) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    text.push_back(u' ');
    SIZE size{};
    if (GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size) &&
        size.cx > m.label_pixels)
      m.label_pixels = size.cx;
  }
  if (font) {
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  DeleteDC(dc);
  return m;
}

int AreaOf(int label_class, int max_char_width) {
  return (label_class + 1) * max_char_width / 2;
}

}  // namespace

LabelFit MeasureLabel(uint8_t style, int label_class, const std::string& label) {
  StyleMetrics m = Measure(style, {label});
  return LabelFit{m.label_pixels, AreaOf(label_class, m.max_char_width)};
}

int SmallestLabelClass(uint8_t style, const std::vector<std::string>& labels) {
  StyleMetrics m = Measure(style, labels);
  for (int c = 1; c < 3; ++c)
    if (m.label_pixels <= AreaOf(c, m.max_char_width)) return c;
  return 3;
}

std::string LabelsThatDoNotFit(const std::vector<std::vector<uint8_t>>& articles) {
  std::string out;
  for (size_t a = 0; a < articles.size(); ++a) {
    const std::vector<uint8_t>& s = articles[a];
    ParagraphRecord r;
    bool text_before = false;
    for (bool more = ParagraphFirst(s.data(), s.size(), &r); more;
         more = ParagraphNext(s.data(), s.size(), &r)) {
      const char* text = reinterpret_cast<const char*>(s.data() + r.Text);
      const int label_class = static_cast<int>(ParamLabelClass(r.Parameter));
      const bool rule = StyleIsRule(r.Style);
      // A continuation (a text beginning with a space after a line of text) has no label.
      const bool labelled =
          !rule && label_class != 0 && !(text_before && r.TextLength > 0 && text[0] == ' ');
      if (!rule && r.TextLength > 0) text_before = true;
      if (!labelled) continue;
      std::string label(text, r.TextLength);
      label = label.substr(0, label.find(' '));
      LabelFit fit = MeasureLabel(r.Style, label_class, label);
      if (fit.need <= fit.area) continue;
      char line[160];
      std::snprintf(line, sizeof line, "article %zu: \"%s\" needs %d pixels, class %d gives %d\n",
                    a + 1, label.c_str(), fit.need, label_class, fit.area);
      out += line;
    }
  }
  return out;
}
