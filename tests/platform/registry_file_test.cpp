// The registry file on disk: atomic writes that an interruption at any step leaves whole, the
// lock that keeps two processes' writes, and the corrupt-file rule.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/registry/registry_file.h"
#include "platform/registry/registry_text.h"
#include "platform/winbase.h"
#include "platform/winreg.h"

namespace {

class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "/orvregXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/user.reg";
  }
  void TearDown() override {
    RegistryFailNextWrite(RegistryWriteStep::kNone);
    RegistryKeepFailedTemporary(false);
    std::string command = "rm -rf '" + folder_ + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }

  // Sets one DWORD value under K.
  LONG SetNumber(const std::u16string& name, uint32_t number) {
    return RegistryFileUpdate(path_, [&](RegistryKey* root, bool* changed) -> LONG {
      bool created;
      RegistryKey* key = RegistryWalkCreate(root, {u"K"}, &created);
      RegistrySetValue(key, name, REG_DWORD,
                       {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                        static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)});
      *changed = true;
      return ERROR_SUCCESS;
    });
  }

  // The value under K, or -1 when missing.
  long GetNumber(const std::u16string& name) {
    long out = -1;
    RegistryFileRead(path_, [&](RegistryKey* root) -> LONG {
      RegistryKey* key = RegistryWalk(root, {u"K"});
      RegistryValue* value = key ? RegistryFindValue(key, name) : nullptr;
      if (value != nullptr && value->data.size() == 4) {
        out = value->data[0] | (value->data[1] << 8) | (value->data[2] << 16) |
              (static_cast<long>(value->data[3]) << 24);
      }
      return ERROR_SUCCESS;
    });
    return out;
  }

  std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  int FilesInFolder() {
    std::string command = "test $(ls -A '" + folder_ + "' | wc -l) -eq ";
    for (int n = 0; n < 10; ++n) {
      if (system((command + std::to_string(n)).c_str()) == 0) return n;
    }
    return -1;
  }

  std::string folder_;
  std::string path_;
};

TEST_F(RegistryFileTest, WritesReachTheFileAtOnce) {
  EXPECT_EQ(GetNumber(u"A"), -1);  // no file yet: an empty registry
  ASSERT_EQ(SetNumber(u"A", 42), ERROR_SUCCESS);
  EXPECT_NE(Contents(path_).find("[HKEY_CURRENT_USER\\K]\n\"A\"=dword:0000002a\n"),
            std::string::npos);
  EXPECT_EQ(GetNumber(u"a"), 42);
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RegistryFileTest, MakesTheMissingFolders) {
  path_ = folder_ + "/deeper/still/user.reg";
  ASSERT_EQ(SetNumber(u"A", 1), ERROR_SUCCESS);
  EXPECT_EQ(GetNumber(u"A"), 1);
}

TEST_F(RegistryFileTest, AnEditedFileIsReadBack) {
  ASSERT_EQ(SetNumber(u"A", 1), ERROR_SUCCESS);
  Write(path_,
        "Windows Registry Editor Version 5.00\n\n; edited by hand\n"
        "[HKEY_CURRENT_USER\\k]\n\"A\"=dword:00000005\n\"B\"=dword:7\n");
  EXPECT_EQ(GetNumber(u"A"), 5);
  EXPECT_EQ(GetNumber(u"B"), 7);
  ASSERT_EQ(SetNumber(u"C", 9), ERROR_SUCCESS);  // a write keeps what the person wrote
  EXPECT_EQ(GetNumber(u"B"), 7);
  EXPECT_NE(Contents(path_).find("[HKEY_CURRENT_USER\\k]"), std::string::npos);
}

