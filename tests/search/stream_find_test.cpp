// The fast scans against their definition: hand-made streams for each rule (paragraph bounds,
// overlapping matches, the case rule on ASCII letters only, the start offset), and many random
// streams and patterns compared with the byte-by-byte reference.
#include "search/stream_find.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/content/stream_bytes.h"
#include "tests/search/find_reference.h"

namespace {

using Paragraph = StreamRecord;

// One row of the table. Both start and expected count from the first byte of the stream, so style,
// parameter and terminator bytes are included. The first text begins at 2, so no match can lie at
// 0 and that value is free to mean none.
struct FindCase {
  const char* name;
  std::vector<Paragraph> paragraphs;
  std::string pattern;
  bool match_case;
  size_t start;
  size_t expected;  // stream offset, 0 for none
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* out) {
  *out << c.name;
}

// Texts start at offset 2; a second paragraph after "abc" starts at 2 + 4 + 2 = 8.
const FindCase kCases[] = {
    {"FoundInTheFirstParagraph", {{0x01, 0, "xx abc"}}, "abc", false, 0, 5},
    {"FoundInALaterParagraph", {{0x01, 0, "abc"}, {0x81, 0, "zz key"}}, "key", true, 0, 11},
    {"EveryStyleIsSearched",
     {{0xCC, 0, "Title"}, {0x07, 0x64, ""}, {0x02, 0x45, "x"}},
     "x",
     true,
     0,
     13},
    {"NotAcrossTwoParagraphs", {{0x01, 0, "ab"}, {0x01, 0, "cd"}}, "bc", false, 0, 0},
    {"NeverTheStyleOrParameterBytes", {{0x01, 0, "a"}, {0x41, 0x42, "c"}}, "ABc", true, 0, 0},
    {"AtAParagraphsEnd", {{0x01, 0, "abcdefghijklmnopqrstuvwxyz0123456789"}}, "789", true, 0, 35},
    {"AaaaFirst", {{0x01, 0, "aaaa"}}, "aa", false, 0, 2},
    {"AaaaOneByteOn", {{0x01, 0, "aaaa"}}, "aa", false, 3, 3},
    {"AaaaTwoBytesOn", {{0x01, 0, "aaaa"}}, "aa", false, 4, 4},
    {"AaaaNoThird", {{0x01, 0, "aaaa"}}, "aa", false, 5, 0},
    {"StartInsideALaterParagraph", {{0x01, 0, "key"}, {0x01, 0, "key key"}}, "key", true, 9, 12},
    {"StartBeforeTheFirstText", {{0x01, 0, "key"}}, "key", true, 0, 2},
    {"StartPastTheText", {{0x01, 0, "key"}, {0x01, 0, "no"}}, "key", true, 4, 0},
    {"NoCaseFindsCapitals", {{0x01, 0, "xABC"}}, "abc", false, 0, 3},
    {"NoCaseFindsMixed", {{0x01, 0, "aBc"}}, "AbC", false, 0, 2},
    {"MatchCaseRefusesCapitals", {{0x01, 0, "ABC abc"}}, "abc", true, 0, 6},
    {"BracketIsNotBrace", {{0x01, 0, "{a}"}}, "[a", false, 0, 0},
    {"AtIsNotBacktick", {{0x01, 0, "`x"}}, "@x", false, 0, 0},
    {"HighBytesOnlyThemselves", {{0x01, 0, "caf\xC9 caf\xE9"}}, "caf\xE9", false, 0, 7},
    {"HighByteAgainstLetter", {{0x01, 0, "\xC1\xE1"}}, "a", false, 0, 0},
    {"OneBytePattern", {{0x01, 0, "xyz"}, {0x01, 0, "Q"}}, "q", false, 0, 8},
    {"PatternLongerThanText", {{0x01, 0, "ab"}}, "abc", false, 0, 0},
    {"EmptyStream", {}, "a", false, 0, 0},
    {"ThirtyThreeBytes",
     {{0x01, 0, "a long line: " + std::string(40, 'z') + "Q"}},
     std::string(32, 'Z') + "q",
     false,
     0,
     2 + 13 + 8},
};

class StreamFindTest : public testing::TestWithParam<FindCase> {};

// Each row goes through both fast scans and the reference with the same hand-worked offset. The
// reference is thereby tested too, which the random comparison further down relies on.
TEST_P(StreamFindTest, FindsWhatTheDefinitionFinds) {
  const FindCase& c = GetParam();
  const std::vector<uint8_t> s = StreamBytes(c.paragraphs);
  // This form learns the end of the stream from its bytes alone, while the bounded one below is
  // also given the size.
  EXPECT_EQ(SearchStream(s.data(), c.start, c.pattern.c_str(), c.match_case), c.expected);
  EXPECT_EQ(SearchStreamBounded(s.data(), s.size(), c.start, c.pattern.c_str(), c.match_case),
            c.expected);
  EXPECT_EQ(ReferenceFindInStream(s.data(), c.start, c.pattern.c_str(), c.match_case), c.expected);
}

// The row's name becomes part of the test's name, so a new row needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Streams, StreamFindTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FindCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FindNoCase, IsStrstrWithTheLettersCaseIgnored) {
  struct Case {
    const char* text;
    const char* pattern;
    int position;  // -1 for none
  };
  // The bracket and brace rows matter because '[' (0x5B) and '{' (0x7B) differ by the same bit,
  // 0x20, as a letter's two cases. Ignoring that bit for every byte would match them. The same
  // holds for 0xE9 and 0xC9, so that row expects position 2, not 0.
  const Case cases[] = {
      {"Hello World", "WORLD", 6},
      {"abc", "ABCD", -1},
      {"", "a", -1},
      {"", "", -1},
      {"text", "", 0},
      {"x[y", "X{", -1},
      {"\xE9t\xC9", "\xC9", 2},
      {"zZzZ", "zz", 0},
      {"a-b", "A-B", 0},
  };
  for (const Case& c : cases) {
    const char* hit = FindNoCase(c.text, c.pattern);
    const char* reference = ReferenceFindNoCase(c.text, c.pattern);
    const int position = hit ? static_cast<int>(hit - c.text) : -1;
    EXPECT_EQ(position, c.position) << c.text << " / " << c.pattern;
    // The pointers are compared only for a pattern with characters in it. For an empty pattern the
    // table alone decides: 0 in "text", but none in an empty text.
    if (*c.pattern != 0) {
      EXPECT_EQ(hit, reference) << c.text << " / " << c.pattern;
    }
  }
}

