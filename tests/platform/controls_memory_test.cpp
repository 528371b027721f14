// The controls when the device heap runs out (its allocation-failure switch): a control that
// cannot be made is not made, an edit or a list that cannot grow says so to its parent and
// keeps what it had, and nothing is left behind either way.
#include "platform/heap_control.h"
#include "tests/platform/control_test_support.h"
#include "tests/platform/dialog_test_support.h"

namespace {

using ControlsMemoryTest = ControlTest;

int Children(HWND parent) {
  int n = 0;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
  return n;
}

TEST_F(ControlsMemoryTest, AControlThatCannotBeMadeIsNotMade) {
  struct Case {
    LPCWSTR cls;
    LPCWSTR text;
    unsigned failing;  // which allocation of the creation fails
  } cases[] = {
      {u"STATIC", u"label", 1}, {u"BUTTON", u"OK", 1},      {u"LISTBOX", u"", 1},
      {u"EDIT", u"", 1},        {u"EDIT", u"some text", 2},
  };
  for (const Case& c : cases) {
    size_t blocks = HeapLiveBlocks();
    HeapFailAllocation(c.failing);
    HWND control = Make(c.cls, c.text, WS_BORDER, 9);
    HeapFailAllocation(0);
    EXPECT_EQ(control, nullptr) << static_cast<int>(c.cls[0]) << c.failing;
    EXPECT_EQ(Children(parent), 0);
    EXPECT_EQ(HeapLiveBlocks(), blocks) << "nothing leaks";
  }
}

TEST_F(ControlsMemoryTest, AnEditThatCannotGrowKeepsItsText) {
  size_t blocks = HeapLiveBlocks();
  HWND edit = Make(u"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL, 9);
  SetFocus(edit);
  // Fill the first buffer to its end, so that the next unit needs a larger one.
  std::u16string text;
  for (int i = 0; i < 100 && HeapPendingFailure() == 0; ++i) {
    size_t before = HeapAllocationCount();
    RunLine("type x");
    text += u'x';
    if (HeapAllocationCount() != before) {
      HeapFailAllocation(1);  // the buffer just grew; make the next growth fail
      break;
    }
  }
  ASSERT_EQ(HeapPendingFailure(), 1u);
  // Type until the failing growth comes.
  for (int i = 0; i < 100 && HeapPendingFailure() != 0; ++i) {
    Log().Clear();
    RunLine("type y");
    if (HeapPendingFailure() != 0) text += u'y';
  }
  EXPECT_EQ(ControlTest::Text(edit), text) << "the refused unit is not there";
  EXPECT_EQ(CountOf(9, EN_ERRSPACE), 1);
  EXPECT_EQ(CountOf(9, EN_CHANGE), 0);
  RunLine("type z");
  EXPECT_EQ(ControlTest::Text(edit), text + u"z") << "with memory again it grows";
  // WM_SETTEXT that cannot be held fails and keeps the old text.
  HeapFailAllocation(1);
  std::u16string longer(500, u'w');
  EXPECT_FALSE(SetWindowTextW(edit, longer.c_str()));
  HeapFailAllocation(0);
  EXPECT_EQ(ControlTest::Text(edit), text + u"z");
  DestroyWindow(edit);
  EXPECT_EQ(HeapLiveBlocks(), blocks);
}

TEST_F(ControlsMemoryTest, AListThatCannotGrowAnswersLbErrSpace) {
  size_t blocks = HeapLiveBlocks();
  HWND list = Make(u"LISTBOX", u"", WS_BORDER | LBS_SORT | LBS_NOTIFY, 9);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"b"));
  HeapFailAllocation(1);
  EXPECT_EQ(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"a")), LB_ERRSPACE);
  EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"a")), 0)
      << "the switch fails one allocation only";
  HeapFailAllocation(1);
  EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"c")), LB_ERRSPACE);
  HeapFailAllocation(0);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(CountOf(9, static_cast<WORD>(LBN_ERRSPACE)), 2);
  for (int i = 0; i < 50; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
  DestroyWindow(list);
  EXPECT_EQ(HeapLiveBlocks(), blocks) << "every item is given back";
}

TEST(ControlsAcrossDeviceRuns, ControlsLeftAtAStopAreFreedAtTheNextStart) {
  size_t blocks = 0;
  {
    ScopedDevice device;
    blocks = HeapLiveBlocks();
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 30, 200, 200, nullptr, nullptr,
                                  DeviceInstance(), nullptr);
    HWND list = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent,
                                nullptr, DeviceInstance(), nullptr);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"item"));
    CreateWindowExW(0, u"EDIT", u"text", WS_CHILD | WS_VISIBLE, 0, 100, 100, 20, parent, nullptr,
                    DeviceInstance(), nullptr);
    EXPECT_GT(HeapLiveBlocks(), blocks);
  }
  ScopedDevice next;
  EXPECT_EQ(HeapLiveBlocks(), blocks);
}

const DialogItemResource kItems[] = {
    {u"STATIC", u"a", -1, WS_CHILD | WS_VISIBLE, 0, 4, 4, 40, 8},
    {u"EDIT", u"text", 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 4, 14, 40, 12},
    {u"LISTBOX", u"", 11, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 4, 28, 40, 30},
};
const DialogResource kDialog = {
    WS_POPUP | WS_CAPTION, 0, 0, 0, 80, 70, u"M", nullptr, 0, kItems, 3};

TEST_F(ControlsMemoryTest, ADialogWhoseControlCannotBeMadeFails) {
  size_t blocks = HeapLiveBlocks();
  for (unsigned failing = 1; failing <= 4; ++failing) {
    HeapFailAllocation(failing);
    INT_PTR result = DialogBoxIndirectParamW(DeviceInstance(), &kDialog, parent, nullptr, 0);
    HeapFailAllocation(0);
    EXPECT_EQ(result, -1) << failing;
    EXPECT_EQ(HeapLiveBlocks(), blocks) << failing;
  }
  // With DS_NOFAILCREATE the dialog runs without that control.
  DialogResource lenient = kDialog;
  lenient.style |= DS_NOFAILCREATE;
  DialogRun run;
  HeapFailAllocation(2);
  run.init = [](HWND dialog) {
    HeapFailAllocation(0);
    EXPECT_EQ(GetDlgItem(dialog, 10), nullptr);
    EXPECT_NE(GetDlgItem(dialog, 11), nullptr);
    return TRUE;
  };
  EXPECT_EQ(RunDialog(lenient, parent, "key Escape\n", &run), IDCANCEL);
  EXPECT_EQ(HeapLiveBlocks(), blocks);
}

}  // namespace
