// Buttons and statics: clicks by tap and by Space, the check and radio states, owner drawing
// through WM_DRAWITEM, disabled controls, the colours the parent chooses and the static's text
// and bitmap.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/platform/control_test_support.h"

namespace {

using ButtonTest = ControlTest;

RECT Client(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

// Client coordinates start at 0,0, so half of right and bottom is the middle.
void TapMiddle(HWND hwnd) {
  RECT r = Client(hwnd);
  TapAt(hwnd, r.right / 2, r.bottom / 2);
}

// Three ways to click follow one another on the same button: a tap, Space and BM_CLICK. The
// three-state box therefore goes 0 to 1, 1 to 2 and 2 back to 0, while the plain check box stays
// at 0 yet still reports three clicks.
TEST_F(ButtonTest, ClicksByTapAndSpace) {
  struct Case {
    const char* name;
    DWORD style;
    std::vector<UINT> checks;  // BM_GETCHECK after each of three clicks
  } cases[] = {
      {"push button", BS_PUSHBUTTON, {0, 0, 0}},
      {"automatic check box", BS_AUTOCHECKBOX, {1, 0, 1}},
      {"plain check box: the parent checks it", BS_CHECKBOX, {0, 0, 0}},
      {"automatic radio button stays checked", BS_AUTORADIOBUTTON, {1, 1, 1}},
      {"automatic three states", BS_AUTO3STATE, {1, 2, 0}},
  };
  // A fresh id per case keeps the BN_CLICKED count apart from those of the buttons before it, as
  // the log is not cleared between cases.
  int id = 100;
  for (const Case& c : cases) {
    HWND button = Make(u"BUTTON", u"Press", WS_TABSTOP | c.style, ++id);
    std::vector<UINT> checks;
    TapMiddle(button);
    checks.push_back(static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)));
    EXPECT_EQ(GetFocus(), button) << c.name;
    // The key reaches the button through the focus that the tap gave it, which is why the focus is
    // checked first.
    RunLine("key Space");
    checks.push_back(static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)));
    SendMessageW(button, BM_CLICK, 0, 0);
    checks.push_back(static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)));
    EXPECT_EQ(checks, c.checks) << c.name;
    EXPECT_EQ(CountOf(id, BN_CLICKED), 3) << c.name;
    DestroyWindow(button);
  }
}

// The button is 100 pixels wide, so x 150 lies outside it and x 60 inside. The first drag must
// leave neither a click, a check nor the pushed state; the second shows that the same button still
// works afterwards.
TEST_F(ButtonTest, AReleaseOutsideTheButtonIsNoClick) {
  HWND button = Make(u"BUTTON", u"Press", BS_AUTOCHECKBOX, 7, RECT{10, 10, 110, 30});
  DragIn(button, POINT{5, 5}, POINT{150, 5});
  EXPECT_EQ(CountOf(7, BN_CLICKED), 0);
  EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "not left pushed in";
  DragIn(button, POINT{5, 5}, POINT{60, 8});
  EXPECT_EQ(CountOf(7, BN_CLICKED), 1) << "a drag that ends inside is a click";
}

TEST_F(ButtonTest, ADisabledControlIgnoresTapsAndKeys) {
  struct Case {
    LPCWSTR cls;
    DWORD style;
  } cases[] = {
      {u"BUTTON", BS_AUTOCHECKBOX},
      {u"BUTTON", BS_PUSHBUTTON},
      {u"EDIT", WS_BORDER},
      {u"LISTBOX", WS_BORDER | LBS_NOTIFY},
  };
  int id = 200;
  for (const Case& c : cases) {
    HWND control = Make(c.cls, u"", WS_DISABLED | c.style, ++id);
    // Meant for the list box: it needs a row that a tap could select, or the LB_ERR check below
    // would hold even if taps got through.
    SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"item"));
    TapMiddle(control);
    // Near the top left corner, where the list box's first row lies; the middle of the control may
    // be below its single item.
    TapAt(control, 3, 3);
    RunLine("type a");
    RunLine("key Space");
    EXPECT_NE(GetFocus(), control);
    EXPECT_TRUE(Notifications().empty()) << Notifications().size();
    if (std::u16string(c.cls) == u"BUTTON") {
      EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
    if (std::u16string(c.cls) == u"LISTBOX") {
      EXPECT_EQ(SendMessageW(control, LB_GETCURSEL, 0, 0), LB_ERR);
    }
    // Enabled again, it takes taps.
    EnableWindow(control, TRUE);
    TapAt(control, 3, 3);
    EXPECT_EQ(GetFocus(), control);
    DestroyWindow(control);
    // The tap on the enabled control may have notified the parent, and the next case expects an
    // empty log.
    Log().Clear();
  }
}

