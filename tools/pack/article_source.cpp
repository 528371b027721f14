// Reading and writing article source. Every directive word sets one part of the style or the
// parameter byte, starting from a body paragraph: style 0x81 (regular, left, blank row after),
// parameter 0.
#include "tools/pack/article_source.h"

#include <optional>

#include "content/paragraph_stream.h"
#include "tools/pack/source_lines.h"
#include "tools/pack/source_text.h"

namespace {

// Turns article source into a paragraph stream and back. When reading, each line that is not blank
// gets a fresh Form, ApplyWords fills it from the directive, and AppendParagraph packs it into
// style, parameter, text and a zero byte; three zeros then close the stream. When writing,
// ShortWords looks for directive words that give the same two bytes, and the general form "style
// XX param XX" takes over where it finds none. The two directions depend on each other: a change
// to what a word sets in ApplyWords needs the matching change in ShortWords.
struct Form {
  uint8_t font_key = 0x01;
  uint8_t align = 0x00;
  bool blank_row = true;
  bool rule = false;
  unsigned rule_param = 0;
  unsigned indent = 0;
  unsigned label_class = 0;
  bool label_given = false;
  bool more = false;  // continuation: the text gets a leading space
  std::optional<unsigned> style;
  std::optional<unsigned> param;
};

// Packs two units into one parameter byte: 0 is none, 1 to 160 are pixels, and 161 to 255 are
// percentages in steps of two. "50%" gives 160 + 25 = 185 and the largest, "190%", gives 255. Odd
// percentages are refused because halving would lose the odd one.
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
  // Words apply from left to right and a later one overrides an earlier one. A word with a value
  // skips that value with the extra ++i.
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    const bool has_value = i + 1 < words.size();
    unsigned v;
    if (w == "title") {
      // Replaces the whole font key, so "small title" ends up large and bold, while "title small"
      // keeps the bold bit and changes only the size.
      f->font_key = 0x0C;
      f->align = kStyleAlignCentre;
    } else if (w == "subtitle" || w == "centred" || w == "centered") {
      f->align = kStyleAlignCentre;
    } else if (w == "right") {
      f->align = kStyleAlignRight;
    } else if (w == "left") {
      f->align = 0x00;
    } else if (w == "bold") {
      f->font_key |= kFontKeyBold;
    } else if (w == "small") {
      // The size is in the low three bits; clearing just those keeps a bold set earlier, so "bold
      // small" and "small bold" give the same key.
      f->font_key = static_cast<uint8_t>((f->font_key & ~0x07) | kFontKeySmaller);
    } else if (w == "large") {
      f->font_key = static_cast<uint8_t>((f->font_key & ~0x07) | kFontKeyLarger);
    } else if (w == "tight") {
      f->blank_row = false;
    } else if (w == "item") {
      f->label_class = 1;
      f->label_given = true;
    } else if (w == "more") {
      f->more = true;
    } else if (w == "label" && has_value && ParseNumber(words[i + 1], 10, &v) && v <= 3) {
      f->label_class = v;
      f->label_given = true;
      ++i;
    } else if (w == "indent" && has_value && ParseNumber(words[i + 1], 10, &v) && v <= 63) {
      f->indent = v;
      ++i;
    } else if (w == "rule" && has_value && ParseRuleLength(words[i + 1], &v)) {
      f->rule = true;
      f->rule_param = v;
      // A rule is centred unless a later word says otherwise: "rule 50% left" is at the left, but
      // "left rule 50%" is centred.
      f->align = kStyleAlignCentre;
      ++i;
    } else if (w == "style" && has_value && words[i + 1].size() == 2 &&
               ParseNumber(words[i + 1], 16, &v) && v != 0) {
      f->style = v;
      ++i;
    } else if (w == "param" && has_value && words[i + 1].size() == 2 &&
               ParseNumber(words[i + 1], 16, &v)) {
      f->param = v;
      ++i;
    } else {
      *error = "unknown directive or style '" + std::string(w) + "'";
      // A known word lands here when its value is missing, malformed or out of range, and gets a
      // message of its own.
      if (w == "label" || w == "indent" || w == "rule" || w == "style" || w == "param") {
        *error = "'" + std::string(w) + "' needs a value in range";
      }
      return false;
    }
  }
  // A continuation takes label class 1 by default. label_given tells an explicit "label 0" from no
  // label word at all, so "more label 0" keeps class 0.
  if (f->more && !f->label_given) f->label_class = 1;
  return true;
}

