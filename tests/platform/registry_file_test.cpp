// The registry file under the registry calls: one commit of many changes, writes that an
// interruption at any step leaves whole, what another process wrote, stale temporary files and
// the lock, the corrupt-file rules, files that must not be written, links and comments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/device.h"
#include "platform/registry/registry_file.h"
#include "platform/registry/registry_text.h"
#include "platform/win32.h"
#include "tests/platform/device_test_support.h"

namespace {

// Drives the Win32 registry calls against a real file in a folder made for the test, then judges
// the outcome by the bytes on disk, the status codes and the text on standard error. SetNumber
// changes a value, Flush or the end of the run commits it, and GetNumber reads it back. Start ends
// the current run before it begins the next, so a test that wants to see what was saved calls it
// again before reading. Messages must be captured before the step that may speak and are collected
// through StopAndTell. The switches for write faults and lock wait do not belong to the fixture
// object, so TearDown resets them.
class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder("reg");
    // A fatal failure here keeps the test body from running; with an empty folder, path would
    // become /user.reg at the root of the file system.
    ASSERT_FALSE(folder.empty());
    path = folder + "/user.reg";
  }
  void TearDown() override {
    // Comes before the folder is removed, because stopping commits whatever is still pending and
    // that write needs its folder.
    DeviceStop();
    RegistryFailNextWrite(RegistryWriteStep::kNone);
    RegistryKeepFailedTemporary(false);
    // Replaces the 100 that the lock test sets, so tests that run later in the same process do not
    // inherit the short wait.
    RegistrySetLockWait(1500);
    chmod(path.c_str(), 0600);
    RemoveTestFolder(folder);
  }

  // A fresh run of the device on the file: everything is read anew. Its standard error is kept.
  void Start() {
    DeviceStop();
    // A fatal assertion in a helper returns from the helper alone: the failure is recorded, but
    // the calling test goes on.
    ASSERT_TRUE(DeviceStartsOn(path));
  }
  // Stops the run (its changes are committed) and returns what it said on standard error.
  std::string StopAndTell() {
    // The stop has to come first: its commit may write a message too, and collecting the text ends
    // the capture. CaptureStderr must have been called earlier in the test.
    DeviceStop();
    return testing::internal::GetCapturedStderr();
  }

  // Creates K or opens it if it is there, and returns the first status that is not a success. The
  // new value stays in memory until a commit, so a success here says nothing yet about the file.
  LONG SetNumber(const std::u16string& name, uint32_t number) {
    HKEY key = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, u"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&number),
                            sizeof number);
    RegCloseKey(key);
    return status;
  }
  // Uses the predefined root, so no key has to be open; the tests count on this committing changes
  // made below it, under K.
  LONG Flush() { return RegFlushKey(HKEY_CURRENT_USER); }

  // The value under K, or -1 when missing.
  long GetNumber(const std::u16string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"K", 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
    DWORD number = 0, size = sizeof number;
    // No place is given for the type, so this checks the number alone; a test that cares how the
    // value was stored looks at the file's text.
    LONG status = RegQueryValueExW(key, name.c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(&number), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? static_cast<long>(number) : -1;
  }

  // Reads in binary so that line ends compare exactly. A file that cannot be opened gives an empty
  // string rather than a failure of its own.
  std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Replaces a file as an editor would (a new file), so its identity changes.
  void Write(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes it,
    // so the rename below moves a complete file.
    std::ofstream(path + ".new", std::ios::binary) << text;
    ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
  }
  // Counts hidden entries as well, which is how a leftover temporary with a leading dot is
  // noticed; the iterator itself skips the entries for the folder and its parent. Gives -1 when
  // the folder cannot be read.
  int FilesInFolder() {
    std::error_code failed;
    const std::filesystem::directory_iterator entries(folder, failed);
    return failed ? -1 : static_cast<int>(std::distance(begin(entries), end(entries)));
  }

  std::string folder;
  // Read at the moment Start is called, so a test may point it somewhere else first.
  std::string path;
};

