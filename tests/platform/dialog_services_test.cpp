// What the dialogs rely on beside their controls: the dialog font and its units, fonts by
// enumeration and by description, the screen's dots per inch, wsprintfW, the input panel's
// recorded state, the item helpers, and a dialog procedure that paints its own client area.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/utf.h"
#include "tests/platform/dialog_test_support.h"

namespace {

// Shared by the templates below, in dialog units. The tests rely on item 10 holding a number and
// being a tab stop, and on item 11 holding text that is no number.
const DialogItemResource kItems[] = {
    {u"EDIT", u"12", 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 4, 4, 60, 12},
    {u"STATIC", u"label", 11, WS_CHILD | WS_VISIBLE, 0, 4, 20, 60, 8},
};
// Without DS_SETFONT the template names no font, so the dialog takes the device's own.
const DialogResource kSystem = {
    WS_POPUP | WS_CAPTION, 0, 0, 0, 80, 40, u"S", nullptr, 0, kItems, 2};
const DialogResource kBig = {
    WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 80, 40, u"B", u"DejaVu Serif", 12, kItems, 2};

using DialogServicesTest = DialogTest;

// The checks run inside the init callback because the dialog, its controls and its font exist only
// while RunDialog is running; the queued Escape then ends it.
TEST_F(DialogServicesTest, ControlsGetTheDialogFontAndItsUnits) {
  struct Case {
    const DialogResource* t;
    const char16_t* face;
    // Negative heights give the character height without internal leading. For the second
    // template, 12 points at 96 dots per inch make 12 * 96 / 72 = 16, hence -16.
    LONG height;
  } cases[] = {{&kSystem, u"System", -11}, {&kBig, u"DejaVu Serif", -16}};
  for (const Case& c : cases) {
    DialogRun run;
    run.init = [&](HWND dialog) {
      HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
      EXPECT_NE(font, nullptr);
      EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, 10, WM_GETFONT, 0, 0)), font);
      LOGFONTW lf{};
      // The size of a LOGFONTW: five 4-byte LONGs, eight single bytes and 32 two-byte units of
      // face name, 20 + 8 + 64 = 92.
      EXPECT_EQ(GetObjectW(font, sizeof lf, &lf), 92);
      EXPECT_EQ(std::u16string(lf.lfFaceName), c.face);
      EXPECT_EQ(lf.lfHeight, c.height);
      // Dialog units: a quarter of the average width, an eighth of the height.
      RECT unit{0, 0, 4, 8};
      // A rectangle of 4 by 8 units maps to one average character width by one full character
      // height, so its bottom can be compared directly with tmHeight below.
      EXPECT_TRUE(MapDialogRect(dialog, &unit));
      HDC dc = GetDC(dialog);
      // The metrics are those of the font selected in the DC, so the dialog's font goes in for the
      // measurement and the old one returns before the DC is released.
      HGDIOBJ old = SelectObject(dc, font);
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      SelectObject(dc, old);
      ReleaseDC(dialog, dc);
      EXPECT_EQ(unit.bottom, tm.tmHeight);
      EXPECT_GT(unit.right, 2);
      // Item 10 as edges instead of sizes: left 4 + width 60 = 64, top 4 + height 12 = 16.
      RECT item, expected{4, 4, 64, 16};
      MapDialogRect(dialog, &expected);
      GetWindowRect(GetDlgItem(dialog, 10), &item);
      // GetWindowRect answers in screen coordinates. Taking the RECT as two points turns it into
      // client coordinates, which is what the mapped template rectangle is in.
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&item), 2);
      EXPECT_TRUE(EqualRect(&item, &expected)) << "the template's item in dialog units";
      return TRUE;
    };
    RunDialog(*c.t, main, "key Escape\n", &run);
  }
}