// An explicit style byte wins over every other word. Otherwise a rule puts kStyleRuleBits where a
// text paragraph has its font key, so font words have no effect on a rule.
uint8_t FormStyle(const Form& f) {
  if (f.style) return static_cast<uint8_t>(*f.style);
  uint8_t s = f.align | (f.blank_row ? kStyleBlankRow : 0);
  s |= f.rule ? kStyleRuleBits : f.font_key;
  return s;
}

// The byte has two meanings: the length for a rule, the label class above the indent for text. An
// explicit param overrides both.
uint8_t FormParam(const Form& f) {
  if (f.param) return static_cast<uint8_t>(*f.param);
  if (f.rule) return static_cast<uint8_t>(f.rule_param);
  return static_cast<uint8_t>((f.label_class << kParamLabelShift) | f.indent);
}

bool AppendParagraph(const Form& f, const std::string& text, std::vector<uint8_t>* stream,
                     std::string* error) {
  const uint8_t style = FormStyle(f);
  // Text is let through when the style byte was given explicitly, because WriteArticleSource uses
  // that form for a rule that carries text.
  if (StyleIsRule(style) && !f.style && !text.empty()) {
    *error = "a rule paragraph has no text";
    return false;
  }
  // The record (style, parameter, text, NUL) stays below kStreamLimit bytes.
  const size_t characters = (f.more ? 1 : 0) + text.size();
  // Style, parameter and the ending zero take three bytes, so the longest text makes a record of
  // kStreamLimit - 1. The check comes before the first push_back, so a refused paragraph leaves
  // the stream as it was.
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

// On failure the stream keeps the paragraphs appended before the error, so it is usable only when
// this returns true.
bool ParseArticleSource(std::string_view source, const std::string& file_name,
                        std::vector<uint8_t>* stream, std::string* error) {
  stream->clear();
  int last_line = 0;
  for (const SourceLine& line : SplitSourceLines(source)) {
    last_line = line.number;
    // Blank lines make no paragraph; an empty paragraph has to be written as "@:".
    if (line.text.find_first_not_of(" \t") == std::string_view::npos) continue;
    Form form;
    std::string_view text = line.text;
    std::string message;
    if (text.front() == '@') {
      // The first colon ends the directive: "@title: A: B" has the head "title" and the text "A:
      // B". Without a colon the whole line is directive and the text is empty.
      const size_t colon = text.find(':');
      const std::string_view head =
          text.substr(1, colon == std::string_view::npos ? std::string_view::npos : colon - 1);
      text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
      // Only one space is dropped, so a second one belongs to the text.
      if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
      if (!ApplyWords(SplitWords(head), &form, &message)) {
        *error = SourceError(file_name, line.number, message);
        return false;
      }
    }
    std::string bytes;
    size_t at = 0;
    // text is still a view into the source line, so adding the offset of the failing character
    // gives SourceErrorAt its place in that line.
    if (!SourceTextToBytes(text, &bytes, &message, &at)) {
      *error = SourceErrorAt(file_name, line, text.data() + at, message);
      return false;
    }
    if (!AppendParagraph(form, bytes, stream, &message)) {
      *error = SourceError(file_name, line.number, message);
      return false;
    }
  }
  if (stream->empty()) {
    *error = SourceError(file_name, 0, "article without paragraphs");
    return false;
  }
  stream->insert(stream->end(), kArticleEndZeros, 0);
  // AppendParagraph limits single records; this limits their sum with the closing zeros, and the
  // last line is named because no single line is at fault.
  if (stream->size() >= kStreamLimit) {
    *error = SourceError(
        file_name, last_line,
        "article stream of " + std::to_string(stream->size()) + " bytes (the limit is 65535)");
    return false;
  }
  return true;
}

namespace {

// The short words for a text paragraph's style and parameter, or false when only the general
// form can say it.
bool ShortWords(uint8_t style, uint8_t param, bool first, bool after_title, std::string_view* text,
                std::string* words) {
  std::string w;
  const uint8_t key = StyleFontKey(style);
  const uint8_t align = style & kStyleAlignMask;
  const unsigned label_class = ParamLabelClass(param);
  const unsigned indent = ParamIndent(param);
  if (StyleIsRule(style)) {
    if ((style & 0x18) != 0 || !text->empty()) return false;
    w = "rule ";
    // Reverses ParseRuleLength: 185 becomes (185 - 160) * 2 = 50%.
    if (param == 0)
      w += "none";
    else if (param <= 160)
      w += std::to_string(param) + "px";
    else
      w += std::to_string((param - 160) * 2) + "%";
    // Centre is what "rule" sets by itself, so only the other alignments are written out.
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
      // Goes in front of the font words. Both words set the same alignment and nothing else, so
      // the choice affects how the source reads and not the bytes.
      w = (style == kStyleSubtitle && param == 0 && after_title ? " subtitle" : " centred") + w;
    } else if (align == kStyleAlignRight) {
      w += " right";
    } else if (align != 0x00) {
      return false;
    }
    // The leading space moves from the text into the word "more", which puts it back on reading.
    // With class 0 the space stays in the text, since "more" alone would make the class 1.
    if (label_class >= 1 && !text->empty() && text->front() == ' ') {
      w += " more";
      text->remove_prefix(1);
      if (label_class != 1) w += " label " + std::to_string(label_class);
    } else if (label_class == 1) {
      w += " item";
    } else if (label_class > 1) {
      w += " label " + std::to_string(label_class);
    }
    if (indent != 0) w += " indent " + std::to_string(indent);
    // Each word was added with a space before it; the first one goes.
    if (!w.empty()) w.erase(0, 1);
  }
  if (!StyleHasBlankRow(style)) w += w.empty() ? "tight" : " tight";
  *words = w;
  return true;
}

// Always two digits, as the reader accepts style and param values of exactly that length.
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
  bool after_title = false;
  for (bool more = ParagraphFirst(stream.data(), stream.size(), &r); more;
       more = ParagraphNext(stream.data(), stream.size(), &r), ++index) {
    std::string_view text(reinterpret_cast<const char*>(stream.data()) + r.Text, r.TextLength);
    std::string words;
    if (!ShortWords(r.Style, r.Parameter, index == 0, after_title, &text, &words)) {
      words = "style " + Hex2(r.Style) + " param " + Hex2(r.Parameter);
      text = std::string_view(reinterpret_cast<const char*>(stream.data()) + r.Text, r.TextLength);
    }
    const std::string body = BytesToSourceText(text);
    // Plain text needs no directive. Text starting with '@' would be read as one, and an empty
    // line would be skipped, so both get "@:" in front.
    if (words.empty() && !body.empty() && body.front() != '@' && body.front() != ' ') {
      *source += body;
    } else {
      *source += "@" + words + (body.empty() ? std::string(words.empty() ? ":" : "") : ": " + body);
    }
    *source += "\n";
    // True only while the second paragraph is handled, the one place where "subtitle" is written.
    after_title = index == 0 && r.Style == kStyleTitle;
    end = r.Next;
  }
  // The records and three zeros must account for every byte. The length is tested before the last
  // bytes are read, and end is still 0 when there was no paragraph, which the reader refuses too.
  if (stream.size() != end + kArticleEndZeros || stream.size() < kArticleEndZeros ||
      stream[stream.size() - 1] != 0 || stream[stream.size() - 2] != 0 ||
      stream[stream.size() - 3] != 0 || end == 0) {
    *error = "the stream does not end in its records and three zero bytes";
    return false;
  }
  return true;
}