const std::string kHead = "Windows Registry Editor Version 5.00\n\n";

TEST_F(RegistryFileTest, ChangesReachTheFileInOneCommit) {
  Start();
  EXPECT_EQ(GetNumber(u"A"), -1);  // no file yet: an empty registry
  ASSERT_EQ(SetNumber(u"A", 42), ERROR_SUCCESS);
  ASSERT_EQ(SetNumber(u"B", 43), ERROR_SUCCESS);
  EXPECT_EQ(GetNumber(u"a"), 42);  // seen at once
  EXPECT_EQ(access(path.c_str(), F_OK), -1) << "nothing written before the commit";
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  // 42 is 0x2a and 43 is 0x2b. Numbers are written as eight lowercase hex digits, and finding both
  // lines in a row under one section shows that a single flush carried the two changes.
  EXPECT_NE(Contents(path).find("[HKEY_CURRENT_USER\\K]\n\"A\"=dword:0000002a\n"
                                "\"B\"=dword:0000002b\n"),
            std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(FilesInFolder(), 1) << "no lock file or temporary left beside it";

  ASSERT_EQ(SetNumber(u"C", 1), ERROR_SUCCESS);
  DeviceStop();  // the end of the run commits too
  EXPECT_NE(Contents(path).find("\"C\"=dword:00000001"), std::string::npos);
}

TEST_F(RegistryFileTest, MakesTheMissingFolders) {
  // Two levels are missing, so creating just the last folder would not be enough.
  path = folder + "/deeper/still/user.reg";
  Start();
  ASSERT_EQ(SetNumber(u"A", 1), ERROR_SUCCESS);
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  Start();
  EXPECT_EQ(GetNumber(u"A"), 1);
}

TEST_F(RegistryFileTest, AnotherProcesssChangesAreSeenAndKept) {
  Start();
  ASSERT_EQ(SetNumber(u"A", 1), ERROR_SUCCESS);
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  Write(path, kHead + "; edited by hand\n[HKEY_CURRENT_USER\\k]\n\"A\"=dword:5\n\"B\"=dword:7\n");
  EXPECT_EQ(GetNumber(u"A"), 5);  // read again: the file changed
  ASSERT_EQ(SetNumber(u"C", 9), ERROR_SUCCESS);
  // Another process writes before this one commits: both keep their values.
  Write(path, kHead + "[HKEY_CURRENT_USER\\k]\n\"A\"=dword:5\n\"B\"=dword:8\n");
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  Start();
  // B is 8 and not the 7 this run had read earlier: the commit has to start from the file as it is
  // now and put the pending C on top, not write out its older tree.
  EXPECT_EQ(GetNumber(u"B"), 8);
  EXPECT_EQ(GetNumber(u"C"), 9);
}

TEST_F(RegistryFileTest, InterruptedWriteLeavesTheOldFileWholeAndTheChangesPending) {
  const RegistryWriteStep steps[] = {RegistryWriteStep::kAfterCreate,
                                     RegistryWriteStep::kAfterWrite, RegistryWriteStep::kAfterSync,
                                     RegistryWriteStep::kRename};
  Start();
  ASSERT_EQ(SetNumber(u"A", 1), ERROR_SUCCESS);
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  testing::internal::CaptureStderr();
  // The file holds A as 1 in all four rounds, since no round gets its 2 saved. Each one arms a
  // single fault right before the flush that is to meet it.
  for (RegistryWriteStep step : steps) {
    std::string before = Contents(path);
    ASSERT_EQ(SetNumber(u"A", 2), ERROR_SUCCESS);
    RegistryFailNextWrite(step);
    EXPECT_EQ(Flush(), ERROR_CANTWRITE);
    EXPECT_EQ(Contents(path), before) << static_cast<int>(step);
    EXPECT_EQ(FilesInFolder(), 1) << "no temporary or lock left";
  }
  // The last failed flush used up the fault, so the commit made by this stop goes through and
  // saves the 2 that was left pending.
  EXPECT_NE(StopAndTell().find("cannot write"), std::string::npos);  // the stop commits
  Start();
  EXPECT_EQ(GetNumber(u"A"), 2);
}

TEST_F(RegistryFileTest, StaleTemporariesOfKilledRunsAreRemoved) {
  Start();
  ASSERT_EQ(SetNumber(u"A", 1), ERROR_SUCCESS);
  RegistryKeepFailedTemporary(true);
  RegistryFailNextWrite(RegistryWriteStep::kAfterWrite);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Flush(), ERROR_CANTWRITE);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
  RegistryKeepFailedTemporary(false);
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  // This name and the next differ just in the part between the leading dot and the ending, so a
  // cleanup that went by the ending alone would delete another program's file.
  Write(folder + "/.user.reg.Ab12Cd", "left by a killed run");
  Write(folder + "/.other.reg.Ab12Cd", "not ours");
  // The four are the settings, the temporary kept from the failed write and the two files made
  // above. The successful flush in between has not removed the kept one; the next start does.
  ASSERT_EQ(FilesInFolder(), 4);
  Start();
  EXPECT_EQ(GetNumber(u"A"), 1);
  EXPECT_EQ(FilesInFolder(), 2) << "the settings and the other program's file";
  EXPECT_EQ(Contents(folder + "/.other.reg.Ab12Cd"), "not ours");
}