// DS_CENTER centres the dialog on the screen, but a dialog too tall for that starts below the
// task bar, so that its caption shows.
TEST_F(DialogServicesTest, ACentredDialogKeepsItsCaptionBelowTheTaskBar) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  SIZE screen = DeviceScreenSize();
  // These are client heights in dialog units, while the placement is in pixels and includes the
  // caption, so the expected position is worked out from the frame read back.
  for (short height : {40, 162, 400}) {
    const DialogResource t = {
        WS_POPUP | WS_CAPTION | DS_CENTER, 0, 0, 0, 80, height, u"C", nullptr, 0, kItems, 2};
    DialogRun run;
    RECT placed{};
    run.init = [&placed](HWND dialog) {
      GetWindowRect(dialog, &placed);
      return TRUE;
    };
    RunDialog(t, main, "key Escape\n", &run);
    EXPECT_EQ(placed.left, (screen.cx - (placed.right - placed.left)) / 2) << height;
    // For example, a frame 340 high on a screen 320 high would centre at (320 - 340) / 2 = -10,
    // above the screen, so the work area's top is taken instead.
    EXPECT_EQ(placed.top, std::max<LONG>(work.top, (screen.cy - (placed.bottom - placed.top)) / 2))
        << height;
  }
}

// The order matters: the texts from the template are read first, then replaced, and the
// description at the end shows the replacements.
TEST_F(DialogServicesTest, ItemHelpers) {
  DialogRun run;
  run.init = [](HWND dialog) {
    WCHAR text[8];
    EXPECT_EQ(GetDlgItemTextW(dialog, 10, text, 8), 2u);
    EXPECT_EQ(std::u16string(text), u"12");
    EXPECT_EQ(GetDlgItemTextW(dialog, 99, text, 8), 0u);
    // A missing item must still leave an empty string; otherwise the "12" from the earlier call
    // would remain in the buffer and pass for its text.
    EXPECT_EQ(text[0], 0);
    BOOL ok = FALSE;
    EXPECT_EQ(GetDlgItemInt(dialog, 10, &ok, FALSE), 12u);
    EXPECT_TRUE(ok);
    // The value travels as a UINT, and the last argument decides how it is written: TRUE gives
    // "-7", where FALSE would give "4294967289".
    EXPECT_TRUE(SetDlgItemInt(dialog, 10, static_cast<UINT>(-7), TRUE));
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 10, &ok, TRUE)), -7);
    EXPECT_EQ(GetDlgItemInt(dialog, 11, &ok, FALSE), 0u);
    EXPECT_FALSE(ok) << "\"label\" is no number";
    EXPECT_TRUE(SetDlgItemTextW(dialog, 11, u"new"));
    EXPECT_FALSE(SetDlgItemTextW(dialog, 99, u"new"));
    EXPECT_EQ(SendDlgItemMessageW(dialog, 99, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, 11)), 11);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 10), FALSE), GetDlgItem(dialog, 10))
        << "the only tab stop";
    // Moving a control repaints it where it goes.
    EXPECT_TRUE(MoveWindow(GetDlgItem(dialog, 11), 30, 40, 50, 12, TRUE));
    RECT r;
    GetWindowRect(GetDlgItem(dialog, 11), &r);
    // MoveWindow places a child in its parent's client coordinates, so the screen position is
    // converted back before it is compared with 30 and 40.
    POINT p{r.left, r.top};
    ScreenToClient(dialog, &p);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
    return TRUE;
  };
  RunDialog(kSystem, main, "dialog\nkey Escape\n", &run);
  ASSERT_EQ(run.described.size(), 1u);
  EXPECT_EQ(run.described[0], "dialog: S: 10 EDIT \"-7\" [focus] | 11 STATIC \"new\"");
}

