// The About dialog in the reader: what it shows, the link font made from the button's font
// (underlined, heavy, "Tahoma" and 10 points when the button's font gives no face or height),
// the button sized to its caption, the link drawn in blue on its background, taps on the link
// opening the home page with the dialog left open, and the caption's OK ending it with the
// link font deleted. The dialog runs modally from a probe that hands each message on to
// AboutDialogProc and looks at the dialog around it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/about_dialog.h"
#include "platform/device.h"
#include "platform/frame/frame_hooks.h"
#include "platform/gdi_trace.h"
#include "platform/heap_control.h"
#include "resources/ui_ids.h"
#include "resources/web_addresses.h"
#include "shell/common/app_state.h"
#include "shell/main_window.h"
#include "tests/shell/reader_window_support.h"

namespace {

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) out += static_cast<char>(unit);  // the addresses are ASCII
  return out;
}

std::string Tap(const RECT& screen) {
  return "tap " + std::to_string((screen.left + screen.right) / 2) + " " +
         std::to_string((screen.top + screen.bottom) / 2) + "\n";
}

// What the probe saw of one run of the dialog.
struct ProbeRecord {
  std::function<void(HWND button)> before_init;  // changes the button before the dialog starts
  int link_taps = 0;
  HWND dialog = nullptr;
  HFONT font_before = nullptr;  // the button's font before and after the initialisation
  HFONT font_after = nullptr;
  RECT size_before{};
  RECT size_after{};
  LOGFONTW button{};  // the button font's description before the initialisation
  LOGFONTW link{};    // the link font's description while the dialog is open
  bool link_made = false;
  std::vector<GdiTraceRecord> drawn;  // the calls of the last WM_DRAWITEM
  RECT item{};                        // and its item rectangle
  // The link's pixels on the screen after the first and after the last WM_DRAWITEM.
  std::vector<uint32_t> first_link, last_link;
  int link_draws = 0;
};

std::vector<uint32_t> ScreenPixels(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const Surface& screen = DeviceComposeScreen();
  std::vector<uint32_t> pixels;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (x >= 0 && y >= 0 && x < screen.width && y < screen.height)
        pixels.push_back(screen.pixels[static_cast<size_t>(y) * screen.width + x]);
    }
  }
  return pixels;
}

ProbeRecord* g_probe = nullptr;

RECT Client(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

INT_PTR CALLBACK ProbeProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param) {
  ProbeRecord& p = *g_probe;
  HWND button = GetDlgItem(dialog, kIdcHomePageLink);
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l_param);
    GdiTraceStart(item->hDC);
    INT_PTR result = AboutDialogProc(dialog, message, w_param, l_param);
    p.drawn = GdiTrace(item->hDC);
    p.item = item->rcItem;
    GdiTraceStop(item->hDC);
    p.last_link = ScreenPixels(item->hwndItem);
    if (p.link_draws++ == 0) p.first_link = p.last_link;
    return result;
  }
  if (message != WM_INITDIALOG) return AboutDialogProc(dialog, message, w_param, l_param);
  p.dialog = dialog;
  if (p.before_init) p.before_init(button);
  p.font_before = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  if (p.font_before) GetObjectW(p.font_before, sizeof p.button, &p.button);
  p.size_before = Client(button);
  INT_PTR result = AboutDialogProc(dialog, message, w_param, l_param);
  p.font_after = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  p.size_after = Client(button);
  p.link_made = p.font_after != p.font_before &&
                GetObjectW(p.font_after, sizeof p.link, &p.link) == sizeof p.link;
  // The taps once the dialog is up: the link, then the caption's OK button.
  RECT link, frame;
  GetWindowRect(button, &link);
  GetWindowRect(dialog, &frame);
  RECT ok = FrameCaptionOkButton(dialog);
  OffsetRect(&ok, frame.left, frame.top);
  std::string script;
  for (int k = 0; k < p.link_taps; ++k) script += Tap(link);
  // The key after the tap keeps the script from running out before the tap's command.
  script += Tap(ok) + "key F12\n";
  std::string error;
  EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
  return result;
}

