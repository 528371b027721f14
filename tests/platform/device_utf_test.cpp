// UTF-8 to UTF-16 at the device's edges: the strict form refuses what is not UTF-8 (script and
// registry text), the lossy form keeps going with U+FFFD (the executable's path).
#include <gtest/gtest.h>

#include <string>

#include "platform/base/utf.h"

namespace {

struct UtfCase {
  const char* name;
  std::string bytes;
  bool valid;
  std::u16string lossy;  // also the strict result when valid
};

void PrintTo(const UtfCase& c, std::ostream* out) {
  *out << c.name;
}

const UtfCase kCases[] = {
    {"Ascii", "abc", true, u"abc"},
    {"TwoThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true,
     u"\u00E9\u20AC\U0001F600"},
    {"BadLeadByte",
     "a\xFF"
     "b",
     false, u"a\uFFFDb"},
    {"CutShortAtTheEnd", "a\xE2\x82", false, u"a\uFFFD\uFFFD"},
    {"Overlong", "\xC0\xAF", false, u"\uFFFD\uFFFD"},
    {"EncodedSurrogate", "\xED\xA0\x80", false, u"\uFFFD\uFFFD\uFFFD"},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", false, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

class UtfTest : public testing::TestWithParam<UtfCase> {};

TEST_P(UtfTest, StrictRefusesAndLossyReplaces) {
  const UtfCase& c = GetParam();
  std::u16string strict;
  EXPECT_EQ(Utf16FromUtf8(c.bytes, &strict), c.valid);
  if (c.valid) {
    EXPECT_EQ(strict, c.lossy);
  }
  EXPECT_EQ(Utf16FromUtf8Lossy(c.bytes), c.lossy);
}

INSTANTIATE_TEST_SUITE_P(Bytes, UtfTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<UtfCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Utf, RoundTripKeepsSurrogatePairs) {
  const std::u16string text = u"x\U0001F600y";
  std::u16string back;
  ASSERT_TRUE(Utf16FromUtf8(Utf8FromUtf16(text), &back));
  EXPECT_EQ(back, text);
}

}  // namespace