// GetDlgItemInt reads the item's whole text, however long: what lies past any fixed buffer still
// decides the number.
TEST_F(DialogServicesTest, GetDlgItemIntReadsTheWholeText) {
  // The limits come in pairs: 4294967295 is the largest unsigned value and one more fails;
  // -2147483648 is the smallest signed value, seen here as 0x80000000, and 2147483648 is one too
  // large. The last three texts are over 40 characters long: leading zeros before a 5 still give
  // 5, an x after the spaces spoils the number, and a 7 with 40 zeros overflows. A failed
  // translation must give 0.
  struct Case {
    std::u16string text;
    BOOL is_signed;
    UINT value;
    BOOL translated;
  } cases[] = {
      {u"  42 ", FALSE, 42, TRUE},
      {u"4294967295", FALSE, 4294967295u, TRUE},
      {u"4294967296", FALSE, 0, FALSE},
      {u"-2147483648", TRUE, 0x80000000u, TRUE},
      {u"2147483648", TRUE, 0, FALSE},
      {std::u16string(40, u'0') + u"5", FALSE, 5, TRUE},
      {u"1" + std::u16string(40, u' ') + u"x", FALSE, 0, FALSE},
      {u"7" + std::u16string(40, u'0'), FALSE, 0, FALSE},
  };
  DialogRun run;
  run.init = [&cases](HWND dialog) {
    for (const Case& c : cases) {
      EXPECT_TRUE(SetDlgItemTextW(dialog, 10, c.text.c_str()));
      // Starts as the opposite of the expected answer, so a call that does not write the flag
      // fails the check.
      BOOL translated = !c.translated;
      EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, c.is_signed), c.value)
          << Utf8FromUtf16(c.text);
      EXPECT_EQ(translated, c.translated) << Utf8FromUtf16(c.text);
    }
    return TRUE;
  };
  RunDialog(kSystem, main, "key Escape\n", &run);
}

TEST_F(DialogServicesTest, FontFamiliesAreEnumeratedOnceEachWithoutTheTestFace) {
  HDC dc = GetDC(main);
  struct Seen {
    std::vector<std::u16string> names;
    int stop_after = 1 << 30;
  } seen;
  // The lambda captures nothing, so that it converts to a plain callback pointer; its state
  // arrives through the LPARAM instead.
  auto proc = [](const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD, LPARAM param) -> int {
    auto* s = reinterpret_cast<Seen*>(param);
    s->names.push_back(lf->lfFaceName);
    EXPECT_GT(tm->tmHeight, 0);
    // With stop_after at 1, the first name makes the size 1, 1 < 1 is false, and the 0 ends the
    // enumeration. That last result is also what EnumFontFamiliesW returns.
    return static_cast<int>(s->names.size()) < s->stop_after ? 1 : 0;
  };
  EnumFontFamiliesW(dc, nullptr, proc, reinterpret_cast<LPARAM>(&seen));
  ASSERT_FALSE(seen.names.empty());
  std::set<std::u16string> unique(seen.names.begin(), seen.names.end());
  EXPECT_EQ(unique.size(), seen.names.size()) << "each family once, whatever its styles";
  EXPECT_EQ(unique.count(u"FixedTest"), 0u);
  EXPECT_EQ(unique.count(u"DejaVu Sans"), 1u);
  Seen first;
  first.stop_after = 1;
  EXPECT_EQ(EnumFontFamiliesW(dc, nullptr, proc, reinterpret_cast<LPARAM>(&first)), 0);
  EXPECT_EQ(first.names.size(), 1u) << "a callback returning 0 stops it";
  EXPECT_EQ(first.names[0], seen.names[0]) << "the same order each time";
  // The sizes a dialog computes: 10 points at the device's dots per inch.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  // The multiplication comes first: -960 / 72 is -13.3, truncated towards zero to -13. Dividing 96
  // by 72 first would give 1, and so -10.
  EXPECT_EQ(-10 * GetDeviceCaps(dc, LOGPIXELSY) / 72, -13);
  ReleaseDC(main, dc);
  // A face the device lacks falls back to the default face, and keeps its own description.
  LOGFONTW lf{};
  lf.lfHeight = -13;
  lf.lfWeight = 800;
  lf.lfUnderline = TRUE;
  std::u16string missing = u"No Such Face";
  // copy() writes no terminator; the zeroed structure supplies it after the 12 units of the name.
  missing.copy(lf.lfFaceName, missing.size());
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONTW back{};
  // With no buffer, GetObjectW answers with the size it would need.
  EXPECT_EQ(GetObjectW(font, 0, nullptr), 92);
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), 92);
  EXPECT_EQ(std::u16string(back.lfFaceName), missing);
  EXPECT_EQ(back.lfHeight, -13);
  EXPECT_EQ(back.lfWeight, 800);
  EXPECT_EQ(back.lfUnderline, TRUE);
  DeleteObject(font);
}

