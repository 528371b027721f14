// The order in which messages arrive: inside CreateWindowExW, posted before painting before
// input, the quit message, characters from keys.
#include <gtest/gtest.h>

#include "tests/platform/device_test_support.h"
#include "tests/platform/logged_window_test.h"

namespace {

// Drives windows through the device's message queue and checks which messages arrive, in what
// order. Windows made by MakeLogged report to the shared Log(), which the tests read back with
// Ids, Count or messages, and clear between steps. A hook set on the log sees each message first
// and can act inside it; returning true answers the message, returning false lets the normal
// handling go on. Input comes from script lines, and tests that pump by hand tell apart what is
// sent at once from what waits in the queue.
class MessageOrder : public LoggedWindowTest {
 protected:
  // The log outlives each test, and some hooks capture locals of the test body by reference, so a
  // hook left in place would later run on variables that are gone.
  void TearDown() override { Log().hook = nullptr; }
};

TEST_F(MessageOrder, CreateRunsCreateInsideAndSentMessagesAtOnce) {
  Log().hook = [](HWND hwnd, UINT m, WPARAM, LPARAM) {
    if (m == WM_CREATE) {
      SendMessageW(hwnd, WM_USER + 1, 0, 0);  // handled before SendMessageW returns
      PostMessageW(hwnd, WM_USER + 2, 0, 0);  // waits for the loop
    }
    return false;
  };
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  ASSERT_TRUE(w);
  std::vector<UINT> ids = Log().Ids(w);
  // Guards the fixed indexes below. The sent message must be second, ahead of the size message,
  // because it was handled while WM_CREATE was still running.
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ(ids[0], UINT(WM_CREATE));
  EXPECT_EQ(ids[1], UINT(WM_USER + 1));
  // No loop has run yet, so the posted message cannot have reached the window.
  EXPECT_EQ(Log().Count(WM_USER + 2), 0);
  EXPECT_EQ(Log().Count(WM_SIZE), 1);

  // The posted message comes before the paint of the newly shown window.
  Log().Clear();
  // Both messages are taken off the queue without being dispatched; the first must be removed
  // before the second peek can reach the paint.
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER + 2));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_PAINT));
}

TEST_F(MessageOrder, SequencesOfCommonCalls) {
  // This window is in front at the start, so the first case can show it losing activation and
  // focus. After that it is in the background and must get nothing.
  HWND other = MakeLogged(u"Other", WS_VISIBLE, 0, 26, 240, 294);
  DeviceSettle();
  // Looks the window up by title on each call, since the cases share no handle.
  auto hidden = [] { return FindWindowW(u"Logged", u"Hidden"); };
  // Each case runs on from the one before; the messages it caused are compared, for the window
  // the call yields and for the window that was in front before it.
  struct Case {
    const char* name;
    std::function<HWND()> call;
    // Compared whole and in order, so an additional message fails a case just as a lacking one
    // does.
    std::vector<UINT> expected;
    std::vector<UINT> expected_other;
  } cases[] = {
      {"a visible top-level window is created",
       [] { return MakeLogged(u"Main", WS_VISIBLE, 0, 26, 240, 294); },
       {WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS},
       {WM_ACTIVATE, WM_KILLFOCUS}},
      {"a hidden one",
       [] { return MakeLogged(u"Hidden", 0, 0, 26, 240, 294); },
       {WM_CREATE, WM_SIZE, WM_MOVE},
       {}},
      {"it is shown",
       [&] {
         ShowWindow(hidden(), SW_SHOW);
         return hidden();
       },
       {WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS},
       {}},
      {"moved and sized without activation",
       [&] {
         // With SWP_NOZORDER the null insert-after handle is ignored. Going from (0, 26) to (0, 0)
         // and from 240x294 to 100x100 changes both place and size, so both WM_SIZE and WM_MOVE
         // are due.
         SetWindowPos(hidden(), nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
         return hidden();
       },
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE},
       {}},
      {"closed",
       [&] {
         // Fetched before the close: afterwards the title finds no window, yet the log is still
         // asked by this handle.
         HWND h = hidden();
         SendMessageW(h, WM_CLOSE, 0, 0);
         return h;
       },
       {WM_CLOSE, WM_KILLFOCUS, WM_DESTROY},
       {}},
  };
  for (Case& c : cases) {
    Log().Clear();
    HWND h = c.call();
    EXPECT_EQ(Log().Ids(h), c.expected) << c.name;
    EXPECT_EQ(Log().Ids(other), c.expected_other) << c.name;
  }
}

