// The desktop reader's additions in the main window: the place in the desktop caption, Back and
// Forward over jumps, Go to Article, the text-size keys and Ctrl with the wheel, night reading
// kept across runs, reading on with Space, and the context menu. Keys go through the shortcut
// table as the message loop would take them (RunCommand with the command a key sends).
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/goto_dialog.h"
#include "platform/device.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "shell/common/registry_settings.h"
#include "shell/context_menu.h"
#include "shell/main_window.h"
#include "shell/place_caption.h"
#include "shell/place_history.h"
#include "shell/text_size.h"
#include "tests/shell/reader_window_support.h"
#include "view/article_view.h"

namespace {

class ReadingAidsTest : public ReaderWindowTest {
 protected:
  // The article number is stored before the start because the reader takes it from its settings
  // while starting.
  void Start(WORD lesson) {
    StoreSetting(u"Lesson", lesson);
    ASSERT_TRUE(StartReaderWindow());
  }
  int Command(unsigned id) { return RunCommand(window, id); }
  // The article's first character on the top line.
  WORD TopOffset() const {
    // Begins as 0xFFFF so that an offset left unwritten is not mistaken for 0, the article's
    // start.
    WORD offset = 0xFFFF;
    ArticleTopOffset(g_app.View, &offset);
    return offset;
  }
  // Scrolls the view to `row` as the scroll bar's thumb does.
  void ScrollTo(int row) { Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row)); }
  // Runs a dialog command with the script lines its dialog takes; what they wrote on standard
  // error.
  std::string RunWithScript(unsigned id, const std::string& script) {
    std::string error;
    EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Command(id), kCommandHandled);
    return testing::internal::GetCapturedStderr();
  }
  static std::u16string Caption() { return DeviceDesktopCaption(); }
};

// Widens char by char, which is right for ASCII alone; the callers here pass digits.
std::u16string Wide(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// CaptionFor(u"Reading and paging", 2, 0) gives "Reading and paging — 2/235 · 0% — Tamsel".
std::u16string CaptionFor(const std::u16string& title, int article, int percent) {
  return title + u" \u2014 " + Wide(std::to_string(article)) + u"/235 \u00B7 " +
         Wide(std::to_string(percent)) + u"% \u2014 Tamsel";
}

// The percentage is cut, not rounded: 999 of 1000 is 99, so 100 means the last full screen was
// reached. A top line past the last one (12 of 10) is held at 100, and an article with no further
// screen (last is 0) counts as read to the end.
TEST(PlacePercent, RunsFromTheTopToTheLastFullScreen) {
  struct Case {
    unsigned top, last, percent;
  } cases[] = {{0, 10, 0},    {4, 10, 40}, {1, 3, 33},     {10, 10, 100},
               {12, 10, 100}, {0, 0, 100}, {999, 1000, 99}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePercent(c.top, c.last), c.percent) << c.top << " of " << c.last;
  }
}

