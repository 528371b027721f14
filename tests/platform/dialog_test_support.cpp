// See dialog_test_support.h.
#include "tests/platform/dialog_test_support.h"

#include <gtest/gtest.h>

namespace {

// Runs a dialog template modally and records what its procedure is sent. RunDialog queues the
// script and points g_run at the caller's record; RecordingProc finds the record through that
// pointer while the modal loop runs.
DialogRun* g_run = nullptr;

INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  DialogRun* run = g_run;
  if (!run) return FALSE;
  if (message == WM_INITDIALOG) {
    run->dialog = dialog;
    return run->init(dialog);
  }
  INT_PTR result = FALSE;
  if (run->other && run->other(dialog, message, wparam, lparam, &result)) return result;
  if (message == WM_COMMAND) {
    run->commands.emplace_back(LOWORD(wparam), HIWORD(wparam));
    if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
      // Taken before EndDialog, while the dialog is still open to be described.
      run->described.push_back(DialogDescribeForeground());
      EndDialog(dialog, LOWORD(wparam));
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

INT_PTR RunDialog(const DialogResource& dialog_template, HWND owner, const std::string& script,
                  DialogRun* run) {
  std::string error;
  EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
  g_run = run;
  run->result =
      DialogBoxIndirectParamW(DeviceInstance(), &dialog_template, owner, RecordingProc, 0);
  // Messages that arrive outside a run find null and go unhandled.
  g_run = nullptr;
  return run->result;
}