TEST_F(ButtonTest, RadioButtonsOfAGroupClearEachOther) {
  // WS_GROUP on A opens the group and WS_GROUP on X opens the next one, so A, B and C belong
  // together only while they lie in this order.
  HWND a =
      Make(u"BUTTON", u"A", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 1, RECT{10, 10, 90, 24});
  HWND b = Make(u"BUTTON", u"B", BS_AUTORADIOBUTTON, 2, RECT{10, 30, 90, 44});
  HWND c = Make(u"BUTTON", u"C", BS_AUTORADIOBUTTON, 3, RECT{10, 50, 90, 64});
  HWND other = Make(u"BUTTON", u"X", WS_GROUP | BS_AUTORADIOBUTTON, 4, RECT{100, 10, 180, 24});
  // Made by CreateWindowExW, the controls lie in z-order from the last made; order them as a
  // dialog template would.
  for (HWND h : {a, b, c, other}) {
    // Sending each window to the bottom in turn leaves A on top, then B, C and X.
    SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // X is checked before any tap so that the later checks can show that changes in the first group
  // leave it alone.
  SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
  TapMiddle(b);
  EXPECT_EQ(IsDlgButtonChecked(parent, 2), BST_CHECKED);
  TapMiddle(c);
  EXPECT_EQ(IsDlgButtonChecked(parent, 2), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 3), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 4), BST_CHECKED) << "another group";
  // The ids 1 to 3 are the range and the last argument is the one to check, so C loses the check
  // it got from the tap.
  EXPECT_TRUE(CheckRadioButton(parent, 1, 3, 1));
  EXPECT_EQ(IsDlgButtonChecked(parent, 1), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 3), BST_UNCHECKED);
  // A disabled button of the group is cleared as well: never two checked in one group.
  SendMessageW(c, BM_SETCHECK, BST_CHECKED, 0);
  EnableWindow(c, FALSE);
  // A was checked through CheckRadioButton and C by message. After this tap B alone may remain
  // checked in the group, whatever the other two held.
  TapMiddle(b);
  EXPECT_EQ(IsDlgButtonChecked(parent, 2), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 1), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 3), BST_UNCHECKED) << "disabled, still of the group";
  EXPECT_EQ(IsDlgButtonChecked(parent, 4), BST_CHECKED) << "another group";
  // The parent has no controls with ids 50 to 60, so there is nothing to check and the call
  // reports failure.
  EXPECT_FALSE(CheckRadioButton(parent, 50, 60, 55));
  EXPECT_TRUE(CheckDlgButton(parent, 4, BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(parent, 4), BST_UNCHECKED);
  EXPECT_FALSE(CheckDlgButton(parent, 99, BST_CHECKED));
  // A missing control reads as unchecked, the same value as a cleared one; the FALSE from
  // CheckDlgButton is what tells them apart.
  EXPECT_EQ(IsDlgButtonChecked(parent, 99), 0u);
}