TEST_F(RegistryFileTest, AProcessKilledMidCommitLeavesOldOrNew) {
  Start();
  ASSERT_EQ(SetNumber(u"A", 0), ERROR_SUCCESS);
  ASSERT_EQ(SetNumber(u"B", 0), ERROR_SUCCESS);
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  for (int round = 0; round < 8; ++round) {
    pid_t child = fork();
    // Must end the test when fork fails: kill with -1 as its target would signal every process
    // this user may signal.
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Runs until the kill, so the child never returns into the test framework. Both values get
      // the same number before each flush, which makes a mixed commit visible as A differing from
      // B.
      for (uint32_t n = 1;; ++n) {
        SetNumber(u"A", n);
        SetNumber(u"B", n);
        Flush();
      }
    }
    // Waits 2,000 microseconds in the first round and 2000 + 7 * 1500 = 12,500 in the last, so the
    // kill lands at varying points of the child's work.
    usleep(2000 + round * 1500);
    kill(child, SIGKILL);
    int status;
    waitpid(child, &status, 0);
    Start();
    EXPECT_EQ(GetNumber(u"A"), GetNumber(u"B")) << "one commit holds both";
    RegistryKey root;
    std::string text = Contents(path), error;
    // Equal numbers alone would not reveal a damaged line elsewhere, so the bytes are parsed
    // directly and must be whole.
    ASSERT_EQ(RegistryParseText(text.data(), text.size(), &root, &error), RegistryParse::kWhole)
        << error;
  }
}

TEST_F(RegistryFileTest, TwoProcessesNeverLoseEachOthersWrites) {
  constexpr int kEach = 40;
  auto name = [](const char* who, int i) {
    std::u16string out;
    for (const char* c = who; *c; ++c) out.push_back(static_cast<char16_t>(*c));
    // The first letter is i % 26 and the second i / 26: 0 gives Aa, 27 gives Bb, 39 gives Nb.
    // Names stay distinct even when case is ignored, because each letter has its fixed place.
    return out + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'a' + i / 26);
  };
  Start();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < kEach; ++i) {
      SetNumber(name("child", i), i);
      Flush();
    }
    // Leaves without running the parent's copied test teardown or exit handlers. Nothing is
    // pending, as the loop flushed after its last change.
    _exit(0);
  }
  for (int i = 0; i < kEach; ++i) {
    // Results are not checked in the loops; a value that was lost shows up as -1 in the reads at
    // the end.
    SetNumber(name("parent", i), i);
    Flush();
  }
  int status;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  Start();
  for (int i = 0; i < kEach; ++i) {
    EXPECT_EQ(GetNumber(name("child", i)), i);
    EXPECT_EQ(GetNumber(name("parent", i)), i);
  }
}