TEST_F(MessageOrder, CreateFailsWhenCreateAnswersMinusOne) {
  Log().hook = [](HWND, UINT m, WPARAM, LPARAM) { return m == WM_CREATE; };
  RegisterLoggedClass();
  struct Refuse {
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
      // Answering -1 to WM_CREATE makes CreateWindowExW destroy the window and return null.
      if (m == WM_CREATE) return -1;
      return DefWindowProcW(h, m, w, l);
    }
  };
  WNDCLASSW wc{};
  wc.lpfnWndProc = Refuse::Proc;
  wc.lpszClassName = u"Refuse";
  ASSERT_TRUE(RegisterClassW(&wc));
  EXPECT_EQ(CreateWindowExW(0, u"Refuse", u"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  // A null title matches any title, so this shows that no half-made window of the class is left.
  EXPECT_EQ(FindWindowW(u"Refuse", nullptr), nullptr);
}

TEST_F(MessageOrder, GetMessageOrderPostedPaintInputQuit) {
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  DeviceSettle();
  std::string error;
  ASSERT_TRUE(DeviceQueueScript("key A\n", &error)) << error;
  InvalidateRect(w, nullptr, TRUE);
  PostMessageW(w, WM_USER, 0, 0);
  // Asked for last but before any message is fetched, so the loop below shows it overtaking the
  // key and the paint, though not the posted message.
  PostQuitMessage(7);
  std::vector<UINT> got;
  MSG msg;
  // Posted first, then the quit message: paint and input wait behind it.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) got.push_back(msg.message);
  // The loop only collected messages. Nothing was dispatched, so the window is still unpainted and
  // the key still waits for the second half.
  EXPECT_EQ(got, (std::vector<UINT>{WM_USER}));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);

  got.clear();
  PostMessageW(w, WM_USER, 0, 0);
  PostMessageW(nullptr, WM_USER + 5, 0, 0);  // a thread message
  // The bound of four ends the loop right after the key press, leaving the character that
  // TranslateMessage made from it in the queue for the check below.
  for (int i = 0; i < 4 && GetMessageW(&msg, nullptr, 0, 0) > 0; ++i) {
    got.push_back(msg.message);
    TranslateMessage(&msg);
    // Dispatching matters for the paint: until the window has painted, WM_PAINT would keep coming
    // back and the key press would not be reached.
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(got, (std::vector<UINT>{WM_USER, WM_USER + 5, WM_PAINT, WM_KEYDOWN}));
  // The character the key makes comes before the key's release.
  ASSERT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, UINT(WM_CHAR)) << "the character is posted by TranslateMessage";
}

TEST_F(MessageOrder, TranslateMessageMakesCharacters) {
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  DeviceSettle();
  struct Case {
    const char* line;
    // An empty list means the key must make no character at all, as with Down and F3. Control with
    // a letter gives the letter's place in the alphabet, so D, the fourth, gives 4.
    std::vector<WPARAM> chars;
  } cases[] = {
      {"key A", {'a'}},     {"key 7", {'7'}},     {"key Return", {'\r'}},   {"key Space", {' '}},
      {"key Back", {'\b'}}, {"key Tab", {'\t'}},  {"key Down", {}},         {"key F3", {}},
      {"key ctrl+D", {4}},  {"key Escape", {27}}, {"type hé", {'h', u'é'}},
  };
  for (const Case& c : cases) {
    Log().Clear();
    RunLine(c.line);
    std::vector<WPARAM> chars;
    for (const auto& m : Log().messages) {
      if (m.hwnd == w && m.message == WM_CHAR) chars.push_back(m.wparam);
    }
    EXPECT_EQ(chars, c.chars) << c.line;
  }
}

TEST_F(MessageOrder, KeysWithModifiersSetTheKeyState) {
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  DeviceSettle();
  bool ctrl_seen = false, alt_sys = false;
  Log().hook = [&](HWND, UINT m, WPARAM wp, LPARAM) {
    // A negative result means the key is down. It is read inside the handler because the modifier
    // is released again when the action is over.
    if (m == WM_KEYDOWN && wp == 'D') ctrl_seen = GetKeyState(VK_CONTROL) < 0;
    if (m == WM_SYSKEYDOWN && wp == VK_F3) alt_sys = GetKeyState(VK_MENU) < 0;
    return false;
  };
  RunLine("key ctrl+D");
  RunLine("key alt+F3");
  EXPECT_TRUE(ctrl_seen);
  EXPECT_TRUE(alt_sys) << "alt combinations come as WM_SYSKEYDOWN";
  EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "released after the action";
  // The keys of the alt combination must not add to this count.
  EXPECT_EQ(Log().Count(WM_KEYUP, w), 2);  // D and ctrl
}

TEST_F(MessageOrder, ScriptRunOutClosesTheProgramAndAStuckOneIsEnded) {
  DeviceOptions options;
  // A short grace keeps the test quick, since the window below refuses the close and the whole
  // time has to run out.
  options.quit_grace_ms = 50;
  ScopedDevice device(options);
  Log().Clear();
  // A main window that refuses to close.
  Log().hook = [](HWND, UINT m, WPARAM, LPARAM) { return m == WM_CLOSE; };
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  ASSERT_EQ(DeviceMainWindow(), w);
  MSG msg;
  // Kept apart from the loop condition because the loop would also stop on -1; the check below
  // wants exactly 0.
  BOOL got;
  testing::internal::CaptureStderr();
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) DispatchMessageW(&msg);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(got, FALSE);
  EXPECT_EQ(Log().Count(WM_CLOSE, w), 1);
  EXPECT_EQ(DeviceEndState(), DeviceEnd::kTimedOut);
  EXPECT_NE(err.find("script has ended"), std::string::npos) << err;
  // Once ended, further waits end at once too.
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
}

TEST_F(MessageOrder, ScriptRunOutWithAWillingProgramEndsAsInputEnded) {
  Log().hook = [](HWND, UINT m, WPARAM, LPARAM) {
    // The close that follows the end of the script destroys the window, and this turns the
    // destruction into a quit message, so the loop ends by itself before any grace is needed.
    if (m == WM_DESTROY) PostQuitMessage(0);
    return false;
  };
  HWND w =
      MakeLogged(u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  MSG msg;
  testing::internal::CaptureStderr();
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  // The text is not compared, but the capture has to be ended to give stderr back.
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(DeviceEndState(), DeviceEnd::kInputEnded);
}

TEST_F(MessageOrder, MessagesForADestroyedWindowAreDropped) {
  HWND w = MakeLogged(u"Main", WS_VISIBLE, 0, 26, 100, 100);
  // Still in the queue when its window goes, so the loop below would meet it if it were kept.
  PostMessageW(w, WM_USER, 0, 0);
  DestroyWindow(w);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    EXPECT_NE(msg.hwnd, w);
    DispatchMessageW(&msg);
  }
  // Sending to a handle whose window is gone calls no procedure and yields 0.
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 0);
}

}  // namespace
