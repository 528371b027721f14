// The list box: its messages and their results, the sorted insert, LB_SELECTSTRING's prefix
// search (case, wrap, no match), LBN_SELCHANGE only from the user, the keys, taps and the
// scroll bar that comes when the items do not fit.
#include <algorithm>
#include <string>

#include "tests/platform/control_test_support.h"

namespace {

// Drives list boxes through window messages, scripted key lines and taps, then reads the outcome
// back through messages too, so the checks rest on what a program could see. Each test makes its
// own list with Make. Add fills it, Item and Items read its texts, and Selected reads the current
// index. CountOf gives the notifications logged for a control id. That log keeps growing within a
// test, so an expected count covers everything since the last clear.
constexpr int kId = 1001;
// LBS_NOTIFY is needed for LBN_SELCHANGE to be sent at all. LBS_NOINTEGRALHEIGHT keeps the
// requested height instead of trimming it to whole rows.
constexpr DWORD kSorted = WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

using ListBoxTest = ControlTest;

// Returns the index the text landed at, which in a sorted list need not be the end.
LRESULT Add(HWND list, const char16_t* text) {
  return SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// LB_GETTEXT is given no buffer size, so test texts must stay below 128 units with their
// terminator. A bad index yields a readable marker, and the -1 is not turned into a huge length.
std::u16string Item(HWND list, int index) {
  WCHAR buffer[128] = {};
  LRESULT n =
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  return n == LB_ERR ? u"(LB_ERR)" : std::u16string(buffer, static_cast<size_t>(n));
}

std::vector<std::u16string> Items(HWND list) {
  std::vector<std::u16string> out;
  for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) out.push_back(Item(list, i));
  return out;
}

// LB_ERR is -1, so -1 stands for "no selection" in the expectations.
int Selected(HWND list) {
  return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
}

TEST_F(ListBoxTest, SortedInsertFoldsCase) {
  HWND list = Make(u"LISTBOX", u"", kSorted, kId, RECT{10, 10, 110, 110});
  const char16_t* words[] = {u"pear",    u"Apple",  u"banana", u"apple",       u"Cherry",
                             u"apricot", u"_under", u"Zed",    u"\u00e9clair", u"Apple pie"};
  for (const char16_t* w : words) Add(list, w);
  // Folding has to go to lower case for this order: "_" is 0x5F, below "a" (0x61) but above "A"
  // (0x41). The accented e is 0xE9, past "z", so it comes last and not beside the e's. "Apple" and
  // "apple" are equal and keep the order they were added in.
  std::vector<std::u16string> expected = {u"_under",  u"Apple",      u"apple",  u"Apple pie",
                                          u"apricot", u"banana",     u"Cherry", u"pear",
                                          u"Zed",     u"\u00e9clair"};
  EXPECT_EQ(Items(list), expected);
  // "banana" is at 5 and "Cherry" at 6, so the new equal text takes 6 and pushes "Cherry" to 7.
  EXPECT_EQ(Add(list, u"Banana"), 6) << "the index it went to; equal texts go after";
  HWND plain = Make(u"LISTBOX", u"", WS_BORDER | LBS_NOTIFY, kId + 1, RECT{120, 10, 220, 110});
  for (const char16_t* w : words) Add(plain, w);
  EXPECT_EQ(Item(plain, 0), u"pear") << "without LBS_SORT in the order added";
  EXPECT_EQ(SendMessageW(plain, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"one")), 1);
  // An index of -1 appends: ten words and "one" make eleven items, so the new one gets index 11.
  EXPECT_EQ(SendMessageW(plain, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(u"last")),
            11);
  // With twelve items, 40 is past the end and is refused, not clamped.
  EXPECT_EQ(SendMessageW(plain, LB_INSERTSTRING, 40, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
}

TEST_F(ListBoxTest, MessageResults) {
  HWND list = Make(u"LISTBOX", u"", kSorted, kId, RECT{10, 10, 110, 110});
  // The rows run in order on one list, so each starts from the selection and contents the row
  // before left. Inserting or moving a row can change the results of those after it.
  struct Case {
    const char* name;
    UINT message;
    WPARAM wparam;
    const char16_t* text;
    LRESULT result;
    int selection_after;
  } cases[] = {
      {"no selection at first", LB_GETCURSEL, 0, nullptr, LB_ERR, -1},
      {"count", LB_GETCOUNT, 0, nullptr, 4, -1},
      {"set a selection", LB_SETCURSEL, 2, nullptr, 2, 2},
      {"a bad index takes it away", LB_SETCURSEL, 9, nullptr, LB_ERR, -1},
      {"-1 takes it away", LB_SETCURSEL, static_cast<WPARAM>(-1), nullptr, LB_ERR, -1},
      {"text length", LB_GETTEXTLEN, 1, nullptr, 7, -1},
      {"text length of no item", LB_GETTEXTLEN, 4, nullptr, LB_ERR, -1},
      {"empty text selects the first", LB_SELECTSTRING, static_cast<WPARAM>(-1), u"", 0, 0},
      {"prefix ignoring case", LB_SELECTSTRING, static_cast<WPARAM>(-1), u"CH", 2, 2},
      {"from after the start index", LB_SELECTSTRING, 0, u"a", 1, 1},
      {"wraps past the end", LB_SELECTSTRING, 3, u"apr", 1, 1},
      {"the start itself comes last", LB_SELECTSTRING, 1, u"apricot", 1, 1},
      {"no match keeps the selection", LB_SELECTSTRING, static_cast<WPARAM>(-1), u"zz", LB_ERR, 1},
      {"a text longer than every item", LB_SELECTSTRING, static_cast<WPARAM>(-1), u"Apple pie",
       LB_ERR, 1},
      {"find does not select", LB_FINDSTRING, static_cast<WPARAM>(-1), u"p", 3, 1},
      {"exact find", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"APPLE", 0, 1},
      {"exact find wants the whole text", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"App",
       LB_ERR, 1},
      {"delete returns the count left", LB_DELETESTRING, 1, nullptr, 3, -1},
      {"reset", LB_RESETCONTENT, 0, nullptr, LB_OKAY, -1},
      {"select in an empty list", LB_SELECTSTRING, static_cast<WPARAM>(-1), u"", LB_ERR, -1},
  };
  // Sorted, these are Apple 0, apricot 1, Cherry 2, pear 3. A search begins after its start index:
  // "apr" from 3 wraps to 0, fails on Apple and stops at 1, while "apricot" from 1 tries 2, 3 and
  // 0 before coming back to 1. Deleting item 1 removes the selected one, hence -1 afterwards.
  for (const char16_t* w : {u"pear", u"Apple", u"apricot", u"Cherry"}) Add(list, w);
  for (const Case& c : cases) {
    LRESULT got = SendMessageW(list, c.message, c.wparam, reinterpret_cast<LPARAM>(c.text));
    EXPECT_EQ(got, c.result) << c.name;
    EXPECT_EQ(Selected(list), c.selection_after) << c.name;
  }
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), 0) << "messages never notify";
  WCHAR buffer[8];
  // The last rows emptied the list, so even index 0 is an error.
  EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndNotify) {
  HWND list = Make(u"LISTBOX", u"", kSorted, kId, RECT{10, 10, 110, 70});
  // The texts run from "item a" to "item t", so sorting keeps index equal to i, and every item
  // matches a typed "i".
  for (int i = 0; i < 20; ++i) {
    std::u16string text = u"item ";
    text += static_cast<char16_t>(u'a' + i);
    Add(list, text.c_str());
  }
  SetFocus(list);
  // A selection of -2 marks the page-down row, whose result depends on the row height and is
  // therefore measured, not fixed.
  struct Case {
    const char* key;
    int selection;
  } cases[] = {
      {"key Down", 0}, {"key Down", 1},  {"key Up", 0},    {"key Up", 0}, {"key End", 19},
      {"key Home", 0}, {"key Next", -2}, {"key Prior", 0}, {"type i", 1}, {"type i", 2},
  };
  int rows = 0;
  for (const Case& c : cases) {
    RunLine(c.key);
    int selection = Selected(list);
    if (c.selection == -2) {
      // Page down starts from item 0, so the index reached serves as the page size in the later
      // view checks.
      rows = selection;
      EXPECT_GT(selection, 1) << "a page down";
      continue;
    }
    EXPECT_EQ(selection, c.selection) << c.key;
    int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_LE(top, selection) << c.key << ": the selection stays in view";
    // Until the page is measured, rows is 0 and the bound is tighter: after End selects 19, the
    // top index must be at least 16.
    EXPECT_GT(top + rows + 4, selection) << c.key;
  }
  // Home on a list without a selection selects the first item; End the last.
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  RunLine("key End");
  EXPECT_EQ(Selected(list), 19);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  RunLine("key Home");
  EXPECT_EQ(Selected(list), 0);
  // Each change by a key is one notification; a key that changes nothing sends none.
  Log().Clear();
  // The selection is 0 here, so Up changes nothing and Down moves to 1: one notification for two
  // keys.
  RunLine("key Up");
  RunLine("key Down");
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), 1);
}