TEST_F(RegistryFileTest, ACorruptFileIsKeptAsideAndNeverOverwritten) {
  Write(path, "not a registry file\n");
  Write(path + ".corrupt", "an older bad file\n");
  testing::internal::CaptureStderr();
  Start();
  EXPECT_EQ(GetNumber(u"A"), -1);  // starts empty
  EXPECT_NE(StopAndTell().find("not a registry file"), std::string::npos);
  EXPECT_EQ(Contents(path + ".corrupt"), "an older bad file\n");
  // The name .corrupt was taken, so the next free one gets a number and the older file survives.
  // The bad file is moved, not copied, and a run without changes writes no new one in its place.
  EXPECT_EQ(Contents(path + ".corrupt.1"), "not a registry file\n");
  EXPECT_EQ(access(path.c_str(), F_OK), -1);
}

// A bad line loses only itself: the good values are read, the file is kept aside, and what is
// written back holds them and reads back whole.
TEST_F(RegistryFileTest, AFileWithABadLineGivesItsGoodValues) {
  std::string deep = "[HKEY_CURRENT_USER";
  for (int i = 0; i < 50000; ++i) deep += "\\k";
  const struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a bad number and a cut section",
       kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:3\n\"B\"=dword:xyz\n"
               "\"C\"=dword:4\n[HKEY_CURRENT_USER\\K\\Sub"},
      {"a key deeper than the registry keeps",
       kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:3\n" + deep +
           "]\n\"D\"=dword:1\n[HKEY_CURRENT_USER\\K]\n\"C\"=dword:4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second case would find the name taken by the first and be kept as
    // .corrupt.1.
    unlink((path + ".corrupt").c_str());
    Write(path, c.text);
    testing::internal::CaptureStderr();
    Start();
    EXPECT_EQ(GetNumber(u"A"), 3);
    EXPECT_EQ(GetNumber(u"C"), 4);
    EXPECT_EQ(SetNumber(u"E", 5), ERROR_SUCCESS);
    std::string told = StopAndTell();  // the good values are written back
    EXPECT_NE(told.find("line 5"), std::string::npos) << told;
    EXPECT_NE(told.find("kept as " + path + ".corrupt"), std::string::npos) << told;
    EXPECT_EQ(Contents(path + ".corrupt"), c.text);
    RegistryKey root;
    std::string now = Contents(path), error;
    EXPECT_EQ(RegistryParseText(now.data(), now.size(), &root, &error), RegistryParse::kWhole);
    EXPECT_NE(now.find("\"C\"=dword:00000004"), std::string::npos) << now;
    EXPECT_NE(now.find("\"E\"=dword:00000005"), std::string::npos) << now;
    // The head, one section and three numbers come to about 120 bytes, while the deep path alone
    // has 100,000.
    EXPECT_LT(now.size(), 200u) << "nothing of the bad line is written back";
  }
}

