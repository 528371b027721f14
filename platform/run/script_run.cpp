// Scripts run in-process, for tests: one line at once (DeviceRunScriptLine) or queued for the
// program's own message loop (DeviceQueueScript), and settling the device between actions.
#include "platform/backend/headless/headless.h"
#include "platform/device/device_state.h"
#include "platform/message/message_queue.h"

void DeviceSettle() {
  MSG msg;
  // Bounded, so that a window that posts to itself forever cannot hang a test.
  for (int i = 0; i < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // left for whoever runs the loop
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool DeviceRunScriptLine(const std::string& line, std::string* error) {
  ScriptAction action;
  std::string why;
  if (!ScriptParseLine(line, &action, &why)) {
    if (error) *error = why;
    return false;
  }
  std::vector<BackendEvent> events;
  ScriptActionEvents(action, &events);
  bool ok = true;
  for (const BackendEvent& e : events) {
    DeviceSettle();
    ok = DeviceHandleEvent(e) && ok;
  }
  DeviceSettle();
  if (!ok && error) *error = "the action failed";
  return ok;
}

bool DeviceQueueScript(const std::string& text, std::string* error) {
  std::vector<ScriptAction> actions;
  std::string why;
  if (!ScriptParseText(text, &actions, &why)) {
    if (error) *error = why;
    return false;
  }
  if (Device().backend != BackendHeadless()) {
    if (error) *error = "only the headless device takes queued script lines";
    return false;
  }
  HeadlessQueueActions(actions);
  return true;
}
