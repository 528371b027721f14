// The registry calls over the device's registry file: value types, name rules, size queries,
// access rights and where the file lives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/device.h"
#include "platform/registry/registry_file.h"
#include "platform/registry/registry_tree.h"
#include "platform/win32.h"
#include "tests/platform/device_test_support.h"

namespace {

// Runs the registry calls against a device whose registry is a text file in a folder made for each
// test. Changes stay pending until a commit, so the tests look at them in two ways: through the
// calls themselves, and through the file after RegFlushKey, which FileText does before reading.
// Create makes or opens a key below HKEY_CURRENT_USER and hands its handle to the caller, who
// closes it. The last test stands apart from the fixture, because it changes environment variables
// to see which default path they lead to.
class RegistryApiTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running without a device. The registry file
  // does not exist yet at this point.
  void SetUp() override {
    folder = MakeTestFolder("api");
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(DeviceStartsOn(folder + "/user.reg"));
  }
  void TearDown() override {
    // The device stops before its folder is removed, so that it is not left running on a file that
    // has gone.
    DeviceStop();
    RemoveTestFolder(folder);
  }
  // A failure is recorded but does not stop the test; the handle is then null. An existing key is
  // opened, not replaced.
  HKEY Create(LPCWSTR path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, access, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    return key;
  }
  // The file after a commit of what is pending.
  std::string FileText() {
    // Without the flush the file could still lack the latest changes. A file that does not exist
    // reads as empty text.
    RegFlushKey(HKEY_CURRENT_USER);
    std::ifstream in(folder + "/user.reg");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string folder;
};

TEST_F(RegistryApiTest, EachTypeRoundTripsThroughTheFile) {
  struct Case {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  // Strings are given as UTF-16 bytes with their terminator. The empty value and the unknown type
  // 0x1234 check that neither the length nor the type is altered on the way.
  const Case cases[] = {
      {u"FontName", REG_SZ, {'T', 0, 'a', 0, 0, 0}},
      {u"Flags", REG_DWORD, {0x40, 0x00, 0x14, 0xD1}},
      {u"Bookmarks", REG_BINARY, {7, 0, 3, 0, 12, 0, 0, 0}},
      {u"Empty", REG_BINARY, {}},
      {u"Multi", REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0}},
      {u"Odd", 0x1234, {1, 2, 3}},
      {u"", REG_SZ, {'d', 0, 0, 0}},  // the default value
  };
  HKEY key = Create(u"Software\\Quillmere\\Orvantis");
  for (const Case& c : cases) {
    ASSERT_EQ(
        RegSetValueExW(key, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
        ERROR_SUCCESS);
  }
  RegCloseKey(key);
  // The bytes 40 00 14 D1 are little-endian, so the file shows the number as d1140040.
  EXPECT_NE(FileText().find("\"Flags\"=dword:d1140040"), std::string::npos) << FileText();

  // A device started afresh reads the same file.
  ASSERT_TRUE(DeviceStartsOn(folder + "/user.reg"));
  // The path is spelled in lower case here, so the lookup must ignore case after a reload too.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\quillmere\\orvantis", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  for (const Case& c : cases) {
    // The size goes in as the buffer's capacity and comes back as the data's length, so it is set
    // afresh for each value.
    DWORD type = 0, size = 64;
    BYTE data[64];
    ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(std::vector<BYTE>(data, data + size), c.data);
  }
  RegCloseKey(key);
}

TEST_F(RegistryApiTest, NamesIgnoreCaseAndKeepTheirSpelling) {
  // The first creation fixes the spelling "software"; the next call finds that key although it
  // writes a capital S.
  RegCloseKey(Create(u"software\\Quillmere"));
  HKEY key = Create(u"Software\\Quillmere\\Orvantis");
  DWORD value = 5;
  ASSERT_EQ(RegSetValueExW(key, u"LastPosition", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
            ERROR_SUCCESS);
  value = 6;
  // Changes the existing value to 6 and keeps its first spelling, so the file must not contain the
  // new one.
  ASSERT_EQ(RegSetValueExW(key, u"LASTPOSITION", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
            ERROR_SUCCESS);
  RegCloseKey(key);
  std::string text = FileText();
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\software\\Quillmere\\Orvantis]"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\"LastPosition\"=dword:00000006"), std::string::npos) << text;
  EXPECT_EQ(text.find("LASTPOSITION"), std::string::npos);