TEST(Wsprintf, Formats) {
  WCHAR out[64];
  struct Case {
    const char16_t* expected;
    int written;
  };
  // The wsprintfW call is an argument, so it has already filled the shared buffer when this body
  // reads it.
  auto check = [&](const Case& c, int got) {
    EXPECT_EQ(std::u16string(out), c.expected);
    EXPECT_EQ(got, c.written);
  };
  check({u"12", 2}, wsprintfW(out, u"%d", 12));
  check({u"-5|4294967291", 13}, wsprintfW(out, u"%d|%u", -5, static_cast<unsigned>(-5)));
  check({u"ff FF 0A", 8}, wsprintfW(out, u"%x %X %.2X", 255, 255, 10));
  // A precision is a minimum number of digits: 10 is padded to 0A above, while 0x5D0 keeps all
  // three of its digits here.
  check({u"%5D0", 4}, wsprintfW(out, u"%%%.2X", 0x5D0));
  check({u"[   7][7   ][007]", 17}, wsprintfW(out, u"[%4d][%-4d][%03d]", 7, 7, 7));
  // The width of 4 includes the sign, and the zeros go between the sign and the digit.
  check({u"[-007]", 6}, wsprintfW(out, u"[%04d]", -7));
  check({u"ab|  ab|x", 9}, wsprintfW(out, u"%s|%4s|%.1s", u"ab", u"ab", u"xyz"));
  check({u"c=A 100%", 8}, wsprintfW(out, u"c=%c %d%%", u'A', 100));
  // An unknown conversion is copied out as it stands.
  check({u"%q", 2}, wsprintfW(out, u"%q"));
  // Written as a difference because 2147483648 does not fit an int, so it cannot simply be
  // negated.
  check({u"-2147483648", 11}, wsprintfW(out, u"%ld", -2147483647 - 1));
  std::u16string big(2000, u'x');
  // Larger than wsprintfW's limit but smaller than the 2000 units asked for, so the function's own
  // limit does the cutting.
  std::vector<WCHAR> large(1100);
  EXPECT_EQ(wsprintfW(large.data(), u"%s", big.c_str()), 1023) << "1024 units with the NUL";
}

TEST_F(DialogServicesTest, TheInputPanelKeepsAndRecordsItsState) {
  // The checks below go by index and count, so calls recorded earlier must be gone first.
  DeviceClearInputPanelCalls();
  EXPECT_FALSE(DeviceInputPanelUp());
  EXPECT_TRUE(SHSipPreference(main, SIP_UP));
  EXPECT_TRUE(DeviceInputPanelUp());
  EXPECT_TRUE(SHFullScreen(main, SHFS_HIDESIPBUTTON));
  EXPECT_FALSE(DeviceInputPanelButtonShown());
  EXPECT_TRUE(SHSipPreference(main, SIP_FORCEDOWN));
  // The panel was already asked down by the call before, yet this request is recorded too, as the
  // fourth entry.
  EXPECT_TRUE(SipShowIM(SIPF_OFF));
  EXPECT_FALSE(DeviceInputPanelUp());
  EXPECT_FALSE(SHSipPreference(nullptr, SIP_UP)) << "no window: refused, not recorded";
  const auto& calls = DeviceInputPanelCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].call, InputPanelCall::kSHSipPreference);
  EXPECT_EQ(calls[0].hwnd, main);
  EXPECT_EQ(calls[0].value, static_cast<DWORD>(SIP_UP));
  EXPECT_EQ(calls[1].call, InputPanelCall::kSHFullScreen);
  EXPECT_EQ(calls[1].value, static_cast<DWORD>(SHFS_HIDESIPBUTTON));
  EXPECT_EQ(calls[2].value, static_cast<DWORD>(SIP_FORCEDOWN));
  EXPECT_EQ(calls[3].call, InputPanelCall::kSipShowIM);
  EXPECT_EQ(calls[3].value, static_cast<DWORD>(SIPF_OFF));
}