TEST_F(RegistryFileTest, InterruptedWriteLeavesTheOldFileWhole) {
  const RegistryWriteStep steps[] = {RegistryWriteStep::kAfterCreate,
                                     RegistryWriteStep::kAfterWrite, RegistryWriteStep::kAfterSync,
                                     RegistryWriteStep::kRename};
  ASSERT_EQ(SetNumber(u"A", 1), ERROR_SUCCESS);
  for (RegistryWriteStep step : steps) {
    std::string before = Contents(path_);
    RegistryFailNextWrite(step);
    EXPECT_EQ(SetNumber(u"A", 2), ERROR_CANTWRITE);
    EXPECT_EQ(Contents(path_), before) << static_cast<int>(step);
    EXPECT_EQ(GetNumber(u"A"), 1);
    EXPECT_EQ(FilesInFolder(), 2) << "only the file and its lock";  // no temporary left
  }
  // A temporary file left by a killed process does not disturb the next write.
  RegistryKeepFailedTemporary(true);
  RegistryFailNextWrite(RegistryWriteStep::kAfterWrite);
  EXPECT_EQ(SetNumber(u"A", 2), ERROR_CANTWRITE);
  ASSERT_EQ(SetNumber(u"A", 3), ERROR_SUCCESS);
  EXPECT_EQ(GetNumber(u"A"), 3);
}

TEST_F(RegistryFileTest, AProcessKilledMidWriteLeavesOldOrNew) {
  ASSERT_EQ(SetNumber(u"A", 0), ERROR_SUCCESS);
  for (int round = 0; round < 8; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (uint32_t n = 1;; ++n) SetNumber(u"A", n);
    }
    usleep(2000 + round * 1500);
    kill(child, SIGKILL);
    int status;
    waitpid(child, &status, 0);
    RegistryKey root;
    std::string text = Contents(path_), error;
    ASSERT_TRUE(RegistryParseText(text.data(), text.size(), &root, &error)) << error;
    EXPECT_GE(GetNumber(u"A"), 0);
  }
}

TEST_F(RegistryFileTest, TwoProcessesNeverLoseEachOthersWrites) {
  constexpr int kEach = 40;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < kEach; ++i)
      SetNumber(u"child" + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'a' + i / 26), i);
    _exit(0);
  }
  for (int i = 0; i < kEach; ++i) {
    SetNumber(u"parent" + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'a' + i / 26), i);
  }
  int status;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  for (int i = 0; i < kEach; ++i) {
    std::u16string suffix = std::u16string(1, u'A' + i % 26) + std::u16string(1, u'a' + i / 26);
    EXPECT_EQ(GetNumber(u"child" + suffix), i);
    EXPECT_EQ(GetNumber(u"parent" + suffix), i);
  }
}

TEST_F(RegistryFileTest, ACorruptFileIsKeptAsideAndNeverOverwritten) {
  Write(path_, "not a registry file\n");
  Write(path_ + ".corrupt", "an older bad file\n");
  EXPECT_EQ(GetNumber(u"A"), -1);  // starts empty
  EXPECT_EQ(Contents(path_ + ".corrupt"), "an older bad file\n");
  EXPECT_EQ(Contents(path_ + ".corrupt.1"), "not a registry file\n");
  EXPECT_EQ(access(path_.c_str(), F_OK), -1);
  ASSERT_EQ(SetNumber(u"A", 4), ERROR_SUCCESS);
  EXPECT_EQ(GetNumber(u"A"), 4);

  Write(path_, "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"A\"=dword:xyz\n");
  ASSERT_EQ(SetNumber(u"B", 5), ERROR_SUCCESS);  // a write on a bad file keeps it aside too
  EXPECT_EQ(GetNumber(u"A"), -1);
  EXPECT_EQ(GetNumber(u"B"), 5);
  EXPECT_NE(Contents(path_ + ".corrupt.2").find("dword:xyz"), std::string::npos);
}

TEST_F(RegistryFileTest, AnUnreadableFileIsNeitherReplacedNorMoved) {
  ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);  // something that is there but cannot be read
  Write(path_ + "/inside", "kept");
  EXPECT_NE(SetNumber(u"A", 2), ERROR_SUCCESS);
  EXPECT_EQ(GetNumber(u"A"), -1);
  EXPECT_EQ(Contents(path_ + "/inside"), "kept");
  EXPECT_EQ(access((path_ + ".corrupt").c_str(), F_OK), -1);
}

}  // namespace
