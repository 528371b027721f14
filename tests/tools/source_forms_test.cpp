// The article and table-of-contents source forms: every style and parameter pair survives a
// write and a read, the short forms give the bytes they promise, and text conversion keeps
// every byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/pack/article_source.h"
#include "tools/pack/source_text.h"
#include "tools/pack/toc_source.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The check is non-fatal because ASSERT macros cannot be used in a function that returns a value.
// After a failed parse the caller still gets whatever the stream holds, and its own comparison
// runs too.
Bytes Parse(const std::string& source) {
  Bytes stream;
  std::string error;
  EXPECT_TRUE(ParseArticleSource(source, "a.txt", &stream, &error)) << error;
  return stream;
}

struct FormCase {
  const char* source;
  uint8_t style;
  uint8_t param;
  const char* text;
};

// In the parameter of a text paragraph the top two bits are the label class and the low six the
// indent: "@item indent 24" is 0x40 + 0x18 = 0x58, and "@label 3 indent 63" is 0xC0 + 0x3F = 0xFF.
// The word "tight" clears bit 0x80 of the style, turning 0x89 into 0x09. "@more" puts a space
// before the text. A rule's parameter is a width instead: pixels up to 160 (0xA0), above that 0xA0
// plus half the percentage, so 50% is 0xA0 + 25 = 0xB9.
const FormCase kForms[] = {
    {"Plain body", 0x81, 0x00, "Plain body"},
    {"@title: T", 0xCC, 0x00, "T"},
    {"@subtitle: S", 0xC1, 0x00, "S"},
    {"@bold: B", 0x89, 0x00, "B"},
    {"@bold tight: B", 0x09, 0x00, "B"},
    {"@tight: R", 0x01, 0x00, "R"},
    {"@centred tight: C", 0x41, 0x00, "C"},
    {"@small: s", 0x82, 0x00, "s"},
    {"@small centred: s", 0xC2, 0x00, "s"},
    {"@right: r", 0xA1, 0x00, "r"},
    {"@indent 12: q", 0x81, 0x0C, "q"},
    {"@item indent 24: 1. x", 0x81, 0x58, "1. x"},
    {"@item tight: a) x", 0x01, 0x40, "a) x"},
    {"@more tight: y", 0x01, 0x40, " y"},
    {"@more indent 24: y", 0x81, 0x58, " y"},
    {"@label 3 indent 63: z", 0x81, 0xFF, "z"},
    {"@rule 24%", 0xC7, 0xAC, ""},
    {"@rule 100%", 0xC7, 0xD2, ""},
    {"@rule 160px", 0xC7, 0xA0, ""},
    {"@rule none", 0xC7, 0x00, ""},
    {"@rule 50% left tight", 0x07, 0xB9, ""},
    {"@style 47 param C5", 0x47, 0xC5, ""},
    {"@style 1F param 3F: any", 0x1F, 0x3F, "any"},
    {"@:", 0x81, 0x00, ""},
    {"@:  lead", 0x81, 0x00, " lead"},
    {"\\x40 at", 0x81, 0x00, "@ at"},
    {"End\\x20", 0x81, 0x00, "End "},
    {"Bytes \\x82\\x85\\x95 \xC3\xA9 \\\\", 0x81, 0x00, "Bytes \x82\x85\x95 \xE9 \\"},
};