class AboutDialogTest : public ReaderWindowTest {
 protected:
  void SetUp() override {
    ReaderWindowTest::SetUp();
    ASSERT_TRUE(StartReaderWindow());
  }
  // Runs the dialog from template 103 through the probe; its result, and what it wrote on
  // standard error in *lines.
  INT_PTR Run(ProbeRecord* probe, std::string* lines) {
    g_probe = probe;
    HRSRC found = FindResourceW(g_app.Instance, MAKEINTRESOURCEW(kResAboutDialog), RT_DIALOG);
    EXPECT_NE(found, nullptr);
    auto* dialog = static_cast<LPCDLGTEMPLATEW>(LoadResource(g_app.Instance, found));
    testing::internal::CaptureStderr();
    INT_PTR result = DialogBoxIndirectParamW(g_app.Instance, dialog, window, ProbeProc, 0);
    *lines = testing::internal::GetCapturedStderr();
    g_probe = nullptr;
    return result;
  }
  // The button's size for its caption in the link font: the text and the edges around it.
  static RECT LinkSize(HWND button, HFONT font) {
    HDC dc = GetDC(button);
    HGDIOBJ before = SelectObject(dc, font);
    std::u16string caption(HomePageCaption);
    SIZE extent{};
    GetTextExtentExPointW(dc, caption.c_str(), static_cast<int>(caption.size()), 0, nullptr,
                          nullptr, &extent);
    SelectObject(dc, before);
    ReleaseDC(button, dc);
    return RECT{0, 0, extent.cx + 2 * GetSystemMetrics(SM_CXEDGE),
                extent.cy + 2 * GetSystemMetrics(SM_CYEDGE)};
  }
};

// The link's drawing: the item filled with the dialog's white (so that drawing it again does
// not darken its anti-aliased edges), then its caption in blue, clipped to the item; no frame
// or focus mark.
void ExpectLinkDrawn(const ProbeRecord& p, const char* name) {
  ASSERT_EQ(p.drawn.size(), 2u) << name << ": the background and the caption";
  const GdiTraceRecord& fill = p.drawn[0];
  EXPECT_EQ(fill.kind, GdiTraceKind::kFill) << name;
  EXPECT_TRUE(EqualRect(&fill.rect, &p.item)) << name;
  EXPECT_EQ(fill.color, 0xFFFFFFu) << name;
  const GdiTraceRecord& text = p.drawn[1];
  EXPECT_EQ(text.kind, GdiTraceKind::kText) << name;
  EXPECT_EQ(text.text, std::u16string(HomePageCaption)) << name;
  EXPECT_EQ(text.text_color, 0xFF0000u) << name;
  EXPECT_FALSE(text.opaque) << name;
  EXPECT_EQ(text.rect.left, GetSystemMetrics(SM_CXEDGE) / 2) << name;
  EXPECT_EQ(text.rect.top, 0) << name;
  EXPECT_TRUE(text.flags & ETO_CLIPPED) << name;
  EXPECT_TRUE(EqualRect(&text.clip, &p.item)) << name;
}

TEST_F(AboutDialogTest, TheLinkFontComesFromTheButtonsFont) {
  LOGFONTW zero{};
  HFONT no_height = CreateFontIndirectW(&zero);
  struct Case {
    const char* name;
    std::function<void(HWND)> before_init;
    const char16_t* face;  // none: the button font's own
    LONG height;           // 0: the button font's own
  } cases[] = {
      {"the dialog's font", nullptr, nullptr, 0},
      {"no font of its own", [](HWND button) { SendMessageW(button, WM_SETFONT, 0, FALSE); },
       u"Tahoma", -13},
      {"a font of height 0 and no face",
       [&](HWND button) {
         SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(no_height), FALSE);
       },
       u"Tahoma", -13},
  };
  for (const Case& c : cases) {
    ProbeRecord p;
    p.before_init = c.before_init;
    std::string lines;
    EXPECT_EQ(Run(&p, &lines), IDOK) << c.name;
    ASSERT_TRUE(p.link_made) << c.name;
    EXPECT_TRUE(p.link.lfUnderline) << c.name;
    EXPECT_EQ(p.link.lfWeight, 800) << c.name;
    EXPECT_EQ(std::u16string(p.link.lfFaceName), c.face ? c.face : p.button.lfFaceName) << c.name;
    EXPECT_EQ(p.link.lfHeight, c.height ? c.height : p.button.lfHeight) << c.name;
    EXPECT_TRUE(p.drawn.size() < 2 || p.drawn[1].bold) << c.name << ": drawn in the link font";
    ExpectLinkDrawn(p, c.name);
    EXPECT_FALSE(IsWindow(p.dialog)) << c.name;
    LOGFONTW after{};
    EXPECT_EQ(GetObjectW(p.font_after, sizeof after, &after), 0)
        << c.name << ": the link font is deleted with the dialog";
  }
  DeleteObject(no_height);
}

