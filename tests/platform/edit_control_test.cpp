// The edit control: typing and the editing keys, the limit (also for a paste), the selection
// messages, the clipboard keys, taps and drags, multi-line wrapping and scrolling, and the
// notifications it sends its parent.
#include <set>
#include <string>

#include "tests/platform/control_test_support.h"

namespace {

// The control id under which the notification counts find the edit. Tests that need a second edit
// give it kId + 1, so that its notifications are counted apart.
constexpr int kId = 1013;

using EditTest = ControlTest;

// Has EM_GETSEL write both ends through pointers, as full 32-bit values in UTF-16 units. A caret
// without a selection comes back as two equal numbers.
std::pair<DWORD, DWORD> Selection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// Runs the script lines of a case against an edit holding the start text, then compares the text
// and the selection. Positions count UTF-16 units: the euro sign and the emoji together put the
// caret at 1 + 2 = 3.
TEST_F(EditTest, KeysEditTheText) {
  struct Case {
    const char* name;
    const char16_t* start;
    std::vector<std::string> lines;
    const char16_t* text;
    std::pair<DWORD, DWORD> selection;
  } cases[] = {
      {"typing appends at the caret", u"", {"type abc"}, u"abc", {3, 3}},
      {"Backspace takes the unit before", u"", {"type abc", "key Back"}, u"ab", {2, 2}},
      {"Left then typing inserts", u"", {"type ac", "key Left", "type b"}, u"abc", {2, 2}},
      {"Home and Delete", u"", {"type abc", "key Home", "key Delete"}, u"bc", {0, 0}},
      {"End after Home", u"", {"type abc", "key Home", "key End", "type !"}, u"abc!", {4, 4}},
      {"Shift+Left selects and typing replaces it",
       u"",
       {"type abcd", "key shift+Left", "key shift+Left", "type X"},
       u"abX",
       {3, 3}},
      {"Ctrl+A selects everything", u"", {"type abcd", "key ctrl+A"}, u"abcd", {0, 4}},
      {"Backspace removes a selection", u"", {"type abcd", "key ctrl+A", "key Back"}, u"", {0, 0}},
      {"Left collapses a selection to its start",
       u"",
       {"type abcd", "key ctrl+A", "key Left", "type <"},
       u"<abcd",
       {1, 1}},
      {"Backspace at the start does nothing", u"", {"key Back", "key Delete"}, u"", {0, 0}},
      {"any unit is accepted",
       u"",
       {"type \xe2\x82\xac\xf0\x9f\x98\x80"},
       u"\u20ac\U0001F600",
       {3, 3}},
      // A character outside the first plane is two units, which the keys never part.
      {"Backspace takes a whole surrogate pair",
       u"",
       {"type a\xf0\x9f\x98\x80", "key Back"},
       u"a",
       {1, 1}},
      {"Left steps over a surrogate pair",
       u"",
       {"type a\xf0\x9f\x98\x80", "key Left", "type b"},
       u"ab\U0001F600",
       {2, 2}},
      {"Delete takes a whole surrogate pair",
       u"",
       {"type \xf0\x9f\x98\x80z", "key Home", "key Delete"},
       u"z",
       {0, 0}},
      {"Shift+Right selects a whole surrogate pair",
       u"",
       {"type \xf0\x9f\x98\x80z", "key Home", "key shift+Right"},
       u"\U0001F600z",
       {0, 2}},
  };
  for (const Case& c : cases) {
    HWND edit = Make(u"EDIT", c.start, WS_BORDER | ES_AUTOHSCROLL, kId);
    // The script lines name no window, so the edit needs the focus before they run.
    SetFocus(edit);
    for (const std::string& line : c.lines) RunLine(line);
    EXPECT_EQ(Text(edit), c.text) << c.name;
    EXPECT_EQ(Selection(edit), c.selection) << c.name;
    // Destroyed before the next case, which makes another edit with the same id and must not
    // inherit text, caret or focus.
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, TheLimitRefusesAFurtherCharacterAndAPasteThatWouldPassIt) {
  HWND edit = Make(u"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL, kId);
  SendMessageW(edit, EM_LIMITTEXT, 33, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 33);
  SetFocus(edit);
  std::string thirty_three(33, 'x');
  RunLine("type " + thirty_three);
  // Forgets the 33 changes of the filling, so that the counts below cover the refused character
  // alone.
  Log().Clear();
  RunLine("type y");
  EXPECT_EQ(Text(edit), std::u16string(33, u'x')) << "the 34th character is refused";
  EXPECT_EQ(CountOf(kId, EN_CHANGE), 0);
  EXPECT_EQ(CountOf(kId, EN_MAXTEXT), 1);
  // A paste that would pass the limit inserts nothing; one that fits goes in whole.
  RunLine("clipboard set ab");
  // Leaves 32 units, room for one more under the limit of 33: pasting "ab" would make 34 and is
  // refused whole, while "a" makes exactly 33.
  RunLine("key Back");
  RunLine("key ctrl+V");
  EXPECT_EQ(Text(edit), std::u16string(32, u'x')) << "nothing of the paste went in";
  RunLine("clipboard set a");
  RunLine("key ctrl+V");
  EXPECT_EQ(Text(edit), std::u16string(32, u'x') + u"a");
  // WM_SETTEXT is not held to the limit; replacing a selection by as much is.
  SetWindowTextW(edit, std::u16string(40, u'z').c_str());
  EXPECT_EQ(GetWindowTextLengthW(edit), 40);
  // Selects the first z. The text is already 7 units over the limit, but typing q takes out one
  // unit and puts in one, so the length stays 40.
  SendMessageW(edit, EM_SETSEL, 0, 1);
  RunLine("type q");
  EXPECT_EQ(Text(edit), u"q" + std::u16string(39, u'z')) << "no longer than before: allowed";
}

TEST_F(EditTest, SelectionMessages) {
  HWND edit = Make(u"EDIT", u"hello world", WS_BORDER | ES_AUTOHSCROLL, kId);
  struct Case {
    WPARAM start;
    LPARAM end;
    std::pair<DWORD, DWORD> selection;
  } cases[] = {
      {0, -1, {0, 11}},                      // everything
      {6, 11, {6, 11}},                      // a word
      {8, 3, {3, 8}},                        // reversed: the same range
      {4, 400, {4, 11}},                     // clamped to the text
      {static_cast<WPARAM>(-1), 0, {8, 8}},  // -1: no selection, the caret stays
  };
  SendMessageW(edit, EM_SETSEL, 8, 8);
  for (const Case& c : cases) {
    // Collapses the selection first, so that a range left by the case before cannot pass for this
    // one's result.
    if (c.start != static_cast<WPARAM>(-1)) SendMessageW(edit, EM_SETSEL, 0, 0);
    // The -1 case needs a selection to drop: from 2 to 8 it must collapse to 8, the end where the
    // caret stands, and not to 2.
    if (c.start == static_cast<WPARAM>(-1)) SendMessageW(edit, EM_SETSEL, 2, 8);
    SendMessageW(edit, EM_SETSEL, c.start, c.end);
    EXPECT_EQ(Selection(edit), c.selection) << c.start << "," << c.end;
  }
  SendMessageW(edit, EM_SETSEL, 6, 11);
  // Without pointers the ends are read from the return value, the start in the low word and the
  // end in the high one, so this form holds only positions that fit 16 bits.
  LRESULT packed = SendMessageW(edit, EM_GETSEL, 0, 0);
  EXPECT_EQ(LOWORD(packed), 6);
  EXPECT_EQ(HIWORD(packed), 11);
  // Replaces the selected units 6 to 11, "world", and leaves "hello " before them. FALSE asks for
  // no undo.
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"there"));
  EXPECT_EQ(Text(edit), u"hello there");
  WCHAR small[6];
  // The size counts the terminating 0 and the result does not: six units hold "hello" and its 0.
  EXPECT_EQ(GetWindowTextW(edit, small, 6), 5);
  EXPECT_EQ(std::u16string(small), u"hello");
}

TEST_F(EditTest, NotificationsGoToTheParent) {
  HWND edit = Make(u"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL, kId);
  SetFocus(edit);
  RunLine("type ab");
  // One EN_CHANGE for each character typed, not one for the whole script line.
  EXPECT_EQ(CountOf(kId, EN_CHANGE), 2);
  EXPECT_EQ(CountOf(kId, EN_SETFOCUS), 1);
  Log().Clear();
  SetWindowTextW(edit, u"set");
  EXPECT_EQ(CountOf(kId, EN_CHANGE), 1) << "a single-line edit reports WM_SETTEXT too";
  HWND notes = Make(u"EDIT", u"", WS_BORDER | ES_MULTILINE, kId + 1);
  Log().Clear();
  SetWindowTextW(notes, u"set");
  EXPECT_EQ(CountOf(kId + 1, EN_CHANGE), 0) << "a multi-line edit does not";
  SetFocus(notes);
  // The focus moved from the first edit to the second after the log was cleared, so this counts
  // that one loss.
  EXPECT_EQ(CountOf(kId, EN_KILLFOCUS), 1);
}

// A parent may destroy the edit on the EN_CHANGE of a new text: the edit then touches
// nothing of itself afterwards.
TEST_F(EditTest, AnEditDestroyedOnTheChangeOfItsNewTextIsLeftAlone) {
  HWND edit = Make(u"EDIT", u"old", WS_BORDER | ES_AUTOHSCROLL, kId);
  DestroyOnNotification(edit, EN_CHANGE);
  SetWindowTextW(edit, u"new");
  EXPECT_FALSE(IsWindow(edit));
}

// A parent may destroy the edit when it takes the focus: the tap that gave the focus then
// touches nothing of the edit afterwards.
TEST_F(EditTest, AnEditDestroyedAsATapFocusesItIsLeftAlone) {
  HWND edit = Make(u"EDIT", u"some text", WS_BORDER | ES_AUTOHSCROLL, kId);
  DestroyOnNotification(edit, EN_SETFOCUS);
  // The edit does not have the focus yet, so this tap is what brings on EN_SETFOCUS and with it
  // the destruction.
  TapAt(edit, 20, 10);
  EXPECT_FALSE(IsWindow(edit));
  // A capture taken for a drag must not outlast the destroyed window.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, ReadOnlyTakesNoTypingButCopies) {
  HWND edit = Make(u"EDIT", u"fixed", WS_BORDER | ES_READONLY, kId);
  SetFocus(edit);
  RunLine("type x");
  // Gives Backspace and Ctrl+X a selection that they could remove if the edit were not read-only.
  RunLine("key ctrl+A");
  RunLine("key Back");
  RunLine("key ctrl+X");
  EXPECT_EQ(Text(edit), u"fixed");
  // The selection made by Ctrl+A still stands, since the refused keys left it alone, so the whole
  // text is copied.
  RunLine("key ctrl+C");
  HWND other = Make(u"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL, kId + 1);
  SetFocus(other);
  RunLine("key ctrl+V");
  RunLine("key ctrl+V");
  EXPECT_EQ(Text(other), u"fixedfixed");
  // Cut takes the selection to the clipboard.
  RunLine("key shift+Home");
  RunLine("key ctrl+X");
  EXPECT_EQ(Text(other), u"");
  // The clipboard held "fixed" before the cut. Getting "fixedfixed" back from a single paste shows
  // that the cut replaced it.
  RunLine("key ctrl+V");
  EXPECT_EQ(Text(other), u"fixedfixed");
}

TEST_F(EditTest, ASingleLinePasteStopsAtTheLineBreak) {
  HWND edit = Make(u"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL, kId);
  SetFocus(edit);
  // The script line carries the break as backslash escapes, not as real control characters.
  RunLine("clipboard set one\\r\\ntwo");
  RunLine("key ctrl+V");
  EXPECT_EQ(Text(edit), u"one");
}

TEST_F(EditTest, TapPlacesTheCaretAndADragSelects) {
  HWND edit = Make(u"EDIT", u"abcdefgh", WS_BORDER | ES_AUTOHSCROLL, kId, RECT{10, 10, 230, 34});
  LOGFONTW lf{};
  lf.lfHeight = -12;
  HFONT font = CreateFontIndirectW(&lf);
  // The edit and the measuring below must use the same font, or the measured width would not match
  // where the characters are drawn.
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE four{};
  GetTextExtentPoint32W(dc, u"abcd", 4, &four);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  RECT client;
  GetClientRect(edit, &client);
  int y = client.bottom / 2;
  TapAt(edit, 2 + four.cx, y);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{4}, DWORD{4}));
  // Starts left of the first character, which counts as position 0, and ends at the boundary after
  // "abcd".
  DragIn(edit, POINT{1, y}, POINT{2 + four.cx, y});
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{4}));
  TapAt(edit, client.right - 2, y);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{8}, DWORD{8})) << "past the end: the end";
  // The edit goes before the font, because WM_SETFONT does not pass ownership and a control must
  // not be left with a deleted font.
  DestroyWindow(edit);
  DeleteObject(font);
}

