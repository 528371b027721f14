// ShellExecuteExW: which addresses are opened and which are refused before anything starts;
// headless, every opened address is a line on standard error. The desktop's launcher is tested
// with a stand-in xdg-open on PATH that records its arguments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/backend/backend.h"
#include "platform/process/spawn.h"
#include "tests/platform/device_test_support.h"

namespace {

SHELLEXECUTEINFOW OpenInfo(LPCWSTR address, ULONG mask = SEE_MASK_FLAG_NO_UI) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  info.lpVerb = u"Open";
  info.lpFile = address;
  return info;
}

TEST(ShellExecute, HeadlessOpenedAddressesAreWrittenOnStandardError) {
  ScopedDevice device;
  const char16_t* addresses[] = {u"http://example.org/", u"HTTPS://Example.org/a?b=1&c=%20#x",
                                 u"https://h\u00e9.example/\u05d0"};
  const char* lines[] = {"open: http://example.org/\n", "open: HTTPS://Example.org/a?b=1&c=%20#x\n",
                         "open: https://h\u00e9.example/\u05d0\n"};
  for (size_t i = 0; i < std::size(addresses); ++i) {
    SHELLEXECUTEINFOW info = OpenInfo(addresses[i]);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ShellExecuteExW(&info)) << lines[i];
    EXPECT_EQ(testing::internal::GetCapturedStderr(), lines[i]);
    EXPECT_GT(reinterpret_cast<intptr_t>(info.hInstApp), 32);
  }
}

TEST(ShellExecute, AnythingButAPlainWebAddressIsRefusedBeforeItStarts) {
  ScopedDevice device;
  const std::u16string refused[] = {
      u"",
      u"ftp://example.org/",
      u"file:///etc/passwd",
      u"javascript:alert(1)",
      u"--help",
      u"http://",
      u"https:///path",
      u"http:example.org",
      u"http://example.org/a b",
      u"http://example.org/\nb",
      u"http://example.org/\tb",
      u"http://example.org/\u0085",
      u"http://example.org/\u007f",
      std::u16string(u"http://example.org/\xd800x"),
      std::u16string(u"http://example.org/\xdc00"),
      u"http://example.org/" + std::u16string(3000, u'a'),
  };
  for (const std::u16string& address : refused) {
    SHELLEXECUTEINFOW info = OpenInfo(address.c_str());
    testing::internal::CaptureStderr();
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExW(&info)) << address.size();
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(reinterpret_cast<intptr_t>(info.hInstApp), SE_ERR_NOASSOC);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing was opened";
  }
  SHELLEXECUTEINFOW info = OpenInfo(nullptr);
  EXPECT_FALSE(ShellExecuteExW(&info));
  info = OpenInfo(u"http://example.org/");
  info.lpVerb = u"print";
  EXPECT_FALSE(ShellExecuteExW(&info));
  info = OpenInfo(u"http://example.org/");
  info.cbSize = 12;
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_FALSE(ShellExecuteExW(nullptr));
  EXPECT_TRUE(DeviceMessageBoxes().empty()) << "SEE_MASK_FLAG_NO_UI shows no box";
}

TEST(ShellExecute, TheHandheldsRecordSizeIsTaken) {
  ScopedDevice device;
  SHELLEXECUTEINFOW info = OpenInfo(u"http://example.org/");
  info.cbSize = 60;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ShellExecuteExW(&info));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "open: http://example.org/\n");
}

TEST(ShellExecute, WithoutNoUiAFailureShowsABox) {
  ScopedDevice device;
  SHELLEXECUTEINFOW info = OpenInfo(u"mailto:someone@example.org", 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ShellExecuteExW(&info));
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(DeviceMessageBoxes().size(), 1u);
  EXPECT_NE(DeviceMessageBoxes()[0].text.find(u"mailto:someone@example.org"), std::u16string::npos);
}

// A folder on PATH whose xdg-open writes its arguments, one a line, to a file, then runs until
// the test lets it go (a browser's launcher that has not ended yet must not hold up the caller).
class StandInLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder("launch");
    ASSERT_FALSE(folder.empty());
    record = folder + "/args";
    std::ofstream script(folder + "/xdg-open");
    release = folder + "/release";
    ended = folder + "/ended";
    // It records its arguments, then runs until the test releases it (or a minute has gone).
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << record
           << ".part\nmv " << record << ".part " << record << "\ni=0\nwhile [ ! -e " << release
           << " ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\ntouch " << ended << "\n";
    script.close();
    chmod((folder + "/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    old_path = path ? path : "";
    setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    Release();
    setenv("PATH", old_path.c_str(), 1);
    RemoveTestFolder(folder);
  }
  // What the launcher recorded, once it has (a minute only bounds a hang).
  std::string Recorded() {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < give_up) {
      std::ifstream in(record);
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "<nothing recorded>";
  }
  void Release() { std::ofstream{release}; }
  bool LauncherEnded() { return access(ended.c_str(), F_OK) == 0; }
  std::string folder, record, release, ended, old_path;
};

TEST_F(StandInLauncher, TheDesktopHandsTheAddressToXdgOpenAsOneArgument) {
  const std::string address = "https://example.org/?q=$(touch x);a&b|c`d`'e\"";
  EXPECT_EQ(BackendDesktop()->open_url(address), BackendSupport::kDone);
  // The launcher runs until it is released, so a caller that waited for it would not be here.
  EXPECT_FALSE(LauncherEnded()) << "the caller does not wait for the launcher";
  EXPECT_EQ(Recorded(), address + "\n");
  EXPECT_NE(access((folder + "/x").c_str(), F_OK), 0) << "no shell read the address";
  Release();
  auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!LauncherEnded() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(StandInLauncher, TheLauncherIsReapedWhenItEnds) {
  pid_t pid = ProcessStartDetached({"xdg-open", "http://example.org/"});
  ASSERT_GT(pid, 0);
  Recorded();
  Release();
  // A zombie still answers kill(pid, 0); a reaped child no longer does.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool gone = false;
  while (!gone && std::chrono::steady_clock::now() < give_up) {
    gone = kill(pid, 0) != 0;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

TEST_F(StandInLauncher, NoLauncherFailsQuietly) {
  setenv("PATH", (folder + "/none").c_str(), 1);
  errno = 0;
  EXPECT_EQ(ProcessStartDetached({"xdg-open", "http://example.org/"}), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(BackendDesktop()->open_url("http://example.org/"), BackendSupport::kFailed);
}

}  // namespace
