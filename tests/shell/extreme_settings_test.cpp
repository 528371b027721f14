// Settings at the ends of their range start the reader normally: the gutter read as a count of
// pixels up to a quarter of the smaller screen side, a huge font size, every option bit, and a
// stored article the collection does not have.
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "tests/shell/reader_window_support.h"
#include "view/article_view.h"

namespace {

class ExtremeSettingsTest : public ReaderWindowTest {};

struct GutterCase {
  const char* name;
  DWORD stored;
  LONG gutter;  // at the default 240 x 320 screen
};

TEST_F(ExtremeSettingsTest, TheGutterIsHeldToAQuarterOfTheSmallerScreenSide) {
  const GutterCase cases[] = {
      {"none", 0, 0},
      {"ten", 10, 10},
      {"a quarter of 240", 60, 60},
      {"just over", 61, 60},
      {"minus ten as a DWORD", 0xFFFFFFF6, 60},
      {"the sign bit alone", 0x80000000, 60},
      {"the largest signed", 0x7FFFFFFF, 60},
  };
  for (const GutterCase& c : cases) {
    StartDevice();
    StoreDword(VendorKey, u"SurroundingGutter", c.stored);
    ASSERT_TRUE(StartReaderWindow()) << c.name;
    EXPECT_EQ(g_app.SurroundingGutter, c.gutter) << c.name;
    ArticleView* view = g_app.View;
    ASSERT_NE(view, nullptr) << c.name;
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_GE(view->X, client.left + c.gutter) << c.name;
    EXPECT_LE(view->X + view->Width, client.right - c.gutter) << c.name;
    EXPECT_GE(view->Width, 100) << c.name;
    EXPECT_GE(view->Height, 100) << c.name;
    // A tap far outside the view pages nothing; one in its lower half pages forward.
    view->TopLine = 0;
    Send(WM_LBUTTONDOWN, MK_LBUTTON,
         MAKELPARAM(view->X + view->Width / 2, view->Y + view->Height - 2));
    EXPECT_GT(view->TopLine, 0) << c.name;
    WORD top = view->TopLine;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0x7FFF, 0x7FFF));
    EXPECT_EQ(view->TopLine, top) << c.name;
    Exit();
  }
}

struct StartCase {
  const char* name;
  const WCHAR* setting;
  DWORD stored;
};

// Each runs the reader from WinMain through a short script and must end by Exit, with no
// message box on the way.
TEST_F(ExtremeSettingsTest, ExtremeStoredSettingsStartTheReaderNormally) {
  const StartCase cases[] = {
      {"the largest font size", u"FontSize", 0x7FFFFFFF},
      {"every option bit", u"Flags", 0xFFFFFFFF},
      {"an article beyond the collection", u"Lesson", 0xFFFFFFFF},
      {"article 236", u"Lesson", 236},
  };
  for (const StartCase& c : cases) {
    StartDevice();
    StoreSetting(c.setting, c.stored);
    std::string error;
    ASSERT_TRUE(
        DeviceQueueScript("key Next\nkey Space\nkey End\nkey Home\ntap 120 200\nkey "
                          "Right\nkey Left\nkey ctrl+q\n",
                          &error))
        << error;
    EXPECT_EQ(WinMain(DeviceInstance(), nullptr, nullptr, SW_SHOW), 0) << c.name;
    EXPECT_EQ(DeviceEndState(), DeviceEnd::kRunning) << c.name << ": ended by Ctrl+Q";
    EXPECT_EQ(DeviceMessageBoxes().size(), 0u) << c.name;
    auto lesson = LoadSetting(u"Lesson");
    ASSERT_TRUE(lesson) << c.name;
    if (std::u16string(c.setting) == u"Lesson") {
      EXPECT_EQ(lesson, DwordValue(1)) << c.name;
    }
  }
}

}  // namespace