// The mark of a radio button or check box lies whole inside the control, however low the
// control is: as tall as it is wide, with room left above it as below.
TEST_F(ButtonTest, TheMarkOfAChoiceIsDrawnWhole) {
  struct Case {
    DWORD style;
    int height;
  };
  // Heights from 10 to 24 cover controls barely taller than the mark as well as roomy ones.
  const Case k_cases[] = {{BS_AUTORADIOBUTTON, 10},
                          {BS_AUTORADIOBUTTON, 14},
                          {BS_AUTORADIOBUTTON, 24},
                          {BS_AUTOCHECKBOX, 10},
                          {BS_AUTOCHECKBOX, 24}};
  int id = 1;
  for (const Case& c : k_cases) {
    HWND choice = Make(u"BUTTON", u"", c.style, id++, RECT{10, 40, 90, 40 + c.height});
    SendMessageW(choice, BM_SETCHECK, BST_CHECKED, 0);
    UpdateWindow(choice);
    RECT r{};
    GetWindowRect(choice, &r);
    const Surface& screen = DeviceComposeScreen();
    // The dark pixels of the mark, left of where a caption would start.
    int top = r.bottom, bottom = r.top - 1, left = r.right, right = r.left - 1;
    // The bounds start inside out, so the first dark pixel sets all four, and a control without
    // any leaves top greater than bottom, which the assertion after the loops catches before the
    // sizes are compared.
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.left + 20; ++x) {
        uint32_t p = screen.pixels[static_cast<size_t>(y) * screen.width + x];
        // A pixel counts as dark when its three channels add up to at most 300, an average of 100
        // out of 255.
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 100) continue;
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
    }
    const std::string name = std::string(c.style == BS_AUTORADIOBUTTON ? "radio" : "check box") +
                             " of height " + std::to_string(c.height);
    ASSERT_LE(top, bottom) << name << ": no mark";
    // A mark cut off at the top or bottom would be wider than it is tall; an uncut one spans as
    // many rows as columns.
    EXPECT_EQ(bottom - top, right - left) << name << ": the mark is cut";
    // Spare rows cannot always be halved, so the gaps may differ by one: a mark 7 rows tall in a
    // control of height 10 leaves 3 rows, 1 above and 2 below.
    EXPECT_LE(std::abs((top - r.top) - (r.bottom - 1 - bottom)), 1) << name;
    DestroyWindow(choice);
  }
}

TEST_F(ButtonTest, OwnerDrawnButtonsArePaintedByTheParent) {
  std::vector<DRAWITEMSTRUCT> draws;
  // The structure is copied because the pointer in lparam is good only while the message is being
  // handled.
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM lparam) {
    if (message == WM_DRAWITEM) draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lparam));
    return false;
  };
  HWND button = Make(u"BUTTON", u"Link", WS_TABSTOP | BS_OWNERDRAW, 1025, RECT{10, 10, 110, 30});
  ASSERT_FALSE(draws.empty());
  // Refers into the vector, so it holds until draws next changes; the checks that use it all come
  // before that.
  const DRAWITEMSTRUCT& d = draws.back();
  EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(d.CtlID, 1025u);
  EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(d.itemState, 0u);
  EXPECT_EQ(d.hwndItem, button);
  EXPECT_NE(d.hDC, nullptr);
  RECT client = Client(button);
  EXPECT_TRUE(EqualRect(&d.rcItem, &client));
  // The parent draws on the button's font.
  LOGFONTW lf{};
  lf.lfHeight = -20;
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ drawn_with = nullptr;
  // Takes the place of the recording hook for one repaint. The font has to be read inside the
  // message, while the device context is still the one being drawn on.
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM lparam) {
    if (message == WM_DRAWITEM)
      drawn_with = GetCurrentObject(reinterpret_cast<DRAWITEMSTRUCT*>(lparam)->hDC, OBJ_FONT);
    return false;
  };
  // The TRUE asks for a redraw, and UpdateWindow makes it happen before the font is compared.
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  UpdateWindow(button);
  EXPECT_EQ(drawn_with, font);
  // Recording again, for the pressed and focused states checked below.
  Log().hook = [&](HWND, UINT message, WPARAM, LPARAM lparam) {
    if (message == WM_DRAWITEM) draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lparam));
    return false;
  };
  // The parent drew nothing, and neither did the device: the parent's white shows through.
  RECT screen;
  GetWindowRect(button, &screen);
  for (int x = screen.left; x < screen.right; x += 7) {
    EXPECT_EQ(ScreenPixel(x, (screen.top + screen.bottom) / 2), 0xFFFFFFu) << x;
  }
  // Pressed, it is drawn selected; focused, with the focus state.
  draws.clear();
  POINT p{5, 5};
  ClientToScreen(button, &p);
  // The drag moves two pixels and ends inside the button, so besides the pressed drawing it counts
  // as one click.
  RunLine("drag " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
          std::to_string(p.x + 2) + " " + std::to_string(p.y));
  bool selected = false, focused = false;
  // The states are gathered over all the draws, since the press and the release paint the button
  // separately and the last draw need not be selected.
  for (const DRAWITEMSTRUCT& x : draws) {
    selected |= (x.itemState & ODS_SELECTED) != 0;
    focused |= (x.itemState & ODS_FOCUS) != 0;
  }
  EXPECT_TRUE(selected);
  EXPECT_TRUE(focused);
  EXPECT_EQ(CountOf(1025, BN_CLICKED), 1);
  DestroyWindow(button);
  DeleteObject(font);
}