// A visit for SearchStreamEach that keeps every offset. It always returns true, so the scan runs
// to the end; offsets must point to a vector of size_t.
bool Collect(void* offsets, size_t offset) {
  static_cast<std::vector<size_t>*>(offsets)->push_back(offset);
  return true;
}

// The visit ends the scan: the match it declines is the last one it gets.
TEST(SearchStreamEach, StopsWhereTheVisitSaysSo) {
  // The first text fills offsets 2 to 5. Its zero byte is at 6 and the next record's style and
  // parameter at 7 and 8, so the second text fills 9 and 10.
  const std::vector<uint8_t> s = StreamBytes({{1, 0, "aaaa"}, {1, 0, "aa"}});
  struct Stop {
    std::vector<size_t> seen;
    size_t wanted;
  };
  // Stops at the first match, in the middle of a paragraph, and at the very last match of the
  // stream.
  for (size_t wanted : {size_t{1}, size_t{3}, size_t{6}}) {
    Stop stop{{}, wanted};
    SearchStreamEach(
        s.data(), s.size(), "a", true,
        [](void* context, size_t offset) {
          auto* st = static_cast<Stop*>(context);
          // The offset is stored before the answer is given, so the declined match is in the list
          // as well. With wanted 3 the visit returns true at sizes 1 and 2 and false at 3, leaving
          // 2, 3 and 4.
          st->seen.push_back(offset);
          return st->seen.size() < st->wanted;
        },
        &stop);
    const std::vector<size_t> all{2, 3, 4, 5, 9, 10};
    EXPECT_EQ(stop.seen, std::vector<size_t>(all.begin(), all.begin() + wanted)) << wanted;
  }
}

// Random streams over a small alphabet (so that matches, near misses and overlaps are common)
// with every start offset, against the reference.
TEST(SearchStream, AgreesWithTheReferenceOnRandomStreams) {
  // The fixed seed gives the same streams in every run, so a reported round can be reproduced. All
  // draws share this generator: adding or reordering one changes everything drawn after it.
  std::mt19937 random(1234);
  // Besides letters in both cases it holds pairs that differ only by the case bit 0x20 but are not
  // ASCII letters: '[' and '{', '@' and '`', 0xC1 and 0xE1. There is no zero byte, which would cut
  // a text or pattern short.
  const std::string alphabet = "aAbB[{@`\xC1\xE1 -zZ";
  auto pick = [&](size_t n) {
    std::string s;
    for (size_t k = 0; k < n; ++k) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<Paragraph> paragraphs;
    const int count = 1 + static_cast<int>(random() % 4);
    // Styles run from 1 to 255 and are never 0, while the parameter may be. Texts have 0 to 59
    // characters, so empty paragraphs occur too.
    for (int p = 0; p < count; ++p)
      paragraphs.push_back({static_cast<uint8_t>(1 + random() % 255),
                            static_cast<uint8_t>(random() % 256), pick(random() % 60)});
    const std::vector<uint8_t> s = StreamBytes(paragraphs);
    // One to four characters, never empty, and short enough to match often.
    const std::string pattern = pick(1 + random() % 4);
    const bool match_case = random() % 2 == 0;
    // Every match at once, the records walked once: the reference's, in order.
    const std::vector<uint8_t> whole(s.begin(), s.begin() + StreamExtent(s.data()));
    std::vector<size_t> each;
    SearchStreamEach(whole.data(), whole.size(), pattern.c_str(), match_case, Collect, &each);
    ASSERT_EQ(each, ReferenceAllMatches(s.data(), pattern.c_str(), match_case))
        << "round " << round << " pattern " << pattern;
    // Starts also fall on style, parameter and terminator bytes, not just inside texts, and both
    // scans must return the reference's next match from there.
    for (size_t start = 0; start < s.size(); ++start) {
      const size_t reference = ReferenceFindInStream(s.data(), start, pattern.c_str(), match_case);
      ASSERT_EQ(SearchStream(s.data(), start, pattern.c_str(), match_case), reference)
          << "round " << round << " start " << start << " pattern " << pattern;
      // Exactly sized, so that a read past the end is caught by the sanitizer build.
      const std::vector<uint8_t> exact(s.begin(), s.begin() + StreamExtent(s.data()));
      ASSERT_EQ(SearchStreamBounded(exact.data(), exact.size(), start, pattern.c_str(), match_case),
                reference)
          << "round " << round << " start " << start << " pattern " << pattern;
    }
  }
}

}  // namespace
