// Reading script lines: every action, and the lines that are refused with their line number.
#include <gtest/gtest.h>

#include "platform/script/script.h"
#include "platform/script/script_lines.h"

namespace {

// Checks each step from script text to backend events: a line becomes a ScriptAction or is refused
// with a reason, a whole text becomes a list of actions or none at all, and an action becomes the
// events it stands for. Most tests walk a table of lines with the outcome expected for each.
// ScriptAction shares its fields between kinds, so what a number means depends on the kind.
// ScriptCheckLines judges lines by the same rules as ScriptParseText but makes no list of actions.
TEST(ScriptParse, GoodLines) {
  struct Case {
    const char* line;
    ScriptActionKind kind;
    // Compared for every line, so it is 0 where no key is named. Letters give the upper-case code:
    // "key q" is 'Q'.
    UINT vk;
    bool ctrl, alt;
    // Their meaning follows the kind: x1, y1, x2, y2 for tap and drag; notches, x, y for wheel;
    // the id for command and answer; width and height for resize. For other kinds they are not
    // compared.
    int a, b, c, d;
  } cases[] = {
      {"key Return", ScriptActionKind::kKey, VK_RETURN, false, false, 0, 0, 0, 0},
      {"key Next", ScriptActionKind::kKey, VK_NEXT, false, false, 0, 0, 0, 0},
      {"key prior", ScriptActionKind::kKey, VK_PRIOR, false, false, 0, 0, 0, 0},
      {"key F12", ScriptActionKind::kKey, VK_F12, false, false, 0, 0, 0, 0},
      {"key q", ScriptActionKind::kKey, 'Q', false, false, 0, 0, 0, 0},
      {"key 0", ScriptActionKind::kKey, '0', false, false, 0, 0, 0, 0},
      {"key ctrl+D", ScriptActionKind::kKey, 'D', true, false, 0, 0, 0, 0},
      {"key alt+F3", ScriptActionKind::kKey, VK_F3, false, true, 0, 0, 0, 0},
      {"key ctrl+alt+Delete", ScriptActionKind::kKey, VK_DELETE, true, true, 0, 0, 0, 0},
      {"key shift+Space", ScriptActionKind::kKey, VK_SPACE, false, false, 0, 0, 0, 0},
      {"key Backspace", ScriptActionKind::kKey, VK_BACK, false, false, 0, 0, 0, 0},
      {"key BackSpace", ScriptActionKind::kKey, VK_BACK, false, false, 0, 0, 0, 0},
      {"key ctrl+plus", ScriptActionKind::kKey, VK_OEM_PLUS, true, false, 0, 0, 0, 0},
      {"key ctrl+minus", ScriptActionKind::kKey, VK_OEM_MINUS, true, false, 0, 0, 0, 0},
      {"key ctrl+Add", ScriptActionKind::kKey, VK_ADD, true, false, 0, 0, 0, 0},
      {"key Menu", ScriptActionKind::kKey, VK_APPS, false, false, 0, 0, 0, 0},
      {"key alt+Left", ScriptActionKind::kKey, VK_LEFT, false, true, 0, 0, 0, 0},
      {"key BrowserBack", ScriptActionKind::kKey, VK_BROWSER_BACK, false, false, 0, 0, 0, 0},
      {"wheel 2", ScriptActionKind::kWheel, 0, false, false, 2, -1, -1, 0},
      {"wheel ctrl+-3 10 20", ScriptActionKind::kWheel, 0, true, false, -3, 10, 20, 0},
      {"  tap 12 300  ", ScriptActionKind::kTap, 0, false, false, 12, 300, 0, 0},
      {"drag 1 2 3 4\r", ScriptActionKind::kDrag, 0, false, false, 1, 2, 3, 4},
      {"command 119", ScriptActionKind::kCommand, 0, false, false, 119, 0, 0, 0},
      {"answer IDNO", ScriptActionKind::kAnswer, 0, false, false, IDNO, 0, 0, 0},
      {"resize 320 240", ScriptActionKind::kResize, 0, false, false, 320, 240, 0, 0},
      {"hibernate", ScriptActionKind::kHibernate, 0, false, false, 0, 0, 0, 0},
      {"quit", ScriptActionKind::kQuit, 0, false, false, 0, 0, 0, 0},
      {"dialog", ScriptActionKind::kDialog, 0, false, false, 0, 0, 0, 0},
      {"# a comment", ScriptActionKind::kNothing, 0, false, false, 0, 0, 0, 0},
      {"   ", ScriptActionKind::kNothing, 0, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new action for each case, so that fields the line doesn't set show their initial values
    // and not those of the line before.
    ScriptAction a;
    std::string error;
    ASSERT_TRUE(ScriptParseLine(c.line, &a, &error)) << c.line << ": " << error;
    EXPECT_EQ(a.kind, c.kind) << c.line;
    EXPECT_EQ(a.vk, c.vk) << c.line;
    EXPECT_EQ(a.ctrl, c.ctrl) << c.line;
    EXPECT_EQ(a.alt, c.alt) << c.line;
    switch (c.kind) {
      case ScriptActionKind::kTap:
      case ScriptActionKind::kDrag:
        // A tap must leave the second point at 0, 0, as all four numbers are compared.
        EXPECT_EQ(std::vector<int>({a.x1, a.y1, a.x2, a.y2}),
                  std::vector<int>({c.a, c.b, c.c, c.d}))
            << c.line;
        break;
      case ScriptActionKind::kCommand:
      case ScriptActionKind::kAnswer:
        EXPECT_EQ(a.id, c.a) << c.line;
        break;
      case ScriptActionKind::kResize:
        EXPECT_EQ(a.width, c.a);
        EXPECT_EQ(a.height, c.b);
        break;
      case ScriptActionKind::kWheel:
        // The notches travel in id: "wheel ctrl+-3 10 20" gives id -3 at 10, 20, and "wheel 2"
        // without a point gives -1, -1.
        EXPECT_EQ(std::vector<int>({a.id, a.x1, a.y1}), std::vector<int>({c.a, c.b, c.c}))
            << c.line;
        break;
      default:
        break;
    }
  }
}

TEST(ScriptParse, TextAndFilesKeepWhatFollowsTheAction) {
  // The same action is used for every line, so each parse has to replace the text left by the one
  // before, not add to it.
  ScriptAction a;
  std::string error;
  ASSERT_TRUE(ScriptParseLine("type  two  spaces ", &a, &error));
  // Just one space parts the action from its text; the second one and the one at the end belong to
  // the text. "tap" in GoodLines, by contrast, ignores spaces around it.
  EXPECT_EQ(a.text, u" two  spaces ");
  ASSERT_TRUE(ScriptParseLine("type Grüße ✓", &a, &error));
  EXPECT_EQ(a.text, u"Grüße ✓");
  ASSERT_TRUE(ScriptParseLine("type 😀", &a, &error));
  EXPECT_EQ(a.text, u"😀");  // a surrogate pair
  ASSERT_TRUE(ScriptParseLine("shot out/first shot.png", &a, &error));
  EXPECT_EQ(a.path, "out/first shot.png");
}

TEST(ScriptParse, BadLinesSayWhy) {
  // The number of words is judged before their values: "wheel 1 2" gets the usage, while "wheel 1
  // -2 3" has enough words and is refused for its coordinate. The values next to a limit show
  // where it lies, as 101 notches or key F13.
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"jump 1 2", "unknown action"},
      {"Key Down", "unknown action"},  // action names are lower case
      {"key", "usage: key"},
      {"key Down Up", "usage: key"},
      {"key Enter", "unknown key"},
      {"key F13", "unknown key"},
      {"key ctrl+", "unknown key"},
      {"key shift+", "unknown key"},
      {"dialog now", "usage: dialog"},
      {"wheel", "usage: wheel"},
      {"wheel 1 2", "usage: wheel"},
      {"wheel 0", "not a count of wheel notches"},
      {"wheel ctrl+", "not a count of wheel notches"},
      {"wheel 101", "not a count of wheel notches"},
      {"wheel 1 -2 3", "not a screen coordinate"},
      {"tap 1", "usage: tap"},
      {"tap 1 2 3", "usage: tap"},
      {"tap -1 2", "not a screen coordinate"},
      {"tap 1x 2", "not a screen coordinate"},
      {"drag 1 2 3", "usage: drag"},
      {"type", "usage: type"},
      {"type \xff\xfe", "not UTF-8"},
      {"command", "usage: command"},
      {"command 70000", "not a command id"},
      {"command abc", "not a command id"},
      {"answer OK", "unknown answer"},
      {"answer idok", "unknown answer"},
      {"shot", "usage: shot"},
      {"shot   ", "usage: shot"},
      {"resize 0 100", "not a screen size"},
      {"resize 240 26", "not a screen size"},
      {"resize 240", "usage: resize"},
      {"quit now", "usage: quit"},
      {"hibernate 1", "usage: hibernate"},
  };
  for (const Case& c : cases) {
    ScriptAction a;
    std::string error;
    EXPECT_FALSE(ScriptParseLine(c.line, &a, &error)) << c.line;
    // Looks for the reason anywhere in the message, so the wording around it may change.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(ScriptParse, WholeTextNamesTheFirstBadLine) {
  std::vector<ScriptAction> actions;
  std::string error;
  ASSERT_TRUE(ScriptParseText("# start\n\nkey Down\r\ntap 1 2\nquit", &actions, &error));
  // The comment and the empty line give no action, so five lines leave three. The carriage return
  // after "key Down" is not part of the key's name.
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[2].kind, ScriptActionKind::kQuit) << "a last line without a line feed";
  EXPECT_FALSE(ScriptParseText("key Down\n\ntap 1\nkey Nope\n", &actions, &error));
  EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
  // The three actions of the successful call above must not survive a failed one.
  EXPECT_TRUE(actions.empty());
}