// Every kind of settings file that is there but cannot be read or must not be written: the run
// starts on defaults (or on what it could read), says so once on standard error, and leaves the
// file as it was at its end.
TEST_F(RegistryFileTest, AFileThatCannotBeReadIsNeverWritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* told;
    bool reads;  // the values are still read
  };
  const std::string good = kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:7\n";
  const Case cases[] = {
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }, "it is a folder", false},
      {"a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "it is a pipe", false},
      {"read-only",
       [&](const std::string& p) {
         Write(p, good);
         // The mode is set after Write, which puts a new file in place with a mode of its own.
         chmod(p.c_str(), 0444);
       },
       "is read-only", true},
      {"no access",
       [&](const std::string& p) {
         Write(p, good);
         // Mode 0 keeps an ordinary user from reading, but root reads regardless of the mode bits,
         // so for root this case expects the value and the read-only message.
         chmod(p.c_str(), 0);
       },
       geteuid() == 0 ? "is read-only" : "Permission denied", geteuid() == 0},
  };
  for (const Case& c : cases) {
    std::error_code failed;
    std::filesystem::remove_all(path, failed);
    ASSERT_FALSE(failed) << failed.message();
    // The pipe has no writer, so a plain blocking open for reading would hang the run instead of
    // failing.
    c.make(path);
    struct stat before;
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    testing::internal::CaptureStderr();
    Start();
    EXPECT_EQ(GetNumber(u"A"), c.reads ? 7 : -1) << c.name;
    ASSERT_EQ(SetNumber(u"A", 9), ERROR_SUCCESS);
    EXPECT_EQ(GetNumber(u"A"), 9) << c.name << ": kept for the run";
    // Differs from the ERROR_CANTWRITE of a failed attempt, which a later commit can make good:
    // here the whole run does not save.
    EXPECT_EQ(Flush(), ERROR_ACCESS_DENIED) << c.name;
    std::string told = StopAndTell();
    EXPECT_NE(told.find(c.told), std::string::npos) << c.name << ": " << told;
    EXPECT_NE(told.find("will not be saved"), std::string::npos) << c.name << ": " << told;
    // One line break means one message, although the start, the flush and the stop all meet the
    // same obstacle.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << c.name << ": " << told;
    struct stat after;
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    // An unchanged inode shows that no new file was renamed over this one.
    EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.name;
    EXPECT_EQ(access((path + ".corrupt").c_str(), F_OK), -1) << c.name;
    chmod(path.c_str(), 0600);
  }
}

TEST_F(RegistryFileTest, AHeldLockIsWaitedForAShortWhileThenTheRunDoesNotSave) {
  Write(path, kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:7\n");
  int fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);  // another process's lock (flock locks are per open file)
  RegistrySetLockWait(100);
  testing::internal::CaptureStderr();
  Start();
  EXPECT_EQ(GetNumber(u"A"), 7);  // the file is still read
  ASSERT_EQ(SetNumber(u"A", 9), ERROR_SUCCESS);
  EXPECT_EQ(Flush(), ERROR_ACCESS_DENIED);
  std::string told = StopAndTell();
  EXPECT_NE(told.find("stays locked by another process; the settings will not be saved"),
            std::string::npos)
      << told;
  // Closing releases the lock, so it waits until the run has stopped and its last commit has met
  // the lock as well.
  close(fd);
  // The writer would pad the number to eight digits, so finding the short form shows that the
  // original text is still there.
  EXPECT_NE(Contents(path).find("dword:7"), std::string::npos);
}

TEST_F(RegistryFileTest, ALinkedFileIsWrittenThroughAndCommentsStay) {
  std::string target = folder + "/real.reg";
  Write(target, kHead + "; the user's note\n[HKEY_CURRENT_USER\\K]\n; about A\n\"A\"=dword:1\n");
  // A relative target is resolved from the link's own folder, not from the working directory.
  ASSERT_EQ(symlink("real.reg", path.c_str()), 0);
  Start();
  EXPECT_EQ(GetNumber(u"A"), 1);
  ASSERT_EQ(SetNumber(u"A", 2), ERROR_SUCCESS);
  ASSERT_EQ(Flush(), ERROR_SUCCESS);
  struct stat st;
  // lstat looks at the link itself. Renaming a new file over path would have turned it into a
  // regular file and left real.reg with the old value.
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(Contents(target), kHead +
                                  "; the user's note\n[HKEY_CURRENT_USER\\K]\n; about A\n"
                                  "\"A\"=dword:00000002\n");
}

}  // namespace
