// Shared by the dialog and control tests: runs a dialog template modally on the test device with
// a script queued for its loop, and keeps what the dialog procedure saw: the line the script's
// `dialog` action would print at OK and Cancel, and the commands and notifications it got.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialog_manager/modal_dialog.h"
#include "tests/platform/device_test_support.h"

struct DialogRun {
  std::vector<std::string> described;         // at each IDOK and IDCANCEL
  std::vector<std::pair<int, int>> commands;  // (id, notification)
  HWND dialog = nullptr;
  INT_PTR result = 0;
  // Called on WM_INITDIALOG; its result is the procedure's.
  std::function<INT_PTR(HWND)> init = [](HWND) { return TRUE; };
  // Called on other messages before the default handling; true when handled.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, INT_PTR*)> other;
};

// Runs the template with the script (lines) queued; IDOK and IDCANCEL end the dialog.
INT_PTR RunDialog(const DialogResource& dialog_template, HWND owner, const std::string& script,
                  DialogRun* run);

// A fresh device with a visible main window to own the dialogs.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main =
        MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    DeviceSettle();
  }
  ScopedDevice device;
  HWND main = nullptr;
};