TEST_F(ListBoxTest, ATypedLetterWrapsToTheFirstItemThatBeginsWithIt) {
  HWND list = Make(u"LISTBOX", u"", kSorted, kId, RECT{10, 10, 110, 110});
  for (const char16_t* w : {u"Apple", u"banana", u"apricot", u"Avocado"}) Add(list, w);
  SetFocus(list);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    RunLine("type a");
    seen.push_back(Selected(list));
  }
  // Sorted, the a-words are 0 to 2 and banana is 3. The search starts after the selection, so the
  // fourth "a" passes banana and wraps to 0.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  RunLine("type q");
  EXPECT_EQ(Selected(list), 0) << "no item begins with it: the selection stays";
}

TEST_F(ListBoxTest, TapsSelectAndNotify) {
  HWND list = Make(u"LISTBOX", u"", kSorted, kId, RECT{10, 10, 110, 110});
  for (const char16_t* w : {u"one", u"two", u"three"}) Add(list, w);
  int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  // One and a half rows down is the middle of the second row, index 1.
  TapAt(list, 5, height + height / 2);
  EXPECT_EQ(Selected(list), 1);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), 1);
  TapAt(list, 5, height + height / 2);
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), 1) << "the same item again: no change";
  TapAt(list, 5, 5 * height);
  EXPECT_EQ(Selected(list), 1) << "below the last item: nothing";
  RECT item{};
  EXPECT_EQ(SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)), LB_OKAY);
  EXPECT_EQ(item.top, 2 * height);
  // Without LBS_NOTIFY nothing is sent.
  HWND quiet = Make(u"LISTBOX", u"", WS_BORDER, kId + 1, RECT{120, 10, 220, 110});
  SendMessageW(quiet, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
  TapAt(quiet, 5, 2);
  EXPECT_EQ(Selected(quiet), 0);
  EXPECT_EQ(CountOf(kId + 1, LBN_SELCHANGE), 0);
}