TEST(ScriptParse, WholeTextSkipsAByteOrderMarkAndBoundsItsLines) {
  std::vector<ScriptAction> actions;
  std::string error;
  ASSERT_TRUE(ScriptParseText("\xEF\xBB\xBFkey Down\nquit\n", &actions, &error)) << error;
  EXPECT_EQ(actions.size(), 2u);
  // The limit holds for comments too: "# " and the x's make 65538 bytes, 2 over it.
  const std::string too_long = "key Down\n# " + std::string(kScriptMaxLine, 'x') + "\nquit\n";
  EXPECT_FALSE(ScriptParseText(too_long, &actions, &error));
  EXPECT_EQ(error, "line 2: the line is longer than 65536 bytes");
}

TEST(ScriptParse, TheCheckOfLinesLeavesTheirBytesToBeTakenAgain) {
  const std::string text = "\xEF\xBB\xBF# start\nkey Down\r\ntap 1 2\nquit";
  ScriptLines lines;
  // The bytes are put in directly, without ScriptLinesAdd. ScriptLinesEnd must still follow, since
  // "quit" has no line feed to end it.
  lines.bytes = text;
  ScriptLinesEnd(&lines);
  std::string error;
  ASSERT_TRUE(ScriptCheckLines(&lines, &error)) << error;
  EXPECT_EQ(lines.number, 4);
  // The check reads to the end but removes nothing, not even the byte-order mark, so the same
  // bytes can be read a second time.
  EXPECT_EQ(lines.bytes, text);
  std::string_view line;
  EXPECT_EQ(ScriptLinesNext(&lines, &line), ScriptLineKind::kNone) << "taken to the end";

  ScriptLines bad;
  bad.bytes = "key Down\n\ntap 1\nkey Nope\n";
  ScriptLinesEnd(&bad);
  EXPECT_FALSE(ScriptCheckLines(&bad, &error));
  EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
  ScriptLines too_long;
  too_long.bytes = "key Down\n# " + std::string(kScriptMaxLine, 'x') + "\nquit\n";
  ScriptLinesEnd(&too_long);
  EXPECT_FALSE(ScriptCheckLines(&too_long, &error));
  EXPECT_EQ(error, "line 2: the line is longer than 65536 bytes");
}

