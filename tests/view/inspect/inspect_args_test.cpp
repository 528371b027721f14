// orvantis-inspect's arguments: what is accepted, and the one-line error for each bad form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/inspect/inspect_args.h"

namespace {

// Takes the list by value, so the insert below changes a copy and a table row keeps its args as
// written. The cases name only what follows the program name; an empty list still reaches the
// parser as a count of 1, which is how the missing command is tested.
bool Parse(std::vector<const char*> args, InspectOptions* options, std::string* error) {
  args.insert(args.begin(), "orvantis-inspect");
  // The array holds exactly size() pointers, with no null pointer after the last as main's argv
  // has. The parser must therefore stop at the count, also when an option such as --width comes
  // last and its value is missing.
  return ParseInspectArgs(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(InspectArgs, Layout) {
  InspectOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"layout", "7", "--width", "227", "--height", "248", "--font-size", "12",
                     "--face", "FixedTest"},
                    &o, &error))
      << error;
  EXPECT_EQ(o.command, InspectOptions::Command::kLayout);
  EXPECT_EQ(o.article, 7);
  EXPECT_EQ(o.width, 227);
  EXPECT_EQ(o.height, 248);
  EXPECT_EQ(o.font_size, 12);
  EXPECT_EQ(o.face, "FixedTest");
}

TEST(InspectArgs, DrawWithDefaults) {
  InspectOptions o;
  std::string error;
  // The options come in another order than in the layout case, --png first and --height before
  // --width. 65535 is the highest --top accepted, by the range in the refusal table below.
  ASSERT_TRUE(
      Parse({"draw", "235", "--png", "a.png", "--height", "1", "--width", "1", "--top", "65535"},
            &o, &error))
      << error;
  EXPECT_EQ(o.command, InspectOptions::Command::kDraw);
  // Zero is what the field holds when --font-size is absent. It also lies within the option's
  // range of -1000 to 1000, so this field alone does not tell an absent option from a given 0.
  EXPECT_EQ(o.font_size, 0);
  EXPECT_EQ(o.face, "");
  EXPECT_EQ(o.top, 65535);
  EXPECT_EQ(o.png, "a.png");
}

TEST(InspectArgs, OutlineWithItsOperationsInOrder) {
  InspectOptions o;
  std::string error;
  // A value may begin with a dash: -3 after --tap and -2 after --scroll are read as numbers, not
  // as options. Each operation takes a fixed number of values, two for --tap and --resize, one for
  // --reveal and --scroll.
  ASSERT_TRUE(
      Parse({"outline", "--width", "240", "--height", "300", "--bookmarks", "7,3,12", "--reveal",
             "100", "--tap", "-3", "40", "--scroll", "-2", "--resize", "200", "150"},
            &o, &error))
      << error;
  EXPECT_EQ(o.command, InspectOptions::Command::kOutline);
  EXPECT_TRUE(o.outline);
  // The list keeps the order typed and is not sorted: 7,3,12 stays 7, 3, 12.
  EXPECT_EQ(o.bookmarks, (std::vector<int>{7, 3, 12}));
  using Kind = OutlineOperation::Kind;
  // Must stop the test on failure, since the checks below index up to operations[3].
  ASSERT_EQ(o.operations.size(), 4u);
  EXPECT_EQ(o.operations[0].kind, Kind::kReveal);
  // An operation with one value has it in a; one with two has the first in a and the second in b,
  // so --tap -3 40 gives a = -3 and b = 40.
  EXPECT_EQ(o.operations[0].a, 100);
  EXPECT_EQ(o.operations[1].kind, Kind::kTap);
  EXPECT_EQ(o.operations[1].a, -3);
  EXPECT_EQ(o.operations[1].b, 40);
  EXPECT_EQ(o.operations[2].kind, Kind::kScroll);
  EXPECT_EQ(o.operations[2].a, -2);
  EXPECT_EQ(o.operations[3].kind, Kind::kResize);
  EXPECT_EQ(o.operations[3].b, 150);

  // Here --outline stands where draw otherwise has its article number. The options object still
  // holds the first parse, so the check on command shows that it is written anew.
  ASSERT_TRUE(
      Parse({"draw", "--outline", "--width", "24", "--height", "30", "--png", "o.png"}, &o, &error))
      << error;
  EXPECT_EQ(o.command, InspectOptions::Command::kDraw);
  EXPECT_TRUE(o.outline);
  EXPECT_EQ(o.png, "o.png");
}

TEST(InspectArgs, Find) {
  // The args are as typed, the text is the bytes to search for. In the second row \xE9 becomes one
  // byte and the doubled backslash one backslash, giving six bytes in all. In the third, each
  // UTF-8 pair C3 A9 becomes the single byte E9, so five bytes shrink to three.
  struct Case {
    std::vector<const char*> args;
    std::string text;
    bool match_case;
    // Without --from and --count the search starts at article 1, offset 0, and asks for one hit.
    int article, offset, count;
  } cases[] = {
      {{"find", "word"}, "word", false, 1, 0, 1},
      {{"find", "Caf\\xE9 \\\\", "--match-case", "--count", "7"}, "Caf\xE9 \\", true, 1, 0, 7},
      {{"find", "\xc3\xa9t\xc3\xa9"}, "\xE9t\xE9", false, 1, 0, 1},  // UTF-8 of "été"
      {{"find", "x", "--from", "235"}, "x", false, 235, 0, 1},
      {{"find", "x", "--from", "12:345"}, "x", false, 12, 345, 1},
  };
  for (auto& c : cases) {
    // A fresh object for each row, so that a default is seen as such and not as a leftover of the
    // row before.
    InspectOptions o;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &o, &error)) << error;
    EXPECT_EQ(o.command, InspectOptions::Command::kFind);
    EXPECT_EQ(o.text, c.text);
    EXPECT_EQ(o.match_case, c.match_case);
    EXPECT_EQ(o.from_article, c.article);
    // The colon splits 12:345 into article 12 and offset 345; a bare 235 leaves the offset at 0.
    EXPECT_EQ(o.from_offset, c.offset);
    EXPECT_EQ(o.count, c.count);
  }
}

