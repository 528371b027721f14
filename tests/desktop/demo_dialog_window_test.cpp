// The demo's dialog of every control in the desktop window: keys typed on the desktop's
// keyboard reach its controls, the dialog shows at the zoom, and Escape cancels it.
#include <sstream>

#include "tests/desktop/desktop_fixture.h"

namespace {

class DemoDialogWindow : public DesktopTest {};

bool HasLine(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l == line) return true;
  }
  return false;
}

TEST_F(DemoDialogWindow, KeysReachTheControlsAndEscapeCancels) {
  ASSERT_NO_FATAL_FAILURE(Launch({ORV_DEMO}, "Demo"));
  ASSERT_TRUE(Keys({"F2"}));
  auto err = [&] { return ReadFile(program.err_path); };
  // The owner-drawn button's yellow shows once the dialog is up.
  WindowShot shot;
  EXPECT_TRUE(WaitForShot(
      [](const WindowShot& s) {
        int yellow = 0;
        for (uint32_t p : s.pixels) yellow += p == 0xFFD040;
        return yellow > 4 * 400;  // at the zoom of 2, four window pixels a device pixel
      },
      &shot));
  ASSERT_TRUE(Keys({"a", "b", "Tab", "Down", "Tab", "space"}));
  EXPECT_TRUE(WaitFor([&] { return HasLine(err(), "demo dialog: selchange 1"); })) << err();
  ASSERT_TRUE(Keys({"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return HasLine(err(), "demo dialog: IDCANCEL"); })) << err();
  EXPECT_TRUE(CloseAndWait());
  std::string text = err();
  EXPECT_TRUE(HasLine(text, "demo dialog: lookup \"a\" -> 0")) << text;
  EXPECT_TRUE(HasLine(text, "demo dialog: lookup \"ab\" -> -1")) << text;
}

}  // namespace
