// The About dialog's link and Check For Updates in the reader's desktop window: the menus are
// tapped as a person taps them, and a stand-in xdg-open on PATH records each address the reader
// hands to the desktop. The positions are those of the default 240 x 320 screen with the menu bar
// at the bottom: File, its About and Check For Updates items, the centred About dialog's link and
// its caption's OK button.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "resources/web_addresses.h"
#include "tests/desktop/desktop_fixture.h"

namespace {

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out += static_cast<char>(*text);  // the addresses are ASCII
  return out;
}

class ReaderWebLinks : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    folder = MakeTempFolder("links");
    record = folder + "/opened";
    const std::string launcher = folder + "/xdg-open";
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << record << "\n";
    chmod(launcher.c_str(), 0755);
    const char* path = std::getenv("PATH");
    old_path = path ? path : "";
    setenv("PATH", (folder + ":" + old_path).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    DesktopTest::TearDown();
  }
  bool Tap(int x, int y) { return PointerTo(x, y) && Xdotool(xvfb, {"click", "1"}); }
  // Blue pixels of the link in device rows [y0, y1).
  int BlueIn(const WindowShot& shot, int y0, int y1, int zoom = 2) {
    int blue = 0;
    for (int y = y0 * zoom; y < y1 * zoom && y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        uint32_t p = shot.At(x, y);
        if ((p & 0xFF) >= 0xC0 && ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60) ++blue;
      }
    }
    return blue;
  }
  std::string folder, record, old_path;
};

TEST_F(ReaderWebLinks, TheLinkAndCheckForUpdatesOpenTheirPagesInTheBrowser) {
  ASSERT_NO_FATAL_FAILURE(Launch({ORV_READER, "--registry", folder + "/user.reg"}, "Tamsel"));
  const std::string home = Narrow(HomePageAddress) + "\n";
  const std::string update =
      Narrow(UpdateServerAddress) + "/cgi-bin/upgrade?p=arm/Quillmere/Orvantis&v=1.84c\n";

  ASSERT_TRUE(Tap(17, 307));  // File
  ASSERT_TRUE(Tap(36, 157));  // About
  WindowShot shot;
  ASSERT_TRUE(WaitForShot([&](const WindowShot& s) { return BlueIn(s, 193, 207) > 50; }, &shot))
      << "no About dialog with its blue link";
  ASSERT_TRUE(Tap(60, 200));  // the link
  EXPECT_TRUE(WaitFor([&] { return ReadFile(record) == home; })) << ReadFile(record);
  EXPECT_TRUE(WaitForShot([&](const WindowShot& s) { return BlueIn(s, 193, 207) > 50; }, &shot))
      << "the dialog stays open";

  ASSERT_TRUE(Tap(214, 89));  // the caption's OK
  ASSERT_TRUE(Tap(17, 307));  // File
  ASSERT_TRUE(Tap(75, 177));  // Check For Updates
  EXPECT_TRUE(WaitFor([&] { return ReadFile(record) == home + update; })) << ReadFile(record);
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(program.exit_code, 0) << ReadFile(program.err_path);
}

}  // namespace