// The heavy frame shows which button Return presses: a push button with the focus, else the
// default push button.
TEST_F(ButtonTest, TheHeavyFrameFollowsTheFocusedPushButton) {
  HWND ok = Make(u"BUTTON", u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, RECT{10, 10, 60, 30});
  HWND cancel =
      Make(u"BUTTON", u"Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, RECT{70, 10, 130, 30});
  HWND check = Make(u"BUTTON", u"Check", WS_TABSTOP | BS_AUTOCHECKBOX, 7, RECT{10, 40, 130, 60});
  // Samples the second pixel column from the left at mid height, where a frame one pixel thick
  // would not reach. The low byte is blue, which is enough to tell dark from light here.
  auto heavy = [](HWND button) {
    RECT r;
    GetWindowRect(button, &r);
    return (ScreenPixel(r.left + 1, (r.top + r.bottom) / 2) & 0xFF) < 0x60;
  };
  // The order matters, as each case starts from the focus the one before it left: the last returns
  // to the check box from OK, after the frame has moved to Cancel and back.
  struct Case {
    const char* name;
    HWND focus;
    bool ok_heavy, cancel_heavy;
  } cases[] = {
      {"a check box: the default button", check, true, false},
      {"the other push button", cancel, false, true},
      {"the default button itself", ok, true, false},
      {"away again", check, true, false},
  };
  for (const Case& c : cases) {
    SetFocus(c.focus);
    // Lets the pending repaints finish before pixels are read.
    DeviceSettle();
    EXPECT_EQ(heavy(ok), c.ok_heavy) << c.name;
    EXPECT_EQ(heavy(cancel), c.cancel_heavy) << c.name;
  }
}

TEST_F(ButtonTest, TheParentsBrushColoursAControl) {
  // A COLORREF keeps red in its low byte, so this is 0x00FFFF, while a screen pixel keeps red on
  // top and shows the same yellow as 0xFFFF00.
  HBRUSH yellow = CreateSolidBrush(RGB(0xFF, 0xFF, 0x00));
  // The parent answers the control's WM_CTLCOLOR* message with its brush (the log's hook cannot
  // return one).
  static HBRUSH g_s_brush = nullptr;
  // Static because the window procedure below is a lambda without captures, the kind that converts
  // to a plain function pointer, and such a lambda can still reach static locals.
  static UINT g_s_message = 0;
  g_s_brush = yellow;
  static WNDPROC g_s_old = nullptr;
  // Saved before the replacement, which forwards every message but the chosen one to it.
  g_s_old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWLP_WNDPROC));
  SetWindowLongPtrW(parent, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      if (m == g_s_message) return reinterpret_cast<LRESULT>(g_s_brush);
                      return CallWindowProcW(g_s_old, h, m, w, l);
                    }));
  struct Case {
    LPCWSTR cls;
    DWORD style;
    UINT message;
  } cases[] = {
      {u"STATIC", SS_LEFT, WM_CTLCOLORSTATIC},
      {u"EDIT", WS_BORDER, WM_CTLCOLOREDIT},
      {u"EDIT", WS_BORDER | ES_READONLY, WM_CTLCOLORSTATIC},
      {u"LISTBOX", WS_BORDER, WM_CTLCOLORLISTBOX},
      {u"BUTTON", BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},
  };
  for (const Case& c : cases) {
    // Set before the control is made, so that its first painting already gets the brush.
    g_s_message = c.message;
    HWND control = Make(c.cls, u"", c.style, 5, RECT{10, 10, 60, 30});
    RECT r;
    GetWindowRect(control, &r);
    // Three pixels above the lower edge, within the border, and halfway across, clear of the check
    // box's mark at the left; with no text in the control, the background shows there.
    EXPECT_EQ(ScreenPixel((r.left + r.right) / 2, r.bottom - 3), 0xFFFF00u) << c.message;
    // Asked with another message, the parent's brush is not used.
    g_s_message = WM_CTLCOLORMSGBOX;
    // The new message takes effect only when the control paints again, so it is invalidated and
    // the device left to settle before the same pixel is read.
    InvalidateRect(control, nullptr, TRUE);
    DeviceSettle();
    EXPECT_NE(ScreenPixel((r.left + r.right) / 2, r.bottom - 3), 0xFFFF00u) << c.message;
    DestroyWindow(control);
  }
  // Deleted after the loop, as the controls painted with it until then.
  DeleteObject(yellow);
}

