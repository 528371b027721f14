// Script text into lines as it arrives: the same lines whatever the pieces, a byte-order mark
// skipped only before the first line, lines too long refused with their number and never kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script/script_lines.h"

namespace {

// "N:text" for each line, "N:too long" for a refused one.
std::vector<std::string> Cut(const std::string& text, size_t piece) {
  ScriptLines lines;
  std::vector<std::string> out;
  // Takes lines until kNone, which means that the bytes so far hold no further line. The text is
  // only a view, so it is copied into out at once.
  auto take = [&] {
    std::string_view line;
    for (ScriptLineKind kind; (kind = ScriptLinesNext(&lines, &line)) != ScriptLineKind::kNone;) {
      out.push_back(std::to_string(lines.number) + ":" +
                    (kind == ScriptLineKind::kTooLong ? "too long" : std::string(line)));
    }
  };
  // A piece must be at least 1, or the loop would never advance; substr shortens the last one.
  for (size_t at = 0; at < text.size(); at += piece) {
    ScriptLinesAdd(&lines, std::string_view(text).substr(at, piece));
    take();
    EXPECT_LE(lines.bytes.size(), kScriptMaxLine + 2 * piece) << "a long line is never kept";
  }
  // Turns what is left without a line feed into a last line, as "quit" in the first case; a text
  // that ends in a line feed gets no extra empty line.
  ScriptLinesEnd(&lines);
  take();
  return out;
}

TEST(ScriptLines, TheSameLinesWhateverThePieces) {
  // One byte over the limit, against exactly the limit below.
  const std::string k_long(kScriptMaxLine + 1, 'x');
  const std::string k_longest(kScriptMaxLine, 'y');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"plain", "key Down\n\nquit", {"1:key Down", "2:", "3:quit"}},
      {"byte-order mark", "\xEF\xBB\xBFkey Down\n", {"1:key Down"}},
      {"only a byte-order mark", "\xEF\xBB\xBF", {}},
      {"mark later is text",
       "a\n\xEF\xBB\xBF"
       "b\n",
       {"1:a",
        "2:\xEF\xBB\xBF"
        "b"}},
      {"like a mark", "\xEF\xBB", {"1:\xEF\xBB"}},
      {"too long", "a\n" + k_long + "\nb\n", {"1:a", "2:too long", "3:b"}},
      {"too long at the end", "a\n" + k_long, {"1:a", "2:too long"}},
      {"the longest line", k_longest + "\n", {"1:" + k_longest}},
      {"NUL kept", std::string("a\0b\n", 4), {std::string("1:a\0b", 5)}},
  };
  for (const Case& c : cases) {
    // Pieces of 1 split the three bytes of the mark; size + 1 hands over the whole text at once.
    for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, c.text.size() + 1}) {
      EXPECT_EQ(Cut(c.text, piece), c.lines) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(ScriptLines, AnEndlessLineIsDroppedAsItComes) {
  ScriptLines lines;
  const std::string block(4096, '\0');
  std::string_view line;
  int refused = 0;
  for (int i = 0; i < 1000; ++i) {  // 4 MB without a line feed
    ScriptLinesAdd(&lines, block);
    // The refusal is given once for the whole line, however many blocks follow. It can't come
    // before the 17th block, as 16 of 4096 bytes make 65536, the longest line allowed.
    refused += ScriptLinesNext(&lines, &line) == ScriptLineKind::kTooLong;
    ASSERT_LE(lines.bytes.size(), kScriptMaxLine + block.size());
  }
  EXPECT_EQ(refused, 1);
  ScriptLinesAdd(&lines, "\nquit\n");
  ASSERT_EQ(ScriptLinesNext(&lines, &line), ScriptLineKind::kLine);
  EXPECT_EQ(line, "quit");
  EXPECT_EQ(lines.number, 2);
}

}  // namespace