TEST(ScriptParse, MessagesShowUnprintableBytesEscaped) {
  struct Case {
    // A std::string, because some lines hold a NUL byte, which would end a C string early.
    std::string line;
    const char* error;
  } cases[] = {
      {std::string("ke\0y Down", 10), "unknown action \"ke\\x00y\""},
      {"\x1b[2Jquit", "unknown action \"\\x1B[2Jquit\""},
      {"key \xC2\x9B"
       "31m",
       "unknown key \"\\xC2\\x9B31m\""},  // C1 control
      {"tap \xFF 1", "not a screen coordinate: \"\\xFF\""},
      {"answer a\\b", "unknown answer \"a\\\\b\""},
      {"key Grüße", "unknown key \"Grüße\""},  // UTF-8 shows as it is
      {std::string("type a\0b", 8), "the text holds a NUL byte: \"a\\x00b\""},
      {std::string("shot a.png\0.txt", 16), "the file name holds a NUL byte"},
  };
  for (const Case& c : cases) {
    ScriptAction a;
    std::string error;
    EXPECT_FALSE(ScriptParseLine(c.line, &a, &error)) << c.error;
    // Compares only the start of the message, as far as the expected text goes; what follows it is
    // left open.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
  }
}

TEST(ScriptParse, ActionsBecomeEvents) {
  using K = BackendEventKind;
  // Gives the kinds alone, which are easy to compare as a list, together with the full events for
  // tests that need coordinates.
  auto kinds = [](const char* line) {
    ScriptAction a;
    std::string error;
    EXPECT_TRUE(ScriptParseLine(line, &a, &error)) << line;
    std::vector<BackendEvent> events;
    ScriptActionEvents(a, &events);
    std::vector<K> out;
    for (const auto& e : events) out.push_back(e.kind);
    return std::make_pair(out, events);
  };
  // Only the kinds are compared here: ctrl, alt and A make three presses, and all of them come
  // before the first release.
  EXPECT_EQ(kinds("key ctrl+alt+A").first, (std::vector<K>{K::kKeyDown, K::kKeyDown, K::kKeyDown,
                                                           K::kKeyUp, K::kKeyUp, K::kKeyUp}));
  EXPECT_EQ(kinds("dialog").first, (std::vector<K>{K::kDescribeDialog}));
  EXPECT_EQ(kinds("tap 5 6").first, (std::vector<K>{K::kPointerDown, K::kPointerUp}));
  auto drag = kinds("drag 0 0 0 40");
  EXPECT_EQ(drag.first.front(), K::kPointerDown);
  EXPECT_EQ(drag.first.back(), K::kPointerUp);
  // 40 pixels in steps of 8 make 5 moves, with the press and the release around them.
  EXPECT_EQ(drag.first.size(), 2u + 5u) << "a move every 8 pixels";
  // The last event is the release, so the last move is the one before it.
  EXPECT_EQ(drag.second[drag.second.size() - 2].y, 40) << "the last move reaches the end";
  // Press, one move, release.
  EXPECT_EQ(kinds("drag 3 3 3 3").first.size(), 3u) << "even a drag that stays has a move";
  EXPECT_EQ(kinds("quit").first, (std::vector<K>{K::kClose}));
  EXPECT_TRUE(kinds("# nothing").first.empty());
}

}  // namespace