// The columns (screen x) that hold dark pixels in a window, and the longest dark row run.
struct Ink {
  // Starts beyond both ends, so the first dark pixel sets left and right alike. With no ink at
  // all, right minus left is hugely negative.
  int left = 1 << 20, right = -1, longest_run = 0;
};
Ink InkOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  Ink ink;
  const Surface& screen = DeviceComposeScreen();
  for (int y = r.top; y < r.bottom; ++y) {
    // Starts anew on every row, so a run cannot carry over from the end of one row to the next.
    int run = 0;
    for (int x = r.left; x < r.right; ++x) {
      bool dark = (screen.pixels[static_cast<size_t>(y) * screen.width + x] & 0xFF) < 0x60;
      // A light pixel ends the run: dark, dark, light, dark gives a longest run of 2.
      run = dark ? run + 1 : 0;
      ink.longest_run = std::max(ink.longest_run, run);
      if (dark) ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

TEST_F(ButtonTest, StaticTextPrefixesAndBitmaps) {
  // Pixels tell here: the default face at 24 pixels. "&" underlines the W after it; with
  // SS_NOPREFIX the "&" itself is drawn, so the text is wider and nothing is underlined.
  LOGFONTW lf{};
  lf.lfHeight = -24;
  HFONT font = CreateFontIndirectW(&lf);
  HWND marked = Make(u"STATIC", u"&W", SS_LEFT, 5, RECT{10, 10, 100, 40});
  HWND plain = Make(u"STATIC", u"&W", SS_LEFT | SS_NOPREFIX, 6, RECT{10, 50, 100, 80});
  for (HWND h : {marked, plain}) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  DeviceSettle();
  Ink with_prefix = InkOf(marked), without = InkOf(plain);
  // The drawn "&" must add more than 5 pixels, so a small difference in the W's own edges cannot
  // pass for it.
  EXPECT_GT(without.right - without.left, with_prefix.right - with_prefix.left + 5);
  // The underline shows as one dark run across the whole letter. Ink in columns 12 to 31 gives a
  // difference of 19 and asks for a run of at least 18, one pixel of slack on top of the inclusive
  // count.
  EXPECT_GE(with_prefix.longest_run, with_prefix.right - with_prefix.left - 1) << "underlined";
  // Without an underline the longest run is a stroke of a letter, well under half the text's
  // width.
  EXPECT_LT(without.longest_run, (without.right - without.left) / 2);
  DestroyWindow(marked);
  DestroyWindow(plain);
  DeleteObject(font);
  HWND picture = Make(u"STATIC", u"", SS_BITMAP, 6, RECT{10, 40, 60, 90});
  HWND centred = Make(u"STATIC", u"", SS_BITMAP | SS_CENTERIMAGE, 7, RECT{10, 40, 60, 90});
  // No picture has been set yet, so there is none to return.
  EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 8, 12);
  // STM_SETIMAGE returns the picture it replaces, here none.
  EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)),
            bitmap);
  SendMessageW(centred, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  // Both controls were made 50 by 50 and got the same 8 by 12 bitmap, so SS_CENTERIMAGE alone
  // accounts for the difference in size.
  RECT fitted = Client(picture), kept = Client(centred);
  EXPECT_EQ(fitted.right, 8) << "a picture control takes the size of its picture";
  EXPECT_EQ(fitted.bottom, 12);
  EXPECT_EQ(kept.right, 50) << "a centred picture keeps the control's size";
  EXPECT_EQ(kept.bottom, 50);
  // Both controls go before the bitmap is deleted: the deletion succeeds only if neither of them
  // destroyed it on the way out.
  DestroyWindow(centred);
  DestroyWindow(picture);
  EXPECT_TRUE(DeleteObject(bitmap)) << "a bitmap given by message stays the caller's";
}

}  // namespace
