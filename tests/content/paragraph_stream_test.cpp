// The paragraph record walk and the meaning of the style and parameter bytes.
#include "content/paragraph_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/content/stream_bytes.h"

namespace {

// Builds or spells out small paragraph streams and checks how they are walked and how their style
// and parameter bytes are read. Texts gathers the text of each record by calling ParagraphFirst
// once and then ParagraphNext on the same record, which carries the position from one call to the
// next. The later tests need no stream: they pass single bytes to the helper functions and compare
// the meaning.
std::vector<std::string> Texts(const std::vector<uint8_t>& s) {
  std::vector<std::string> texts;
  ParagraphRecord r;
  for (bool more = ParagraphFirst(s.data(), s.size(), &r); more;
       more = ParagraphNext(s.data(), s.size(), &r)) {
    texts.emplace_back(reinterpret_cast<const char*>(s.data()) + r.Text, r.TextLength);
  }
  return texts;
}

TEST(ParagraphWalk, ReadsEveryRecordInOrder) {
  const auto s = StreamBytes(
      {{0xCC, 0x00, "Title"}, {0xC1, 0x00, "Sub"}, {0xC7, 0xAC, ""}, {0x81, 0x58, "1. item"}});
  EXPECT_EQ(Texts(s), (std::vector<std::string>{"Title", "Sub", "", "1. item"}));
  ParagraphRecord r;
  ASSERT_TRUE(ParagraphFirst(s.data(), s.size(), &r));
  EXPECT_EQ(r.Offset, 0u);
  EXPECT_EQ(r.Style, 0xCC);
  EXPECT_EQ(r.Text, 2u);
  // The first record takes a style byte, a parameter byte, five letters and a NUL, so the next one
  // starts at 8.
  EXPECT_EQ(r.Next, 8u);
}

TEST(ParagraphWalk, EndsAtTheFirstZeroStyleByte) {
  EXPECT_TRUE(Texts({0, 0, 0}).empty());
  // The zero style byte ends the walk even though text follows it.
  EXPECT_TRUE(Texts({0, 'x', 'y', 0}).empty());
  auto s = StreamBytes({{0x81, 0x00, "one"}});
  s.insert(s.end(), {0x81, 0, 't', 'w', 'o', 0});  // after the end: never read
  EXPECT_EQ(Texts(s), (std::vector<std::string>{"one"}));
}

TEST(ParagraphWalk, StaysInsideTheLengthOfAnUnendedStream) {
  // The streams are exactly as long as written, so a read past them shows under the sanitizer.
  const struct {
    const char* name;
    std::vector<uint8_t> stream;
    std::vector<std::string> texts;
  } cases[] = {
      {"a style byte and nothing else", {0x81}, {}},
      {"a text without its NUL", {0x81, 0x00, 'a', 'b'}, {}},
      {"a second record cut short", {0x81, 0x00, 'a', 0, 0x81, 0x00}, {"a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(c.stream), c.texts) << c.name;
}

TEST(StyleByte, Bits) {
  for (uint8_t rule : {0x07, 0x47, 0x87, 0xC7}) EXPECT_TRUE(StyleIsRule(rule)) << int(rule);
  for (uint8_t text : {0x01, 0x06, 0x81, 0xCC}) EXPECT_FALSE(StyleIsRule(text)) << int(text);
  // Bits 0x60 choose the alignment: 0x20 alone is right, 0x40 alone is centre as in 0xC1, and both
  // or neither mean left.
  EXPECT_EQ(StyleAlignment(0x60), ParagraphAlign::kLeft);
  EXPECT_EQ(StyleAlignment(0x00), ParagraphAlign::kLeft);
  EXPECT_EQ(StyleAlignment(0x20), ParagraphAlign::kRight);
  EXPECT_EQ(StyleAlignment(0xC1), ParagraphAlign::kCentre);
  // Blue needs both 0x08 and 0x04 in the key; either one alone is not enough.
  EXPECT_TRUE(FontKeyIsBlue(0x0C));
  EXPECT_TRUE(FontKeyIsBlue(0x0E));
  EXPECT_FALSE(FontKeyIsBlue(0x08));
  EXPECT_FALSE(FontKeyIsBlue(0x04));
  EXPECT_EQ(StyleFontKey(0xCC), 0x0C);
  EXPECT_TRUE(StyleHasBlankRow(0x81));
  EXPECT_FALSE(StyleHasBlankRow(0x41));
  // 0x58 splits into an indent of 24 in the low six bits and a label class of 1 in the top two.
  EXPECT_EQ(ParamIndent(0x58), 24u);
  EXPECT_EQ(ParamLabelClass(0x58), 1u);
  EXPECT_EQ(ParamLabelClass(0xC0), 3u);
}

TEST(RuleLength, PixelsPercentAndTheViewWidth) {
  struct Case {
    uint8_t param;
    unsigned width;
    unsigned length;
  };
  // Values up to 160 are pixels, and each step above 160 adds two percent of the width, rounded
  // down: 172 is 24 percent, and 24 percent of 240 is 57.6, giving 57. Both kinds stop at the view
  // width, so 160 in a width of 100 gives 100 and 255 gives the full 240.
  const Case cases[] = {
      {0, 240, 0},    {1, 240, 1},     {160, 240, 160}, {160, 100, 100}, {161, 240, 4},
      {172, 240, 57}, {185, 240, 120}, {210, 240, 240}, {255, 240, 240}, {197, 240, 177},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuleLength(c.param, c.width), c.length) << int(c.param) << " " << c.width;
  }
}

}  // namespace