  HKEY root;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE", 0, KEY_READ, &root), ERROR_SUCCESS);
  WCHAR name[32];
  // Goes in as the room in characters and comes back as the name's length without the terminator,
  // which is why it is set again before the next call.
  DWORD length = 32;
  ASSERT_EQ(RegEnumKeyExW(root, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, length), u"Quillmere");
  length = 32;
  // Index 1 is past the end: both creations used the same Quillmere key, so there is only one
  // subkey.
  EXPECT_EQ(RegEnumKeyExW(root, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  RegCloseKey(root);
}

TEST_F(RegistryApiTest, SettingTheSameValueAgainLeavesTheFileAlone) {
  HKEY key = Create(u"K");
  DWORD v = 7;
  ASSERT_EQ(RegSetValueExW(key, u"V", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4), ERROR_SUCCESS);
  struct stat before, after;
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  ASSERT_EQ(stat((folder + "/user.reg").c_str(), &before), 0);
  ASSERT_EQ(RegSetValueExW(key, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  ASSERT_EQ(stat((folder + "/user.reg").c_str(), &after), 0);
  // A commit that writes puts a new file in place of the old one, which shows as another inode
  // number. The same number means that nothing was written, although the name was given in another
  // case.
  EXPECT_EQ(before.st_ino, after.st_ino) << "not replaced";
  // The same bytes as another type are a change.
  ASSERT_EQ(RegSetValueExW(key, u"V", 0, REG_BINARY, reinterpret_cast<BYTE*>(&v), 4),
            ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  ASSERT_EQ(stat((folder + "/user.reg").c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
  RegCloseKey(key);
}

TEST_F(RegistryApiTest, SizeQueriesAndShortBuffers) {
  HKEY key = Create(u"K");
  const BYTE text[] = {'a', 0, 'b', 0, 0, 0};
  ASSERT_EQ(RegSetValueExW(key, u"T", 0, REG_SZ, text, 6), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null buffer with a size asks only for the type and the length, here 6 bytes: two letters and
  // the terminator.
  EXPECT_EQ(RegQueryValueExW(key, u"T", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // The filler makes any write into the buffer visible.
  BYTE buffer[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"T", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
  // After the failure the size tells how much room is needed, not the 4 that was passed in.
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(buffer[0], 0xEE);  // a short buffer is left alone
  // A buffer without a size is refused, since the call cannot know how much fits. With neither,
  // the call only tells whether the value exists.
  EXPECT_EQ(RegQueryValueExW(key, u"T", nullptr, nullptr, buffer, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, u"T", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  size = 8;
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryApiTest, AccessRightsAreChecked) {
  // Opening does not create a key, so it has to be there before the handles with fewer rights are
  // opened.
  RegCloseKey(Create(u"Software\\Quillmere"));
  HKEY read;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Quillmere", 0, KEY_READ, &read),
            ERROR_SUCCESS);
  DWORD one = 1;
  EXPECT_EQ(RegSetValueExW(read, u"FullScreen", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
            ERROR_ACCESS_DENIED);
  // The value does not exist, yet the answer is access denied and not file not found: the rights
  // are checked before the name is looked up.
  EXPECT_EQ(RegDeleteValueW(read, u"FullScreen"), ERROR_ACCESS_DENIED);
  HKEY sub;
  EXPECT_EQ(RegCreateKeyExW(read, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(FileText().find("FullScreen"), std::string::npos);
  RegCloseKey(read);

  HKEY write;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Quillmere", 0, KEY_WRITE, &write),
            ERROR_SUCCESS);
  DWORD size = 4;
  // KEY_WRITE does not include the right to query, not even for the size alone.
  EXPECT_EQ(RegQueryValueExW(write, u"FullScreen", nullptr, nullptr, nullptr, &size),
            ERROR_ACCESS_DENIED);
  RegCloseKey(write);
}

TEST_F(RegistryApiTest, MissingKeysBadPathsAndBadHandles) {
  // Starts as something other than null, to show that a failed open clears it.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nobody", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(access((folder + "/user.reg").c_str(), F_OK), -1) << "reads write nothing";
  // A path may neither begin with a backslash nor have an empty part between two of them.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"\\Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"a\\\\b", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  HKEY bogus = reinterpret_cast<HKEY>(0x1234);
  EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
  // The handle is checked first, so the null data does not matter.
  EXPECT_EQ(RegSetValueExW(bogus, u"x", 0, REG_DWORD, nullptr, 0), ERROR_INVALID_HANDLE);
  HKEY made = Create(u"A\\B");
  EXPECT_EQ(RegCloseKey(made), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(made), ERROR_INVALID_HANDLE) << "closed twice";
  // A line break cannot be kept in the file's names.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"bad\nname", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryApiTest, KeyPathsDeeperThanTheRegistryKeepsAreRefused) {
  std::u16string path = u"k";
  // Starts at 1 because the path already has one level. A limit of 3 would give k\k\k, exactly as
  // deep as is allowed.
  for (size_t i = 1; i < kRegistryMaxDepth; ++i) path += u"\\k";
  HKEY deepest = Create(path.c_str());
  ASSERT_NE(deepest, nullptr);
  HKEY key = nullptr;
  // One level more, from the root or from the deepest key, and a name too long.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (path + u"\\k").c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_BAD_PATHNAME);
  // The limit counts from the root and not from the handle, so even a single name below the
  // deepest key is too much.
  EXPECT_EQ(RegCreateKeyExW(deepest, u"k", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_BAD_PATHNAME);
  // Opening too deep is reported as a bad path, not as a missing key.
  EXPECT_EQ(RegOpenKeyExW(deepest, u"k", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  const std::u16string long_name(kRegistryMaxNameLength + 1, u'n');
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, long_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCloseKey(deepest), ERROR_SUCCESS);
  // The deepest key the calls make is one the file reads back whole, and no larger than needed.
  const std::string text = FileText();
  // For d levels the path has 2d - 1 characters, while a section for each ancestor would need d
  // squared in paths alone. The bound keeps the file growing with the depth and not with its
  // square.
  EXPECT_LT(text.size(), 8 * path.size());
  EXPECT_NE(text.find("\\k]\n"), std::string::npos);
}

TEST_F(RegistryApiTest, DeletingValuesAndKeys) {
  HKEY key = Create(u"A\\B");
  DWORD disposition = 0;
  HKEY again;
  // The other spelling leads to the same key, and the disposition tells that it was opened and not
  // made.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"a\\b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(again);
  DWORD v = 1;
  RegSetValueExW(key, u"V", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
  EXPECT_EQ(RegDeleteValueW(key, u"v"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"v"), ERROR_FILE_NOT_FOUND);
  HKEY a;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A", 0, KEY_ALL_ACCESS, &a), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"A"), ERROR_ACCESS_DENIED) << "it has a subkey";
  // The key can be deleted while a handle to it is still open. That handle still has to be closed
  // afterwards.
  EXPECT_EQ(RegDeleteKeyW(a, u"B"), ERROR_SUCCESS);
  // The handle to the deleted key now finds nothing to work on.
  EXPECT_EQ(RegSetValueExW(key, u"V", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4),
            ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyW(a, u"B"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  RegCloseKey(a);
}

TEST(RegistryPath, DefaultFileFollowsTheConfigFolder) {
  const char* old_config = getenv("XDG_CONFIG_HOME");
  // Copied because the setenv calls below may make the pointer from getenv invalid. After that the
  // pointer serves only to tell whether the variable was set.
  std::string saved_config = old_config ? old_config : "";
  const char* old_home = getenv("HOME");
  std::string saved_home = old_home ? old_home : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(RegistryDefaultFilePath(), "/tmp/cfg/orvantis/user.reg");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(RegistryDefaultFilePath(), "/home/someone/.config/orvantis/user.reg");
  setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(RegistryDefaultFilePath(), "/home/someone/.config/orvantis/user.reg");
  // Puts the environment back for the tests that follow in the same process. A variable that was
  // not set is removed again, not left empty.
  if (old_config) {
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  if (old_home) setenv("HOME", saved_home.c_str(), 1);

  DeviceOptions options;
  // A path given in the options is used as it stands, in place of the default one.
  options.registry_path = "/somewhere/else.reg";
  ScopedDevice device(options);
  EXPECT_EQ(RegistryFilePath(), "/somewhere/else.reg");
}

}  // namespace