TEST(InspectArgs, Refused) {
  // Many rows sit just past a limit: article 236 of 235, or a search text of 34 characters where
  // 33 are allowed. Limits can depend on the command: a width of 9000 is refused for draw, which
  // stops at 8192, though layout's limit is 32767. One hex digit after \x is a malformed escape,
  // while \x00 is well formed but refused for its value.
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{}, "missing command (layout, draw, outline or find)"},
      {{"show", "1"}, "unknown command 'show' (layout, draw, outline or find)"},
      {{"layout"}, "missing article number"},
      {{"layout", "0", "--width", "1", "--height", "1"},
       "article '0' is not a number from 1 to 235"},
      {{"layout", "236", "--width", "1", "--height", "1"},
       "article '236' is not a number from 1 to 235"},
      {{"layout", "1x", "--width", "1", "--height", "1"},
       "article '1x' is not a number from 1 to 235"},
      {{"layout", "1", "--width", "0", "--height", "1"},
       "--width must be a number from 1 to 32767"},
      {{"layout", "1", "--width", "5", "--height", "-3"},
       "--height must be a number from 1 to 32767"},
      {{"draw", "1", "--width", "9000", "--height", "5", "--png", "a"},
       "--width must be a number from 1 to 8192"},
      // Each side within its limit, but the picture at the zoom would be 17 GB.
      {{"draw", "1", "--width", "8192", "--height", "8192", "--zoom", "8", "--png", "a"},
       "--zoom 8 makes a picture of 65536x65536 pixels; it may have at most 8192x8192 in all"},
      {{"layout", "1", "--width"}, "missing value for --width"},
      {{"layout", "1", "--height", "5"}, "missing --width"},
      {{"layout", "1", "--width", "5"}, "missing --height"},
      {{"layout", "1", "--width", "5", "--height", "5", "--png", "a"}, "unknown option '--png'"},
      {{"layout", "1", "--width", "5", "--height", "5", "--top", "1"}, "unknown option '--top'"},
      {{"draw", "1", "--width", "5", "--height", "5"}, "missing --png"},
      {{"draw", "1", "--width", "5", "--height", "5", "--png", "a", "--top", "-1"},
       "--top must be a number from 0 to 65535"},
      {{"layout", "1", "--width", "5", "--height", "5", "--face", ""},
       "--face must be a name of 1 to 31 ASCII characters"},
      {{"layout", "1", "--width", "5", "--height", "5", "--font-size", "big"},
       "--font-size must be a number from -1000 to 1000"},
      {{"outline", "--width", "5", "--height", "5", "--bookmarks", "7,0"},
       "--bookmarks takes article numbers from 1 to 16383, as in 7,3,12"},
      {{"outline", "--width", "5", "--height", "5", "--tap", "1"}, "missing value for --tap"},
      {{"outline", "--width", "5", "--height", "5", "--resize", "0", "5"},
       "--resize takes numbers from 1 to 32767"},
      {{"outline", "--width", "5", "--height", "5", "--reveal", "x"},
       "--reveal takes a number from 0 to 16383"},
      {{"outline", "--width", "5", "--height", "5", "--top", "1"}, "unknown option '--top'"},
      {{"layout", "1", "--width", "5", "--height", "5", "--tap", "1", "1"},
       "unknown option '--tap'"},
      {{"draw", "--outline", "--width", "5", "--height", "5"}, "missing --png"},
      {{"find"}, "missing TEXT"},
      {{"find", ""}, "TEXT must not be empty"},
      {{"find", "0123456789012345678901234567890123"},
       "TEXT must be at most 33 characters, as the reader's search text"},
      {{"find", "\xe2\x82\xac"}, "TEXT: only characters U+0001 to U+00FF (use \\xHH for any byte)"},
      {{"find", "\xc3"}, "TEXT: only characters U+0001 to U+00FF (use \\xHH for any byte)"},
      {{"find", "a\\x0"}, "TEXT: a backslash starts \\xHH or \\\\ only"},
      {{"find", "a\\x00"}, "TEXT: a zero byte cannot be searched for"},
      {{"find", "a", "--from", "0"}, "--from must be ARTICLE (1 to 235) or ARTICLE:OFFSET"},
      {{"find", "a", "--from", "3:"}, "--from: OFFSET must be a number from 0 to 65535"},
      {{"find", "a", "--count", "0"}, "--count must be a number from 1 to 100000"},
      {{"find", "a", "--count"}, "missing value for --count"},
      {{"find", "a", "--width", "5"}, "unknown option '--width'"},
  };
  for (const Case& c : cases) {
    InspectOptions o;
    std::string error;
    // Does not stop the loop, so one run reports every row that fails.
    EXPECT_FALSE(Parse(c.args, &o, &error));
    // Compares the characters of the whole message, so a change of wording in the parser needs the
    // same change in its row.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
