// Whole runs of the reader driven by keyboard scripts: Choose Font opened by Ctrl+F or command
// 40006, and the settings file read back after the reader ended; the choice survives a restart.
#include <algorithm>
#include <cctype>

#include "shell/common/app_state.h"
#include "tests/dialogs/font_dialog_test_support.h"

namespace {

// The machine's faces in the face list's order (sorted, ignoring case).
std::vector<std::u16string> SortedFaces() {
  std::vector<std::u16string> faces = MachineFaces();
  std::sort(faces.begin(), faces.end(), [](const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return std::tolower(x) < std::tolower(y); });
  });
  return faces;
}

class FontRunTest : public ReaderTest {
 protected:
  // Runs the reader on the script; what it wrote on standard error.
  std::string RunReader(const std::string& script) {
    std::string error;
    EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(DeviceInstance(), nullptr, nullptr, SW_SHOW), 0);
    return ::testing::internal::GetCapturedStderr();
  }
  void ExpectStored(const std::u16string& face, DWORD size, DWORD base, const std::string& name) {
    if (face.empty()) {
      EXPECT_EQ(LoadSetting(u"FontName"), std::nullopt) << name;
    } else {
      EXPECT_EQ(LoadSetting(u"FontName"), TextValue(face)) << name;
    }
    if (size == 0) {
      EXPECT_EQ(LoadSetting(u"FontSize"), std::nullopt) << name;
    } else {
      EXPECT_EQ(LoadSetting(u"FontSize"), DwordValue(size)) << name;
    }
    EXPECT_EQ(LoadSetting(u"FontAsciiBase"), DwordValue(base)) << name;
  }
};

TEST_F(FontRunTest, TheChosenFaceAndSizeSurviveARestart) {
  std::vector<std::u16string> faces = SortedFaces();
  ASSERT_GE(faces.size(), 2u);
  RunReader(
      "key ctrl+f\nkey Home\nkey Down\nkey Tab\nkey Down\nkey Down\nkey Return\nkey ctrl+q\n");
  ExpectStored(faces[1], 11, 97, "first run");
  EXPECT_EQ(std::u16string(g_app.FontSpec.FontName), faces[1]);

  StartDevice();  // a fresh device on the same settings file
  std::string said = RunReader("command 40006\ndialog\nkey Escape\nkey ctrl+q\n");
  EXPECT_NE(said.find("1001 LISTBOX \"" + Ascii(faces[1]) + "\" [focus] sel=1"), std::string::npos)
      << said;
  EXPECT_NE(said.find("1006 LISTBOX \"11\" sel=1 count=14"), std::string::npos) << said;
  ExpectStored(faces[1], 11, 97, "second run");
}

// Each script opens the dialog with Ctrl+F on the stored settings and ends the reader with
// Ctrl+Q; the settings file then holds what the dialog left.
TEST_F(FontRunTest, WhatEachKeyboardScriptLeavesInTheSettings) {
  struct Case {
    const char* name;
    const char16_t* face;  // stored before the run; empty: none
    DWORD size;
    DWORD base;
    const char* keys;
    const char16_t* face_after;
    DWORD size_after;
    DWORD base_after;
  } cases[] = {
      {"cancel after new choices", u"DejaVu Serif", 14, 97,
       "key End\nkey Tab\nkey End\nkey Tab\nkey Tab\nkey Down\nkey Escape\n", u"DejaVu Serif", 14,
       97},
      {"a face the machine lacks, size 13", u"Nowhere Grotesk", 13, 97, "key Return\n",
       u"Nowhere Grotesk", 13, 97},
      {"base 0 is stored as 97 even after Cancel", u"", 0, 0, "key Escape\n", u"", 0, 97},
      {"the Hebrew alphabet", u"DejaVu Sans", 20, 97,
       "key Tab\nkey Tab\nkey Tab\nkey Down\nkey Down\nkey Return\n", u"DejaVu Sans", 20, 1488},
      {"a size below the list", u"DejaVu Sans", 8, 224, "key Tab\nkey Down\nkey Return\n",
       u"DejaVu Sans", 10, 224},
  };
  for (const Case& c : cases) {
    options.registry_path = folder + "/" + std::to_string(&c - cases) + ".reg";
    StartDevice();
    if (c.face[0] != 0) StoreText(u"Software\\Quillmere\\Orvantis", u"FontName", c.face);
    if (c.size != 0) StoreSetting(u"FontSize", c.size);
    StoreSetting(u"FontAsciiBase", c.base);
    RunReader(std::string("key ctrl+f\n") + c.keys + "key ctrl+q\n");
    ExpectStored(c.face_after, c.size_after, c.base_after, c.name);
  }
}

}  // namespace