// A procedure that erases its own area (invalidating it again without erasing) and draws in
// WM_PAINT through a DC of its own, leaving the validation to the default handling.
struct SelfPainted {
  int paints = 0;
  int erases = 0;
};
// The dialog procedure counts through this pointer, so it must be set before the dialog is made
// and stay set until the dialog has ended.
SelfPainted* g_self = nullptr;

INT_PTR CALLBACK SelfPaintedProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  RECT client;
  GetClientRect(dialog, &client);
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;
    case WM_ERASEBKGND:
      g_self->erases++;
      FillRect(reinterpret_cast<HDC>(wparam), &client,
               static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      // Invalid again but with no erase asked for: a WM_PAINT follows to draw the box over the
      // white. If this asked for an erase, each erase would bring on the next without end.
      InvalidateRect(dialog, &client, FALSE);
      return 1;
    case WM_PAINT: {
      g_self->paints++;
      HDC dc = GetDC(dialog);
      HBRUSH red = CreateSolidBrush(RGB(0xFF, 0, 0));
      RECT box{4, 4, 20, 20};
      FillRect(dc, &box, red);
      DeleteObject(red);
      ReleaseDC(dialog, dc);
      // For a dialog procedure 0 means not handled, so the default handling still runs and
      // validates the area. Answering TRUE would leave it invalid, and WM_PAINT would keep coming.
      return 0;
    }
    case WM_COMMAND:
      // Escape arrives as an IDCANCEL command although the dialog has no such button.
      if (LOWORD(wparam) == IDCANCEL) {
        RECT box{4, 4, 20, 20};
        // ScreenPixel takes screen coordinates, and the look must come before EndDialog, while the
        // dialog is still showing. Three pixels in from the corner is well inside the box. The
        // colour reads 0xFF0000 because the screen holds red in the high byte, unlike a COLORREF.
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&box), 2);
        EXPECT_EQ(ScreenPixel(box.left + 3, box.top + 3), 0xFF0000u) << "what WM_PAINT drew shows";
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

TEST_F(DialogServicesTest, ADialogThatPaintsItsOwnClientArea) {
  const DialogResource own = {
      WS_POPUP | WS_CAPTION | DS_CENTER, 0, 0, 0, 100, 100, u"Own", nullptr, 0, nullptr, 0};
  SelfPainted self;
  g_self = &self;
  std::string error;
  // Queued beforehand, because the dialog call below does not return until the dialog ends, and
  // this Escape is what ends it.
  ASSERT_TRUE(DeviceQueueScript("key Escape\n", &error));
  EXPECT_EQ(DialogBoxIndirectParamW(DeviceInstance(), &own, main, SelfPaintedProc, 0), IDCANCEL);
  // The counts are a local of this test, so the global must not go on pointing at them.
  g_self = nullptr;
  EXPECT_GE(self.erases, 1);
  EXPECT_LE(self.erases, 2) << "invalidating without erasing asks for no second erase";
  EXPECT_GE(self.paints, 2);
  EXPECT_LE(self.paints, 3) << "the painting settles";
}

}  // namespace
