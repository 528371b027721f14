// Find All (Ctrl+Shift+F) and Search Again backwards (Shift+F3) in the reader. The counts and
// the places Find All lists are checked against the byte-by-byte reference over the collection;
// Shift+F3 against Search Again's own walk, taken backwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/content_container.h"
#include "resources/ui_ids.h"
#include "search/search.h"
#include "shell/common/app_state.h"
#include "shell/common/dialog_frame.h"
#include "shell/main_window.h"
#include "tests/search/search_test_support.h"
#include "view/article_view.h"

namespace {

struct Place {
  int article;
  size_t offset;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << p.article << ":" << p.offset;
}

// Every match over the collection by the reference, in collection order, and the articles
// holding one.
std::vector<Place> ReferenceAll(const std::string& text, bool match_case, int* articles) {
  std::vector<Place> all;
  *articles = 0;
  for (int n = 1; n <= kArticleCount; ++n) {
    std::vector<size_t> hits =
        ReferenceAllMatches(Collection()[n].data(), text.c_str(), match_case);
    if (!hits.empty()) ++*articles;
    for (size_t h : hits) all.push_back(Place{n, h});
  }
  return all;
}

// The quoted text of control `id` in a `dialog:` line.
std::string ControlText(const std::string& line, int id) {
  const std::string key = std::to_string(id) + " ";
  size_t at = line.find(key);
  if (at == std::string::npos) return "(none)";
  at = line.find('"', at);
  return line.substr(at + 1, line.find('"', at + 1) - at - 1);
}

class FindAllTest : public SearchReaderTest {
 protected:
  // Queues `script`, runs Ctrl+Shift+F's command and gives back the script's standard error.
  std::string RunFindAll(const std::string& script) {
    std::string error;
    EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCommand(window, kCmdFindAll), 0);
    return testing::internal::GetCapturedStderr();
  }
  Place Shown() const { return Place{g_app.Lesson, g_app.View->HighlightStart}; }
};

TEST_F(FindAllTest, TheCountIsTheCollectionsMatchesAndTheListHoldsThem) {
  const struct {
    std::string text;
    bool match_case;
  } cases[] = {{"worms", false}, {"Worms", true}, {"the", false}};
  for (const auto& c : cases) {
    int articles = 0;
    const std::vector<Place> all = ReferenceAll(c.text, c.match_case, &articles);
    ASSERT_FALSE(all.empty()) << c.text;
    Start(1);
    g_app.Flags &= ~kFlagMatchCase;  // the box opens clear
    const std::string out = RunFindAll("key Delete\ntype " + c.text + "\n" +
                                       (c.match_case ? "key Tab\nkey Space\n" : "") +
                                       "key Return\ndialog\nkey Escape\n");
    const size_t listed = all.size() < 1000 ? all.size() : 1000;
    std::string count = std::to_string(all.size()) + " in " + std::to_string(articles) +
                        (articles == 1 ? " article" : " articles");
    if (listed < all.size()) count += " (the first 1000 listed)";
    EXPECT_EQ(ControlText(out, kIdcFindAllCount), count) << c.text;
    EXPECT_NE(out.find("sel=0 count=" + std::to_string(listed)), std::string::npos) << out;
    EXPECT_EQ(std::string(g_app.SearchString), c.text) << "the stored search text";
    EXPECT_EQ((g_app.Flags & kFlagMatchCase) != 0, c.match_case) << c.text;
    Exit();
    StartDevice();
  }
}

// Return in the list closes the dialog and shows the selected match as a search hit, in the
// current article or in another; Shift+F3 and F3 then go on from it.
TEST_F(FindAllTest, ReturnInTheListGoesToTheSelectedMatch) {
  int articles = 0;
  const std::vector<Place> all = ReferenceAll("worms", false, &articles);
  ASSERT_GE(all.size(), 3u);
  const struct {
    const char* name;
    int start;
    const char* keys;
    size_t index;
  } cases[] = {
      {"another article's match", 1, "key Down\nkey Return\n", 1},
      {"a match in the current article", all[2].article, "key Down\nkey Down\nkey Return\n", 2}};
  for (const auto& c : cases) {
    Start(static_cast<WORD>(c.start));
    RunFindAll(std::string("key Delete\ntype worms\nkey Return\n") + c.keys);
    ASSERT_NE(g_app.View, nullptr);
    EXPECT_EQ(Shown(), all[c.index]) << c.name;
    EXPECT_EQ(g_app.View->HighlightEnd, all[c.index].offset + 5) << c.name;
    EXPECT_EQ(RunCommand(window, kCmdSearchPrevious), 0);
    EXPECT_EQ(Shown(), all[c.index - 1]) << c.name << ": Shift+F3 from it";
    EXPECT_EQ(RunCommand(window, kCmdSearchAgain), 0);
    EXPECT_EQ(Shown(), all[c.index]) << c.name << ": F3 back";
    Exit();
    StartDevice();
  }
}

