// The article as clipboard text: the conversion of small streams (paragraphs, blank rows, rules
// of every kind of parameter, bytes above 0x7F), the size estimate and its formula, and a buffer
// too small for the text, which is refused without a write past its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard/clipboard_export.h"
#include "platform/device.h"
#include "shell/common/allocate.h"
#include "tests/clipboard/clipboard_test_support.h"
#include "tests/shell/reader_test_support.h"

namespace {

using ArticleTextTest = ReaderTest;

std::u16string Hyphens(size_t n) {
  return std::u16string(n, u'-');
}

struct ConvertCase {
  const char* name;
  std::vector<TestRecord> records;
  std::u16string text;
};

TEST_F(ArticleTextTest, ParagraphsBecomeLinesAndRulesHyphens) {
  // A style whose low three bits are all set is a rule. Its parameter is the number of hyphens up
  // to 160 and counts double above that: 197 gives (197 - 160) * 2 = 74, and 161 drops to 2. The
  // style bit 0x80 adds a second CR LF, which is why 0x47 ends with one and 0xC7 with two.
  const ConvertCase cases[] = {
      {"a blank row after A", {{0x81, 0, "A"}, {0x01, 0, "B"}}, u"A\r\n\r\nB\r\n"},
      {"rule 197 with its blank row", {{0xC7, 197, ""}}, Hyphens(74) + u"\r\n\r\n"},
      {"rule 172", {{0xC7, 172, ""}}, Hyphens(24) + u"\r\n\r\n"},
      {"rule 0: no hyphens", {{0x07, 0, ""}}, u"\r\n"},
      {"rule 160", {{0x47, 160, ""}}, Hyphens(160) + u"\r\n"},
      {"rule 161", {{0x87, 161, ""}}, Hyphens(2) + u"\r\n\r\n"},
      {"rule 210", {{0xC7, 210, ""}}, Hyphens(100) + u"\r\n\r\n"},
      {"rule 255", {{0xC7, 255, ""}}, Hyphens(190) + u"\r\n\r\n"},
      {"a rule's text is skipped", {{0x07, 3, "xyz"}}, u"---\r\n"},
      {"0x80 to 0x9F become the Windows-1252 characters shown",
       {{0x01, 0, "\x95 \x82\x85\x80\x9f"}},
       u"\u2022 \u201a\u2026\u20ac\u0178\r\n"},
      {"the five positions Windows-1252 leaves empty stay",
       {{0x01, 0, "\x81\x8d\x8f\x90\x9d"}},
       u"\u0081\u008d\u008f\u0090\u009d\r\n"},
      {"0xA0 to 0xFF widen as they are", {{0x01, 0, "\xa0\xe9\xff"}}, u"\u00a0\u00e9\u00ff\r\n"},
      {"a paragraph of symbols only, filling its estimate",
       {{0x01, 0, std::string(40, '\x85')}},
       std::u16string(40, u'\u2026') + u"\r\n"},
      {"indents, labels and styles leave no mark",
       {{0xCC, 0, "Title"}, {0x01, 0x58, "1. Item"}, {0x41, 0x0C, "centred"}},
       u"Title\r\n\r\n1. Item\r\ncentred\r\n"},
      {"an empty paragraph", {{0x01, 0, ""}}, u"\r\n"},
      {"no records", {}, u""},
  };
  for (const ConvertCase& c : cases) {
    std::string bytes = StreamBytes(c.records);
    // Points into `bytes`, which must therefore live until the conversion is done.
    const auto* stream = reinterpret_cast<const ParagraphStream*>(bytes.data());
    size_t size = 0;
    // Returns the allocated buffer itself and puts its size in bytes, not units, in `size`; the
    // caller releases it with FreeBlock.
    WCHAR* buffer = EstimateTextSize(stream, &size);
    ASSERT_NE(buffer, nullptr) << c.name;
    // The estimate may be larger than the text but never smaller; the 1 is the final 0 unit.
    EXPECT_GE(size, (c.text.size() + 1) * sizeof(WCHAR)) << c.name;
    EXPECT_EQ(ConvertArticleText(stream, buffer, size), kConvertDone) << c.name;
    EXPECT_EQ(std::u16string(buffer), c.text) << c.name;
    FreeBlock(buffer);
  }
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

TEST_F(ArticleTextTest, TheEstimateFollowsItsFormula) {
  struct Case {
    const char* name;
    std::vector<TestRecord> records;
    size_t units;  // L + L / 2 + 2 B + R1 + R2 + I + 1
  } cases[] = {
      {"A and B", {{0x81, 0, "A"}, {0x01, 0, "B"}}, 8 + 4 + 2 * 3 + 1},
      // L 11, B 5, R1 100, R2 74, I 12.
      {"text, rules and an indent",
       {{0x81, 0x0C, "Ab"}, {0xC7, 197, ""}, {0x07, 100, ""}},
       11 + 5 + 2 * 5 + 100 + 74 + 12 + 1},
      {"a label class counts only its indent", {{0x01, 0xD8, "x"}}, 4 + 2 + 2 + 24 + 1},
      {"no records", {}, 1},
  };
  for (const Case& c : cases) {
    std::string bytes = StreamBytes(c.records);
    size_t size = 0;
    WCHAR* buffer = EstimateTextSize(reinterpret_cast<const ParagraphStream*>(bytes.data()), &size);
    ASSERT_NE(buffer, nullptr) << c.name;
    EXPECT_EQ(size, c.units * sizeof(WCHAR)) << c.name;
    FreeBlock(buffer);
  }
}

TEST_F(ArticleTextTest, ABufferTooSmallIsRefusedWithoutAWritePastIt) {
  std::string bytes = StreamBytes({{0x81, 0, "Hello"}, {0xC7, 165, ""}});
  const auto* stream = reinterpret_cast<const ParagraphStream*>(bytes.data());
  // Rule 165 gives 10 hyphens, so the text has 5 + 4 + 10 + 4 = 23 units and needs 24 with its 0,
  // or 48 bytes.
  const std::u16string text = u"Hello\r\n\r\n" + Hyphens(10) + u"\r\n\r\n";
  const size_t needed = (text.size() + 1) * sizeof(WCHAR);
  constexpr WCHAR kGuard = 0xBEEF;
  struct Case {
    const char* name;
    size_t bytes;
    int result;
  } cases[] = {
      {"exactly the text and its 0", needed, kConvertDone},
      {"an odd byte more", needed + 1, kConvertDone},
      {"no room for the 0", needed - sizeof(WCHAR), kConvertOverflow},
      {"half a unit short", needed - 1, kConvertOverflow},
      {"no room at all", 0, kConvertOverflow},
  };
  for (const Case& c : cases) {
    DeviceClearMessageBoxes();
    // The vector is 8 units longer than the text, so a write past the size passed in lands in
    // memory the test owns and shows up as a changed guard unit.
    std::vector<WCHAR> buffer(text.size() + 8, kGuard);
    // Only a refusal brings up a message box, so an answer is queued just for those cases.
    if (c.result == kConvertOverflow) DeviceQueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(ConvertArticleText(stream, buffer.data(), c.bytes), c.result) << c.name;
    // The division rounds down, so half a unit counts as outside: 47 bytes give 23 usable units,
    // and the check starts at unit 23.
    for (size_t k = c.bytes / sizeof(WCHAR); k < buffer.size(); ++k)
      ASSERT_EQ(buffer[k], kGuard) << c.name << ": unit " << k << " lies past the buffer";
    if (c.result == kConvertDone) {
      EXPECT_EQ(std::u16string(buffer.data()), text) << c.name;
      EXPECT_TRUE(DeviceMessageBoxes().empty()) << c.name;
    } else {
      ASSERT_EQ(DeviceMessageBoxes().size(), 1u) << c.name;
      const MessageBoxRecord& box = DeviceMessageBoxes()[0];
      EXPECT_EQ(box.text, u"(obuf > (start + size))") << c.name;
      EXPECT_TRUE(box.caption_null) << c.name << ": the system's own caption";
      EXPECT_EQ(box.type, 0u) << c.name;
    }
  }
}

}  // namespace