TEST_F(ReadingAidsTest, TheCaptionNamesTheArticleAndThePlaceAfterEveryMove) {
  Start(1);
  EXPECT_EQ(Caption(), CaptionFor(u"Welcome to the reader", 1, 0));
  WCHAR title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_EQ(std::u16string(title), u"Tamsel") << "the main window keeps the program's name";

  Send(WM_KEYDOWN, VK_END);
  EXPECT_EQ(Caption(), CaptionFor(u"Welcome to the reader", 1, 100));
  const WORD last = g_app.View->LastTopLine;
  ScrollTo(last / 2);
  // Multiplies before dividing, as integer division would otherwise give 0. With last = 15 the row
  // is 7 and the caption shows 700 / 15 = 46.
  EXPECT_EQ(Caption(), CaptionFor(u"Welcome to the reader", 1, (last / 2) * 100 / last))
      << "the scroll bar";
  Send(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(Caption(), CaptionFor(u"Reading and paging", 2, 0)) << "the next article";
  Send(WM_KEYDOWN, VK_DOWN);
  // One row down puts the top line at 1. LastTopLine is read again here because it now belongs to
  // article 2.
  EXPECT_EQ(Caption(), CaptionFor(u"Reading and paging", 2, 100 / g_app.View->LastTopLine));
}

// Zero is the answer for refused text, which works because articles are numbered from 1. Leading
// zeros are accepted, while a blank, a sign or a trailing letter refuses the whole text.
TEST(ArticleNumberFromText, TakesDigitsOfAnArticleThatExists) {
  struct Case {
    const char16_t* text;
    unsigned n;
  } cases[] = {{u"1", 1}, {u"235", 235}, {u"007", 7}, {u"236", 0},      {u"0", 0},
               {u"", 0},  {u"1a", 0},    {u" 5", 0},  {u"99999999", 0}, {u"-3", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ArticleNumberFromText(reinterpret_cast<const WCHAR*>(c.text)), c.n)
        << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

TEST_F(ReadingAidsTest, GoToArticleGoesThereAndABadNumberKeepsTheDialogOpen) {
  Start(5);
  std::string out = RunWithScript(kCmdGoToArticle, "dialog\nkey Escape\n");
  EXPECT_EQ(out,
            "dialog: Go to Article: 1029 STATIC \"Article (1 to 235)\" | 1030 EDIT \"5\" "
            "[focus]\n")
      << "opens on the current number, ready to be typed over";
  EXPECT_EQ(g_app.Lesson, 5) << "Escape changes nothing";

  // The first Return submits 300 and raises the message box, and the second dismisses it. The
  // "dialog" line then shows the dialog still open with 300 in it; typing 42 replaces that text,
  // and the last Return goes there.
  out = RunWithScript(kCmdGoToArticle,
                      "type 300\nkey Return\nkey Return\ndialog\ntype 42\nkey Return\n");
  EXPECT_EQ(out,
            "messagebox: Go to Article: The articles are numbered 1 to 235.\n"
            "dialog: Go to Article: 1029 STATIC \"Article (1 to 235)\" | 1030 EDIT \"300\" "
            "[focus]\n");
  EXPECT_EQ(g_app.Lesson, 42);
  EXPECT_EQ(g_app.View->TopLine, 0);
}

TEST_F(ReadingAidsTest, BackAndForwardReturnToThePlacesJumpsLeft) {
  Start(2);
  ScrollTo(12);
  const WORD place = TopOffset();
  // With no place recorded, Back must neither move the view nor hand the current place to Forward.
  Command(kCmdBack);
  EXPECT_EQ(PlaceHistoryForwardCount(), 0) << "nothing to go back to yet";
  EXPECT_EQ(g_app.Lesson, 2);
  EXPECT_EQ(TopOffset(), place);

  RunWithScript(kCmdGoToArticle, "type 42\nkey Return\n");
  ASSERT_EQ(g_app.Lesson, 42);
  Send(WM_KEYDOWN, VK_RIGHT);  // reading on is no jump: Back skips article 43
  ASSERT_EQ(g_app.Lesson, 43);
  Command(kCmdBack);
  EXPECT_EQ(g_app.Lesson, 2);
  EXPECT_EQ(TopOffset(), place) << "the character that was on the top line";
  Command(kCmdForward);
  EXPECT_EQ(g_app.Lesson, 43) << "Forward undoes the Back, to the place Back left";
  Command(kCmdForward);
  EXPECT_EQ(g_app.Lesson, 43) << "nothing further forward";

  // A search hit in another article is a jump; a new jump drops Forward's places.
  Command(kCmdBack);
  // This Back left article 43 waiting in Forward, so the count of 0 after the search shows that
  // the new jump dropped it.
  ASSERT_EQ(g_app.Lesson, 2);
  // The text is put straight into the search buffer, so Return searches for it without a dialog.
  // The hit lies in article 42.
  std::strcpy(g_app.SearchString, "Sweet Peas in a Wet Year");
  Send(WM_KEYDOWN, VK_RETURN);
  ASSERT_EQ(g_app.Lesson, 42);
  EXPECT_EQ(PlaceHistoryForwardCount(), 0);
  Command(kCmdBack);
  EXPECT_EQ(g_app.Lesson, 2);
  EXPECT_EQ(TopOffset(), place);
}

TEST_F(ReadingAidsTest, BackFindsThePlaceInANewTextSize) {
  Start(2);
  ScrollTo(15);
  const WORD place = TopOffset();
  RunWithScript(kCmdGoToArticle, "type 9\nkey Return\n");
  Command(kCmdLargerText);
  Command(kCmdLargerText);
  Command(kCmdBack);
  ASSERT_EQ(g_app.Lesson, 2);
  // The top line now holds the character, laid out in the larger size.
  const WORD top = TopOffset();
  // Larger text puts fewer characters on a row, so the row that holds the character may begin
  // before it. If place is 600 and its new row starts at 580, the top offset is 580.
  EXPECT_LE(top, place);
  EXPECT_NE(top, 0) << "not the top of the article";
  // ArticleFindOffset sets TopLine, so it works on a copy and the row it finds is compared with
  // the one Back chose.
  ArticleView moved = *g_app.View;
  EXPECT_EQ(ArticleFindOffset(&moved, place), kArticleOffsetShown);
  EXPECT_EQ(moved.TopLine, g_app.View->TopLine);
}

TEST_F(ReadingAidsTest, TheHistoryKeepsTheNewestHundredPlaces) {
  Start(1);
  // The jumps leave articles 1 to 105 in turn and end on 106. With a limit of 100, places 1 to 5
  // fall out and 6 to 105 stay, so a hundred Backs end on article 6. The limit plus 6 must not
  // exceed 235, or the loop runs out of articles.
  for (int i = 0; i < kPlaceHistoryLimit + 5; ++i) {
    // The place has to be taken before GoToArticle moves the view; NoteJump then records where the
    // jump came from.
    ReadingPlace from = CurrentPlace();
    GoToArticle(window, static_cast<unsigned>(2 + i));
    NoteJump(from);
  }
  EXPECT_EQ(PlaceHistoryBackCount(), kPlaceHistoryLimit);
  for (int i = 0; i < kPlaceHistoryLimit; ++i) {
    Command(kCmdBack);
    ASSERT_EQ(PlaceHistoryForwardCount(), i + 1) << "each Back takes a place";
  }
  EXPECT_EQ(g_app.Lesson, 6) << "the five oldest places were dropped";
  Command(kCmdBack);
  EXPECT_EQ(g_app.Lesson, 6);
  EXPECT_EQ(PlaceHistoryForwardCount(), kPlaceHistoryLimit);
}

// A step goes to the next listed size in its direction, so 13 becomes 14 or 12, and 32 becomes 52.
// Size 0, the default, steps as a size between 14 and 18. A negative size counts by its magnitude
// (-20 goes up to 22), and sizes outside the list are brought to its ends, 10 and 72.
TEST(NextTextSize, StepsThroughTheFontDialogsSizes) {
  struct Case {
    LONG from;
    int direction;
    LONG to;
  } cases[] = {
      {0, +1, 18},  {0, -1, 14},  {12, +1, 14},  {12, -1, 11}, {13, +1, 14},  {13, -1, 12},
      {10, -1, 10}, {72, +1, 72}, {100, -1, 72}, {5, +1, 10},  {-20, +1, 22}, {32, +1, 52},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextTextSize(c.from, c.direction), c.to) << c.from << " by " << c.direction;
  }
}

TEST_F(ReadingAidsTest, TextSizeKeysKeepThePlaceAndTheSizeIsStored) {
  Start(2);
  ScrollTo(20);
  const WORD place = TopOffset();
  Command(kCmdLargerText);
  EXPECT_EQ(g_app.FontSpec.FontSize, 18);
  EXPECT_EQ(g_app.View->Font.FontSize, 18) << "laid out in the new size";
  ArticleView check = *g_app.View;
  ASSERT_EQ(ArticleFindOffset(&check, place), kArticleOffsetShown);
  EXPECT_EQ(check.TopLine, g_app.View->TopLine) << "the place is kept";

  // Ctrl with the wheel: a notch a step; the wheel alone still scrolls.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-2 * WHEEL_DELTA)));
  EXPECT_EQ(g_app.FontSpec.FontSize, 14);
  // Read after the size change, because a new layout renumbers the rows. One notch without Ctrl
  // then moves three rows.
  const WORD top = g_app.View->TopLine;
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
  EXPECT_EQ(g_app.FontSpec.FontSize, 14);
  EXPECT_EQ(g_app.View->TopLine, top + 3);
  Exit();
  EXPECT_EQ(LoadSetting(u"FontSize"), DwordValue(14));
}

TEST_F(ReadingAidsTest, TheDefaultSizeComesBackAndStaysAtTheNextStart) {
  StoreSetting(u"FontSize", 24);
  Start(2);
  Command(kCmdDefaultTextSize);
  EXPECT_EQ(g_app.FontSpec.FontSize, 0);
  Exit();
  // Saving skips a size of 0 and leaves a stored one alone, so the old 24 would return at the next
  // start unless choosing the default removed it.
  EXPECT_FALSE(LoadSetting(u"FontSize")) << "no stored size to come back";
}

TEST_F(ReadingAidsTest, NightReadingIsKeptAcrossRuns) {
  Start(1);
  EXPECT_FALSE(DesktopNightColours());
  Command(kCmdNightReading);
  EXPECT_TRUE(DesktopNightColours());
  // Checked before Exit: the choice is stored when the command runs, under the desktop key and not
  // with the reader's own settings.
  EXPECT_EQ(LoadStored(kDesktopKey, u"NightReading"), DwordValue(1));
  Exit();
  StartDevice();
  // Starts without Start, so that nothing is stored between the two runs.
  ASSERT_TRUE(StartReaderWindow());
  EXPECT_TRUE(DesktopNightColours()) << "the next run starts in night colours";
  Command(kCmdNightReading);
  EXPECT_FALSE(DesktopNightColours());
  EXPECT_EQ(LoadStored(kDesktopKey, u"NightReading"), DwordValue(0));
}

// Full screen headless fills a 1024 x 768 display; leaving it gives the screen back, and the
// article the place it had, though the whole article fitted the larger screen.
TEST_F(ReadingAidsTest, FullScreenAndBackKeepsTheScreenAndThePlace) {
  Start(2);
  const SIZE before = DeviceScreenSize();
  ScrollTo(15);
  // Held as a character offset because row numbers differ between the two layouts.
  const WORD place = TopOffset();
  Command(kCmdFullScreen);
  EXPECT_TRUE(DesktopIsFullScreen());
  EXPECT_EQ(DeviceScreenSize().cx, kHeadlessDisplayWidth);
  EXPECT_EQ(DeviceScreenSize().cy, kHeadlessDisplayHeight);
  EXPECT_GT(g_app.View->Width, 900) << "laid out for the display";
  Command(kCmdFullScreen);
  EXPECT_FALSE(DesktopIsFullScreen());
  EXPECT_EQ(DeviceScreenSize().cx, before.cx);
  EXPECT_EQ(DeviceScreenSize().cy, before.cy);
  EXPECT_EQ(TopOffset(), place);
}

TEST_F(ReadingAidsTest, SpaceReadsOnAcrossArticleEndsAndWraps) {
  struct Case {
    const char* name;
    WORD from;
    bool at_end;  // else at the top
    bool shift;
    WORD to;
    bool to_end;
  } cases[] = {
      {"on from the last screen", 7, true, false, 8, false},
      {"back from the top", 7, false, true, 6, true},
      {"on from the last article", 235, true, false, 1, false},
      {"back from the first", 1, false, true, 235, true},
  };
  for (const Case& c : cases) {
    // Each case is a run of its own, with a new device and a new reader.
    StartDevice();
    Start(c.from);
    if (c.at_end) Send(WM_KEYDOWN, VK_END);
    std::string error;
    // The script line carries the Shift state, which a bare WM_KEYDOWN does not.
    ASSERT_TRUE(DeviceRunScriptLine(c.shift ? "key shift+Space" : "key Space", &error)) << error;
    EXPECT_EQ(g_app.Lesson, c.to) << c.name;
    // Reading back lands on the last screen of the article before, so that the text continues
    // upwards; LastTopLine is that of the article just opened.
    EXPECT_EQ(g_app.View->TopLine, c.to_end ? g_app.View->LastTopLine : 0) << c.name;
    // The next start overwrites the handle, so this window has to be closed first.
    DestroyWindow(window);
  }
}

TEST_F(ReadingAidsTest, PageKeysStillStopAtTheArticlesEnds) {
  Start(7);
  Send(WM_KEYDOWN, VK_END);
  const WORD end = g_app.View->TopLine;
  Send(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(g_app.Lesson, 7);
  // Page Down may move the top line beyond where End put it, but unlike Space it must stay in the
  // article.
  EXPECT_GE(g_app.View->TopLine, end);
  Send(WM_KEYDOWN, VK_HOME);
  Send(WM_KEYDOWN, VK_PRIOR);
  EXPECT_EQ(g_app.Lesson, 7);
  EXPECT_EQ(g_app.View->TopLine, 0);
}

// Every addition is in the menu with its key; Back and Forward are greyed while there is no
// place to go to, Night Reading checked while it is on.
TEST_F(ReadingAidsTest, TheContextMenuListsTheAdditionsWithTheirKeys) {
  Start(1);
  struct Item {
    unsigned command;
    const char16_t* text;
  };
  // Listed in menu order. Separators need their entries with command 0, since GetMenuItemCount
  // counts them and the loop pairs items by position.
  const Item items[] = {
      {kCmdBack, u"&Back\bAlt+Left"},
      {kCmdForward, u"&Forward\bAlt+Right"},
      {kCmdGoToArticle, u"&Go to Article...\bCtrl+G"},
      {kCmdFindAll, u"Find &All...\bCtrl+Shift+F"},
      {kCmdSearchPrevious, u"Search Bac&kward\bShift+F3"},
      {0, u""},
      {kCmdLargerText, u"&Larger Text\bCtrl++"},
      {kCmdSmallerText, u"&Smaller Text\bCtrl+-"},
      {kCmdDefaultTextSize, u"&Default Text Size\bCtrl+0"},
      {0, u""},
      {kCmdFullScreen, u"F&ull Screen\bF11"},
      {kCmdNightReading, u"&Night Reading\bCtrl+Shift+N"},
  };
  auto check = [&](bool back_grey, bool night_checked) {
    // Built anew for each check, as the grey and checked states are set while the menu is built.
    // The caller owns it and destroys it below.
    HMENU menu = BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(items)));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      WCHAR text[64] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      EXPECT_EQ(std::u16string(text), items[i].text) << i;
      if (items[i].command != 0) {
        EXPECT_EQ(GetMenuItemID(menu, i), items[i].command) << i;
      }
    }
    EXPECT_EQ((GetMenuState(menu, kCmdBack, MF_BYCOMMAND) & MF_GRAYED) != 0, back_grey);
    // Expected grey in both checks, because no Back is taken in this test.
    EXPECT_NE(GetMenuState(menu, kCmdForward, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ((GetMenuState(menu, kCmdNightReading, MF_BYCOMMAND) & MF_CHECKED) != 0,
              night_checked);
    DestroyMenu(menu);
  };
  check(true, false);
  // The jump gives Back a place to return to, so it is no longer grey in the second check.
  RunWithScript(kCmdGoToArticle, "type 42\nkey Return\n");
  Command(kCmdNightReading);
  check(false, true);
}

// The Menu key opens the menu; Escape closes it with nothing done.
TEST_F(ReadingAidsTest, TheMenuKeyOpensTheContextMenu) {
  Start(1);
  std::string error;
  // Escape must be waiting before the Menu key is sent, since the open menu takes its keys while
  // Send is still running.
  ASSERT_TRUE(DeviceQueueScript("key Escape\n", &error)) << error;
  EXPECT_EQ(Send(WM_KEYDOWN, VK_APPS), 0);
  EXPECT_EQ(g_app.Lesson, 1);
  EXPECT_FALSE(DesktopNightColours());
}

}  // namespace
