// The record every message box leaves, its standard-error line and the scripted answers.
#include <gtest/gtest.h>

#include "tests/platform/device_test_support.h"

namespace {

// Runs MessageBoxW with no one to press a button: each call returns an answer at once and leaves a
// record in DeviceMessageBoxes() and a line on standard error. A ScopedDevice opens each test,
// since the records and the queued answers belong to the device. Answers are queued with RunLine
// before the boxes that take them. The captures around the calls keep the boxes' lines out of the
// test output, and the first test also compares them.
TEST(DeviceMessageBox, RecordsEveryBoxAndWritesOneLine) {
  ScopedDevice device;
  HWND owner = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(owner, u"Remove Bookmark?\n\nCancel - Don't ask again", u"Tamsel",
                        MB_YESNOCANCEL),
            IDYES);
  // A null caption prints as "Error", while the record keeps an empty caption with caption_null
  // set, so null can be told from an empty string.
  EXPECT_EQ(MessageBoxW(nullptr, u"There is not enough memory, aborting", nullptr, MB_ICONERROR),
            IDOK);
  std::string err = testing::internal::GetCapturedStderr();
  // Line breaks in the text come out as a backslash and an n, which keeps each box on one line.
  EXPECT_EQ(err,
            "messagebox: Tamsel: Remove Bookmark?\\n\\nCancel - Don't ask again\n"
            "messagebox: Error: There is not enough memory, aborting\n");
  const auto& boxes = DeviceMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].type, UINT(MB_YESNOCANCEL));
  EXPECT_EQ(boxes[0].result, IDYES);
  EXPECT_FALSE(boxes[0].caption_null);
  EXPECT_TRUE(boxes[1].caption_null);
  EXPECT_EQ(boxes[1].caption, u"");
  EXPECT_EQ(boxes[1].owner, nullptr);
  DeviceClearMessageBoxes();
  EXPECT_TRUE(DeviceMessageBoxes().empty());
}

TEST(DeviceMessageBox, TheRecordKeepsTheNewestBoxesOnly) {
  ScopedDevice device;
  testing::internal::CaptureStderr();
  for (size_t i = 0; i < 3 * kDeviceRecordLimit; ++i) {
    std::u16string text = i + 1 == 3 * kDeviceRecordLimit ? u"last" : u"box";
    MessageBoxW(nullptr, text.c_str(), u"c", MB_OK);
    // Checked after every box, since the limit has to hold all along and not just at the end.
    ASSERT_LE(DeviceMessageBoxes().size(), kDeviceRecordLimit) << "after box " << i;
  }
  testing::internal::GetCapturedStderr();
  // Half the limit is enough here, so the device may drop old boxes in batches.
  ASSERT_GE(DeviceMessageBoxes().size(), kDeviceRecordLimit / 2);
  EXPECT_EQ(DeviceMessageBoxes().back().text, u"last");
}

TEST(DeviceMessageBox, DefaultAnswerIsTheDefaultButton) {
  ScopedDevice device;
  // MB_DEFBUTTON2 on Yes/No picks the second button, IDNO; MB_DEFBUTTON3 on Yes/No/Cancel picks
  // the third, IDCANCEL.
  struct Case {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases) EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", c.type), c.answer);
  testing::internal::GetCapturedStderr();
}

TEST(DeviceMessageBox, ScriptedAnswersGoToTheNextBoxesInTurn) {
  ScopedDevice device;
  RunLine("answer IDCANCEL");
  RunLine("answer IDNO");
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(nullptr, u"a", u"c", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, u"b", u"c", MB_YESNOCANCEL), IDNO);
  // Both scripted answers are used up by now, so the third box falls back to its default button.
  EXPECT_EQ(MessageBoxW(nullptr, u"c", u"c", MB_YESNOCANCEL), IDYES);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(DeviceMessageBoxes()[1].result, IDNO);
}

TEST(DeviceMessageBox, AFreshDeviceForgetsBoxesAndAnswers) {
  {
    ScopedDevice device;
    RunLine("answer IDNO");
    testing::internal::CaptureStderr();
    MessageBoxW(nullptr, u"x", nullptr, MB_OK);
    testing::internal::GetCapturedStderr();
    // Queued after the only box, so it is still waiting when this device goes.
    RunLine("answer IDNO");
  }
  ScopedDevice device;
  EXPECT_TRUE(DeviceMessageBoxes().empty());
  testing::internal::CaptureStderr();
  // IDYES is the default of MB_YESNO; an answer left from the first device would give IDNO.
  EXPECT_EQ(MessageBoxW(nullptr, u"x", nullptr, MB_YESNO), IDYES);
  testing::internal::GetCapturedStderr();
}

}  // namespace