TEST_F(AboutDialogTest, TheButtonIsSizedToItsCaptionInTheLinkFont) {
  ProbeRecord p;
  std::string lines;
  Run(&p, &lines);
  ASSERT_TRUE(p.link_made);
  // The same measurement in a font of the link font's description.
  HFONT again = CreateFontIndirectW(&p.link);
  RECT expected = LinkSize(window, again);
  DeleteObject(again);
  EXPECT_TRUE(EqualRect(&p.size_after, &expected))
      << p.size_after.right << " x " << p.size_after.bottom << ", expected " << expected.right
      << " x " << expected.bottom;
  EXPECT_FALSE(EqualRect(&p.size_before, &p.size_after)) << "the template's size is replaced";
}

TEST_F(AboutDialogTest, ALinkFontThatCannotBeMadeLeavesTheButtonAsItWas) {
  ProbeRecord p;
  p.before_init = [](HWND) { GdiFailCreation(1); };  // the link font is the next creation
  p.link_taps = 1;
  std::string lines;
  EXPECT_EQ(Run(&p, &lines), IDOK);
  GdiFailCreation(0);
  EXPECT_FALSE(p.link_made);
  EXPECT_EQ(p.font_after, p.font_before) << "the button keeps its font";
  EXPECT_TRUE(EqualRect(&p.size_after, &p.size_before)) << "and its template size";
  ExpectLinkDrawn(p, "without a link font");
  EXPECT_EQ(lines, "open: " + Narrow(HomePageAddress) + "\n");
}

TEST_F(AboutDialogTest, EveryTapOnTheLinkOpensTheHomePageAndTheDialogStaysOpen) {
  for (int opening = 1; opening <= 2; ++opening) {
    ProbeRecord p;
    p.link_taps = 3;
    std::string lines;
    EXPECT_EQ(Run(&p, &lines), IDOK) << "closed by the caption's OK, after the taps";
    const std::string open = "open: " + Narrow(HomePageAddress) + "\n";
    EXPECT_EQ(lines, open + open + open) << "opening " << opening;
    EXPECT_TRUE(p.link_made) << "opening " << opening << ": a new link font each time";
    EXPECT_GT(p.link_draws, 1) << "each tap draws the link again";
    EXPECT_EQ(p.first_link, p.last_link) << "the link looks the same after the taps";
  }
  EXPECT_TRUE(IsWindowEnabled(window));
}

// Command 40004 and WM_HELP run the dialog from the main window; Escape is its Cancel.
TEST_F(AboutDialogTest, AboutAndHelpShowTheDialog) {
  const std::string shown =
      "dialog: Tamsel: -1 STATIC \"Tamsel Pocket PC\" | -1 STATIC \"\" | -1 "
      "STATIC \"Version 1.84c\" | -1 STATIC \"\u00a9 2026 Quillmere\" | 1025 "
      "BUTTON \"" +
      Narrow(HomePageCaption) + "\" [focus]\n";
  struct Case {
    const char* name;
    UINT message;
    WPARAM w_param;
  } cases[] = {{"About", WM_COMMAND, kCmdAbout}, {"help", WM_HELP, 0}};
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(DeviceQueueScript("dialog\nkey Escape\ndialog\n", &error)) << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Send(c.message, c.w_param), 0) << c.name;
    std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), shown) << c.name;
    EXPECT_EQ(DeviceMessageBoxes().size(), 0u) << c.name;
  }
}

}  // namespace