// A parent may destroy the list when it takes the focus: the tap that gave the focus then
// selects nothing in it.
TEST_F(ListBoxTest, AListDestroyedAsATapFocusesItIsLeftAlone) {
  HWND list = Make(u"LISTBOX", u"", kSorted, kId, RECT{10, 10, 110, 70});
  Add(list, u"one");
  Add(list, u"two");
  // This must be set up before the tap, since the tap itself brings the focus notification.
  DestroyOnNotification(list, LBN_SETFOCUS);
  TapAt(list, 20, 5);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), 0);
  // A capture still held here would belong to a window that no longer exists.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBoxTest, TheScrollBarComesWhenTheItemsDoNotFit) {
  HWND list = Make(u"LISTBOX", u"", kSorted, kId, RECT{10, 10, 110, 70});
  // The list was created with WS_VSCROLL, yet the style bit is off while it is empty: the bit
  // tells whether the bar is showing.
  EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) << "nothing to scroll";
  RECT without;
  GetClientRect(list, &without);
  for (int i = 0; i < 10; ++i) Add(list, u"x");
  EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  RECT with;
  GetClientRect(list, &with);
  EXPECT_LT(with.right, without.right);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_VERT, &info);
  // nMax is the last row's index, so ten items give 9.
  EXPECT_EQ(info.nMax, 9);
  EXPECT_GT(info.nPage, 0u);
  SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
  SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
  // The furthest top index leaves the last page full: ten items less the rows of one page.
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), static_cast<LRESULT>(10 - info.nPage));
  EXPECT_EQ(SendMessageW(list, LB_SETTOPINDEX, 0, 0), LB_OKAY);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
  SendMessageW(list, LB_SETCURSEL, 9, 0);
  EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "a selection by message shows too";
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
}

// The scroll bar's drag reports its position in 16 bits, unsigned: a long list scrolls past
// row 32767 to where the thumb was let go, not back to the top.
TEST_F(ListBoxTest, TheThumbReachesRowsPastThirtyTwoThousand) {
  HWND list = Make(u"LISTBOX", u"", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, kId, RECT{10, 10, 110, 70});
  // Redrawing is off during the 40000 adds so that they need not repaint the list one by one.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  constexpr int kItems = 40000;
  for (int i = 0; i < kItems; ++i) Add(list, u"x");
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_VERT, &info);
  const int last_top = kItems - static_cast<int>(info.nPage);
  // 32767 and 32768 lie on either side of the signed 16-bit limit; read as signed, 39000 would
  // become -26536. 65535 still fits the word but exceeds the item count, so it must stop at
  // last_top.
  for (int position : {100, 32767, 32768, 39000, 65535}) {
    for (WORD code : {WORD{SB_THUMBTRACK}, WORD{SB_THUMBPOSITION}}) {
      SendMessageW(list, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
      EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), std::min(position, last_top))
          << "code " << code << " to " << position;
    }
  }
}

}  // namespace