// Where the list's second row is on the screen: the template opened as the reader opens it, with
// a procedure of the test's that only frames it (the list keeps its top left at every size).
POINT SecondRowOnScreen() {
  static POINT g_point{};
  HRSRC found = FindResourceW(DeviceInstance(), MAKEINTRESOURCEW(kResFindAllDialog), RT_DIALOG);
  auto* dialog = static_cast<LPCDLGTEMPLATEW>(LoadResource(DeviceInstance(), found));
  DialogBoxIndirectParamW(
      DeviceInstance(), dialog, nullptr,
      [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != WM_INITDIALOG) return FALSE;
        FrameDialog(d, kDialogFrameFlags);
        HWND list = GetDlgItem(d, kIdcFindAllList);
        RECT r{};
        GetWindowRect(list, &r);
        const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        g_point = POINT{r.left + 20, r.top + 2 + row + row / 2};
        EndDialog(d, IDCANCEL);
        return TRUE;
      },
      0);
  return g_point;
}

TEST_F(FindAllTest, ATapOnAMatchGoesThere) {
  int articles = 0;
  const std::vector<Place> all = ReferenceAll("worms", false, &articles);
  ASSERT_GE(all.size(), 2u);
  Start(1);
  const POINT tap = SecondRowOnScreen();
  RunFindAll("key Delete\ntype worms\nkey Return\ntap " + std::to_string(tap.x) + " " +
             std::to_string(tap.y) + "\n");
  EXPECT_EQ(Shown(), all[1]);
}

// Nothing to list: "Not Found!" takes the list's place; no message box. A character outside
// the collection's code page is a text that matches nothing and leaves the stored text alone.
TEST_F(FindAllTest, NoMatchLeavesTheListEmpty) {
  const struct {
    const char* name;
    std::string typed;
    std::string stored;
  } cases[] = {{"a text found nowhere", kNowhere, kNowhere},
               {"a character outside Windows-1252", "\xC4\x80", "keep"}};
  for (const auto& c : cases) {
    Start(4);
    SetSearchText("keep");
    const std::string out = RunFindAll("key Delete\ntype " + c.typed +
                                       "\nkey Return\ndialog\nkey Return\nkey Escape\n");
    EXPECT_EQ(ControlText(out, kIdcFindAllCount), "") << c.name;
    EXPECT_NE(out.find("sel=-1 count=0"), std::string::npos) << out;
    EXPECT_EQ(out.find("messagebox:"), std::string::npos) << out;
    EXPECT_EQ(std::string(g_app.SearchString), c.stored) << c.name;
    EXPECT_EQ(g_app.Lesson, 4) << c.name;
    Exit();
    StartDevice();
  }
}

// Shift+F3 visits the matches Search Again visits, in the opposite order, wrapping from the
// first article to the last (and its first match in an article back to the article before).
TEST_F(FindAllTest, ShiftF3IsSearchAgainWalkedBackwards) {
  const std::string text = PieceOf(60, 7, [](const std::string& p) {
    const int n = CountEverywhere(p);
    return n >= 4 && n <= 12;
  });
  ASSERT_FALSE(text.empty());
  int articles = 0;
  const std::vector<Place> all = ReferenceAll(text, false, &articles);
  ASSERT_GE(articles, 2) << "the walk crosses articles";
  Start(1);
  SetSearchText(text);
  std::vector<Place> forward;
  for (size_t k = 0; k < all.size(); ++k) {
    ASSERT_EQ(RunCommand(window, kCmdSearchAgain), 0);
    forward.push_back(Shown());
  }
  EXPECT_EQ(forward, all) << "from article 1, Search Again goes through the collection in order";
  std::vector<Place> backward;
  for (size_t k = 0; k < all.size(); ++k) {
    ASSERT_EQ(RunCommand(window, kCmdSearchPrevious), 0);
    backward.push_back(Shown());
  }
  // From the last match: the one before it, and so on down to the first, then around to the
  // last again.
  std::vector<Place> expected;
  for (size_t k = 0; k < all.size(); ++k)
    expected.push_back(all[(2 * all.size() - 2 - k) % all.size()]);
  EXPECT_EQ(backward, expected);
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

// A current article beyond the collection: the backward walk tries every article once, from
// the last down, and ends.
TEST_F(FindAllTest, ShiftF3FromBeyondTheCollectionStillEnds) {
  const std::string text =
      PieceOf(kArticleCount, 16, [](const std::string& p) { return CountEverywhere(p) == 1; });
  ASSERT_FALSE(text.empty());
  Start(1);
  ShowTexts({"nothing to find"});
  g_app.Lesson = 300;
  SetSearchText(kNowhere);
  EXPECT_EQ(RunCommand(window, kCmdSearchPrevious), 0);
  EXPECT_EQ(DeviceMessageBoxes().size(), 1u);
  SetSearchText(text);
  EXPECT_EQ(RunCommand(window, kCmdSearchPrevious), 0);
  EXPECT_EQ(Shown(), (Place{kArticleCount, FirstIn(kArticleCount, text)}));
}

TEST_F(FindAllTest, ShiftF3WithATextFoundNowhereSaysSo) {
  Start(7);
  SetSearchText(kNowhere);
  EXPECT_EQ(RunCommand(window, kCmdSearchPrevious), 0);
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
  EXPECT_EQ(DeviceMessageBoxes()[0].text, u"Not Found!");
  EXPECT_EQ(g_app.Lesson, 7);
  SetSearchText("");
  DeviceClearMessageBoxes();
  EXPECT_EQ(RunCommand(window, kCmdSearchPrevious), 0);
  EXPECT_TRUE(DeviceMessageBoxes().empty()) << "no text: nothing at all";
}

}  // namespace
