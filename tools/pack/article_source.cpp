// Reading and writing article source. Every directive word sets one part of the style or the
// parameter byte, starting from a body paragraph: style 0x81 (regular, left, blank row after),
// parameter 0.
#include "tools/pack/article_source.h"

#include <optional>

#include "content/paragraph_stream.h"
#include "tools/pack/source_lines.h"
#include "tools/pack/source_text.h"

namespace {

struct Form {
  uint8_t fontKey = 0x01;
  uint8_t align = 0x00;
  bool blankRow = true;
  bool rule = false;
  unsigned ruleParam = 0;
  unsigned indent = 0;
  unsigned labelClass = 0;
  bool labelGiven = false;
  bool more = false;  // continuation: the text gets a leading space
  std::optional<unsigned> style;
  std::optional<unsigned> param;
};

bool ParseRuleLength(std::string_view word, unsigned* param) {
  if (word == "none") {
    *param = 0;
    return true;
  }
  unsigned n;
  if (word.size() > 2 && word.substr(word.size() - 2) == "px" &&
      ParseNumber(word.substr(0, word.size() - 2), 10, &n) && n >= 1 && n <= 160) {
    *param = n;
    return true;
  }
  if (word.size() > 1 && word.back() == '%' &&
      ParseNumber(word.substr(0, word.size() - 1), 10, &n) && n >= 2 && n <= 190 && n % 2 == 0) {
    *param = 160 + n / 2;
    return true;
  }
  return false;
}

// Applies the directive's words; false with a message for an unknown word or a bad value.
bool ApplyWords(const std::vector<std::string_view>& words, Form* f, std::string* error) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    const bool hasValue = i + 1 < words.size();
    unsigned v;
    if (w == "title") {
      f->fontKey = 0x0C;
      f->align = kStyleAlignCentre;
    } else if (w == "subtitle" || w == "centred" || w == "centered") {
      f->align = kStyleAlignCentre;
    } else if (w == "right") {
      f->align = kStyleAlignRight;
    } else if (w == "left") {
      f->align = 0x00;
    } else if (w == "bold") {
      f->fontKey |= kFontKeyBold;
    } else if (w == "small") {
      f->fontKey = static_cast<uint8_t>((f->fontKey & ~0x07) | kFontKeySmaller);
    } else if (w == "large") {
      f->fontKey = static_cast<uint8_t>((f->fontKey & ~0x07) | kFontKeyLarger);
    } else if (w == "tight") {
      f->blankRow = false;
    } else if (w == "item") {
      f->labelClass = 1;
      f->labelGiven = true;
    } else if (w == "more") {
      f->more = true;
    } else if (w == "label" && hasValue && ParseNumber(words[i + 1], 10, &v) && v <= 3) {
      f->labelClass = v;
      f->labelGiven = true;
      ++i;
    } else if (w == "indent" && hasValue && ParseNumber(words[i + 1], 10, &v) && v <= 63) {
      f->indent = v;
      ++i;
    } else if (w == "rule" && hasValue && ParseRuleLength(words[i + 1], &v)) {
      f->rule = true;
      f->ruleParam = v;
      f->align = kStyleAlignCentre;
      ++i;
    } else if (w == "style" && hasValue && words[i + 1].size() == 2 &&
               ParseNumber(words[i + 1], 16, &v) && v != 0) {
      f->style = v;
      ++i;
    } else if (w == "param" && hasValue && words[i + 1].size() == 2 &&
               ParseNumber(words[i + 1], 16, &v)) {
      f->param = v;
      ++i;
    } else {
      *error = "unknown directive or style '" + std::string(w) + "'";
      if (w == "label" || w == "indent" || w == "rule" || w == "style" || w == "param") {
        *error = "'" + std::string(w) + "' needs a value in range";
      }
      return false;
    }
  }
  if (f->more && !f->labelGiven) f->labelClass = 1;
  return true;
}

uint8_t FormStyle(const Form& f) {
  if (f.style) return static_cast<uint8_t>(*f.style);
  uint8_t s = f.align | (f.blankRow ? kStyleBlankRow : 0);
  s |= f.rule ? kStyleRuleBits : f.fontKey;
  return s;
}

uint8_t FormParam(const Form& f) {
  if (f.param) return static_cast<uint8_t>(*f.param);
  if (f.rule) return static_cast<uint8_t>(f.ruleParam);
  return static_cast<uint8_t>((f.labelClass << kParamLabelShift) | f.indent);
}

bool AppendParagraph(const Form& f, const std::string& text, std::vector<uint8_t>* stream,
                     std::string* error) {
  const uint8_t style = FormStyle(f);
  if (StyleIsRule(style) && !f.style && !text.empty()) {
    *error = "a rule paragraph has no text";
    return false;
  }
  // The record (style, parameter, text, NUL) stays below kStreamLimit bytes.
  const size_t characters = (f.more ? 1 : 0) + text.size();
  const size_t most = kStreamLimit - 4;
  if (characters > most) {
    *error = "paragraph of " + std::to_string(characters) + " characters is too long (at most " +
             std::to_string(most) + " fit)";
    return false;
  }
  stream->push_back(style);
  stream->push_back(FormParam(f));
  if (f.more) stream->push_back(' ');
  stream->insert(stream->end(), text.begin(), text.end());
  stream->push_back(0);
  return true;
}

}  // namespace