TEST(ArticleSource, ShortAndGeneralFormsGiveTheirBytes) {
  for (const FormCase& f : kForms) {
    // The title in front makes the tested form the second record, so its bytes are also checked to
    // start right after another record's zero.
    const Bytes stream = Parse(std::string("@title: T\n") + f.source + "\n");
    Bytes expected = {0xCC, 0x00, 'T', 0, f.style, f.param};
    expected.insert(expected.end(), f.text, f.text + std::char_traits<char>::length(f.text));
    // The first zero ends the text; the other three end the stream.
    expected.insert(expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(stream, expected) << f.source;
  }
}

TEST(ArticleSource, EveryStyleAndParameterPairSurvivesWriteAndRead) {
  // Style 0 is left out because a zero where a record would start belongs to the end of the
  // stream.
  for (unsigned style = 1; style < 256; ++style) {
    Bytes stream;
    for (unsigned param = 0; param < 256; ++param) {
      stream.insert(stream.end(), {static_cast<uint8_t>(style), static_cast<uint8_t>(param)});
      // The two conditions mix the text shapes: parameter 0 gets a space, 'x' and 0x95, parameter
      // 1 nothing, 2 the two bytes without the space, and 3 a lone space, which is leading and
      // trailing at once.
      if (param % 3 == 0) stream.push_back(' ');
      if (param % 2 == 0) stream.insert(stream.end(), {'x', 0x95});
      stream.push_back(0);
    }
    // The last record has already written its own zero, so three more complete the ending.
    stream.insert(stream.end(), {0, 0, 0});
    std::string source, error;
    ASSERT_TRUE(WriteArticleSource(stream, &source, &error)) << error;
    EXPECT_EQ(Parse(source), stream) << "style " << style;
  }
}

// A valid stream has at least one record, a zero after its text, then exactly three zeros and
// nothing else.
TEST(ArticleSource, StreamsTheSourceCannotExpressAreRefused) {
  std::string source, error;
  EXPECT_FALSE(WriteArticleSource({0x81, 0, 'a', 0, 0, 0}, &source, &error));  // two zeros
  EXPECT_FALSE(
      WriteArticleSource({0x81, 0, 'a', 0, 0, 0, 0, 1}, &source, &error));  // trailing data
  EXPECT_FALSE(WriteArticleSource({0, 0, 0}, &source, &error));             // no records
}

// Windows-1252's characters at 0x80 to 0x9F are stored as their bytes, as the reader shows
// them; Latin-1 stays byte for byte, so a C1 control character written as itself still works.
TEST(SourceText, Windows1252CharactersBecomeTheirBytes) {
  // Two different characters may give the same byte: the ellipsis U+2026 and the control character
  // U+0085 both become 0x85.
  const struct {
    const char* utf8;
    const char* bytes;
  } k_cases[] = {
      {"\xE2\x80\x94", "\x97"},                  // em dash
      {"\xE2\x80\x93", "\x96"},                  // en dash
      {"\xE2\x80\x98\xE2\x80\x99", "\x91\x92"},  // single quotes
      {"\xE2\x80\x9C\xE2\x80\x9D", "\x93\x94"},  // double quotes
      {"\xE2\x80\xA6", "\x85"},                  // ellipsis
      {"\xE2\x80\xA2", "\x95"},                  // bullet
      {"\xE2\x82\xAC", "\x80"},                  // euro sign
      {"\xC5\xB8", "\x9F"},                      // Y with diaeresis
      {"\xC6\x92", "\x83"},                      // f with hook
      {"\xE2\x84\xA2", "\x99"},                  // trade mark
      {"\xC2\x85", "\x85"},                      // U+0085 itself
      {"caf\xC3\xA9", "caf\xE9"},
  };
  for (const auto& c : k_cases) {
    std::string bytes, error;
    EXPECT_TRUE(SourceTextToBytes(c.utf8, &bytes, &error)) << c.utf8 << ": " << error;
    EXPECT_EQ(bytes, c.bytes) << c.utf8;
  }
}

TEST(SourceText, AnyOtherCharacterIsRefusedWhereItStands) {
  // The first case splits its literal because 'b' is a hex digit and would otherwise be read as
  // part of the escape \x92. Offsets count bytes, not characters: the em dash takes three, so the
  // character after it stands at 3.
  const struct {
    const char* utf8;
    size_t at;  // byte offset of the refused character
    const char* error;
  } k_cases[] = {
      {"a\xE2\x86\x92"
       "b",
       1, "character U+2192 outside"},
      {"\xE2\x80\x94\xC4\x80", 3, "character U+0100 outside"},
      {"ok \xF0\x9F\x98\x80", 3, "character U+1F600 outside"},
      {"\xE2\x80\x8B", 0, "character U+200B outside"},  // zero width space: no code point
  };
  for (const auto& c : k_cases) {
    std::string bytes, error;
    // No case expects 999, so a call that fails without setting the offset is noticed.
    size_t at = 999;
    EXPECT_FALSE(SourceTextToBytes(c.utf8, &bytes, &error, &at)) << c.utf8;
    EXPECT_EQ(at, c.at) << c.utf8;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The message must also point to the escape form, by which a byte can still be written.
    EXPECT_NE(error.find("\\xHH"), std::string::npos) << error;
  }
}

TEST(SourceText, EveryByteSurvives) {
  std::string all;
  // Starts at 1 because a zero byte ends a text in the stream. The range includes the backslash,
  // which has to be escaped on writing to be read back as itself.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string back, error;
  ASSERT_TRUE(SourceTextToBytes(BytesToSourceText(all), &back, &error)) << error;
  EXPECT_EQ(back, all);
}

TEST(TocSource, DefaultsIdsAndGeneralEntriesSurviveWriteAndRead) {
  // This text must be exactly what the writer produces, since the test ends by comparing the two:
  // two spaces of indent for each level below the first, default ids and styles left out, and a
  // trailing space written as \x20.
  const std::string source =
      "1 section: Top\n"
      "  2 section style C1: Open\n"
      "    3 article 7: Seven\n"
      "    3 article 2 style 81:  spaced\\x20\n"
      "    3 entry C005: Both bits\n"
      "      4 article 9:\n"
      "1 section id 8877: Own id\n"
      "  2 entry 0000 style 7F: Zero id\n";
  std::vector<TocSourceEntry> entries;
  Bytes stream;
  std::string error, written;
  ASSERT_TRUE(ParseTocSource(source, "toc.txt", &entries, &stream, &error)) << error;
  ASSERT_EQ(entries.size(), 8u);
  // A section without an id gets 0xBFFF less its position: the first entry has 0xBFFE, the second
  // 0xBFFD.
  EXPECT_EQ(entries[0].id, 0xBFFEu);
  EXPECT_EQ(entries[0].style, 0x8C);
  EXPECT_EQ(entries[1].id, 0xBFFDu);
  // An article's id is 0x4000 combined with its number.
  EXPECT_EQ(entries[2].id, 0x4007u);
  EXPECT_EQ(entries[2].style, 0x01);
  // One space after the colon is a separator; the second belongs to the title.
  EXPECT_EQ(entries[3].title, " spaced ");
  // As the seventh entry it would get 0xBFF8 by default; the id given in the source takes
  // precedence.
  EXPECT_EQ(entries[6].id, 0x8877u);
  // The writer receives the stream and not the parsed entries, so it has to tell from the bytes
  // alone which ids and styles are defaults.
  ASSERT_TRUE(WriteTocSource(stream, &written, &error)) << error;
  EXPECT_EQ(written, source);
}

}  // namespace