// The text is three pairs, six units, so the caret may stand at 0, 2, 4 and 6; an odd position
// would split a pair.
TEST_F(EditTest, ATapNeverPlacesTheCaretInsideASurrogatePair) {
  HWND edit = Make(u"EDIT", u"\U0001F600\U0001F601\U0001F602", WS_BORDER | ES_AUTOHSCROLL, kId);
  RECT client;
  GetClientRect(edit, &client);
  std::set<DWORD> reached;
  // Steps across the whole client width in small strides, so that no boundary between characters
  // is passed over.
  for (int x = 0; x < client.right; x += 2) {
    TapAt(edit, x, client.bottom / 2);
    reached.insert(Selection(edit).first);
  }
  for (DWORD at : reached) EXPECT_EQ(at % 2, 0u) << at;
  EXPECT_EQ(reached.size(), 4u) << "before, between and after the three characters";
  DestroyWindow(edit);
}

TEST_F(EditTest, WithoutAutoScrollACharacterThatDoesNotFitIsRefused) {
  HWND narrow = Make(u"EDIT", u"", WS_BORDER, kId, RECT{10, 10, 60, 30});
  // As wide as the first edit and differing in ES_AUTOHSCROLL, so the style accounts for the
  // different lengths.
  HWND scrolling = Make(u"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL, kId + 1, RECT{10, 40, 60, 60});
  std::string many(60, 'm');
  SetFocus(narrow);
  RunLine("type " + many);
  SetFocus(scrolling);
  RunLine("type " + many);
  EXPECT_GT(GetWindowTextLengthW(narrow), 0);
  EXPECT_LT(GetWindowTextLengthW(narrow), 60);
  EXPECT_EQ(GetWindowTextLengthW(scrolling), 60);
}

TEST_F(EditTest, MultiLineWrapsReturnsAndScrolls) {
  HWND notes = Make(u"EDIT", u"", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, kId,
                    RECT{10, 10, 110, 60});
  SetWindowTextW(notes, u"one two three four five six seven eight nine ten eleven twelve");
  LRESULT lines = SendMessageW(notes, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 3) << "wrapped between words";
  SetFocus(notes);
  RunLine("key ctrl+A");
  RunLine("type a");
  RunLine("key Return");
  RunLine("type b");
  EXPECT_EQ(Text(notes), u"a\r\nb") << "Return makes a new line in a multi-line edit";
  EXPECT_EQ(SendMessageW(notes, EM_GETLINECOUNT, 0, 0), 2);
  // The caret is after b, at column 1 of the second line, and moves to column 1 of the first,
  // after a.
  RunLine("key Up");
  RunLine("type <");
  EXPECT_EQ(Text(notes), u"a<\r\nb") << "Up keeps the column";
  // The caret goes from 2, before the break, to 4, after both of its units; Backspace then removes
  // the two together.
  RunLine("key Right");
  RunLine("key Back");
  EXPECT_EQ(Text(notes), u"a<b") << "Right and Back take the line break as one";
  // Many lines scroll the caret into view; the scroll bar follows.
  for (int i = 0; i < 12; ++i) RunLine("key Return");
  EXPECT_GT(SendMessageW(notes, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(notes, SB_VERT, &info);
  // Twelve Returns make 13 lines, and the range runs from 0 to the last line's index, 12.
  EXPECT_EQ(info.nMax, 12);
  EXPECT_EQ(info.nPos, SendMessageW(notes, EM_GETFIRSTVISIBLELINE, 0, 0));
  // Scrolls the view without a key press, so the caret's line may leave the visible part.
  SendMessageW(notes, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessageW(notes, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, FontAndTextMessages) {
  HWND edit = Make(u"EDIT", u"start", WS_BORDER, kId);
  // A null font means that none has been set and the control draws with the system font.
  EXPECT_EQ(SendMessageW(edit, WM_GETFONT, 0, 0), 0);
  LOGFONTW lf{};
  lf.lfHeight = -20;
  HFONT font = CreateFontIndirectW(&lf);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(GetWindowTextLengthW(edit), 5);
  // A null text is accepted and empties the edit.
  EXPECT_TRUE(SetWindowTextW(edit, nullptr));
  EXPECT_EQ(GetWindowTextLengthW(edit), 0);
  DestroyWindow(edit);
  DeleteObject(font);
}

}  // namespace