bool ParseArticleSource(std::string_view source, const std::string& fileName,
                        std::vector<uint8_t>* stream, std::string* error) {
  stream->clear();
  int lastLine = 0;
  for (const SourceLine& line : SplitSourceLines(source)) {
    lastLine = line.number;
    if (line.text.find_first_not_of(" \t") == std::string_view::npos) continue;
    Form form;
    std::string_view text = line.text;
    std::string message;
    if (text.front() == '@') {
      const size_t colon = text.find(':');
      const std::string_view head =
          text.substr(1, colon == std::string_view::npos ? std::string_view::npos : colon - 1);
      text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
      if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
      if (!ApplyWords(SplitWords(head), &form, &message)) {
        *error = SourceError(fileName, line.number, message);
        return false;
      }
    }
    std::string bytes;
    size_t at = 0;
    if (!SourceTextToBytes(text, &bytes, &message, &at)) {
      *error = SourceErrorAt(fileName, line,
                             static_cast<size_t>(text.data() - line.text.data()) + at, message);
      return false;
    }
    if (!AppendParagraph(form, bytes, stream, &message)) {
      *error = SourceError(fileName, line.number, message);
      return false;
    }
  }
  if (stream->empty()) {
    *error = SourceError(fileName, 0, "article without paragraphs");
    return false;
  }
  stream->insert(stream->end(), kArticleEndZeros, 0);
  if (stream->size() >= kStreamLimit) {
    *error = SourceError(
        fileName, lastLine,
        "article stream of " + std::to_string(stream->size()) + " bytes (the limit is 65535)");
    return false;
  }
  return true;
}

namespace {

// The short words for a text paragraph's style and parameter, or false when only the general
// form can say it.
bool ShortWords(uint8_t style, uint8_t param, bool first, bool afterTitle, std::string_view* text,
                std::string* words) {
  std::string w;
  const uint8_t key = StyleFontKey(style);
  const uint8_t align = style & kStyleAlignMask;
  const unsigned labelClass = ParamLabelClass(param);
  const unsigned indent = ParamIndent(param);
  if (StyleIsRule(style)) {
    if ((style & 0x18) != 0 || !text->empty()) return false;
    w = "rule ";
    if (param == 0)
      w += "none";
    else if (param <= 160)
      w += std::to_string(param) + "px";
    else
      w += std::to_string((param - 160) * 2) + "%";
    if (align == 0x00)
      w += " left";
    else if (align == kStyleAlignRight)
      w += " right";
    else if (align != kStyleAlignCentre)
      return false;
  } else if (style == kStyleTitle && param == 0 && first) {
    w = "title";
  } else {
    switch (key) {
      case 0x01:
        break;
      case 0x09:
        w += " bold";
        break;
      case 0x02:
        w += " small";
        break;
      case 0x0A:
        w += " small bold";
        break;
      case 0x04:
        w += " large";
        break;
      case 0x0C:
        w += " large bold";
        break;
      default:
        return false;
    }
    if (align == kStyleAlignCentre) {
      w = (style == kStyleSubtitle && param == 0 && afterTitle ? " subtitle" : " centred") + w;
    } else if (align == kStyleAlignRight) {
      w += " right";
    } else if (align != 0x00) {
      return false;
    }
    if (labelClass >= 1 && !text->empty() && text->front() == ' ') {
      w += " more";
      text->remove_prefix(1);
      if (labelClass != 1) w += " label " + std::to_string(labelClass);
    } else if (labelClass == 1) {
      w += " item";
    } else if (labelClass > 1) {
      w += " label " + std::to_string(labelClass);
    }
    if (indent != 0) w += " indent " + std::to_string(indent);
    if (!w.empty()) w.erase(0, 1);
  }
  if (!StyleHasBlankRow(style)) w += w.empty() ? "tight" : " tight";
  *words = w;
  return true;
}

std::string Hex2(unsigned v) {
  const char* digits = "0123456789ABCDEF";
  return {digits[(v >> 4) & 15], digits[v & 15]};
}

}  // namespace

bool WriteArticleSource(const std::vector<uint8_t>& stream, std::string* source,
                        std::string* error) {
  source->clear();
  ParagraphRecord r;
  size_t end = 0;
  int index = 0;
  bool afterTitle = false;
  for (bool more = ParagraphFirst(stream.data(), stream.size(), &r); more;
       more = ParagraphNext(stream.data(), stream.size(), &r), ++index) {
    std::string_view text(reinterpret_cast<const char*>(stream.data()) + r.text, r.textLength);
    std::string words;
    if (!ShortWords(r.style, r.parameter, index == 0, afterTitle, &text, &words)) {
      words = "style " + Hex2(r.style) + " param " + Hex2(r.parameter);
      text = std::string_view(reinterpret_cast<const char*>(stream.data()) + r.text, r.textLength);
    }
    const std::string body = BytesToSourceText(text);
    if (words.empty() && !body.empty() && body.front() != '@' && body.front() != ' ') {
      *source += body;
    } else {
      *source += "@" + words + (body.empty() ? std::string(words.empty() ? ":" : "") : ": " + body);
    }
    *source += "\n";
    afterTitle = index == 0 && r.style == kStyleTitle;
    end = r.next;
  }
  if (stream.size() != end + kArticleEndZeros || stream.size() < kArticleEndZeros ||
      stream[stream.size() - 1] != 0 || stream[stream.size() - 2] != 0 ||
      stream[stream.size() - 3] != 0 || end == 0) {
    *error = "the stream does not end in its records and three zero bytes";
    return false;
  }
  return true;
}
