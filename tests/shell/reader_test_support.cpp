// Registry helpers and the per-test device for the reader's tests.
#include "tests/shell/reader_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "shell/common/registry_settings.h"

namespace {

// Writes and reads registry values for the tests and runs the device that holds them. The typed
// store helpers turn a value into bytes and pass them to one writer, which creates the key if
// needed. Reading gives a type with raw bytes, to compare with the expected values built here. The
// fixture starts the device before a test body runs, on a registry file in the test's own folder.
HKEY CreateKey(const WCHAR* key) {
  HKEY handle = nullptr;
  DWORD disposition = 0;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                            &disposition),
            ERROR_SUCCESS);
  return handle;
}

void Store(const WCHAR* key, const WCHAR* name, DWORD type, const void* data, DWORD length) {
  HKEY handle = CreateKey(key);
  ASSERT_TRUE(handle);
  EXPECT_EQ(RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), length),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

}  // namespace

void StoreDword(const WCHAR* key, const WCHAR* name, DWORD value) {
  Store(key, name, REG_DWORD, &value, sizeof value);
}

void StoreText(const WCHAR* key, const WCHAR* name, const std::u16string& text) {
  // The length is in bytes and counts the terminating zero: two characters give (2 + 1) * 2 = 6.
  Store(key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
}

void StoreBytes(const WCHAR* key, const WCHAR* name, const std::vector<uint8_t>& bytes,
                DWORD type) {
  Store(key, name, type, bytes.data(), static_cast<DWORD>(bytes.size()));
}

std::optional<StoredValue> LoadStored(const WCHAR* key, const WCHAR* name) {
  HKEY handle = nullptr;
  // Opens without creating, so a read never adds the key it looks for.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  StoredValue value;
  DWORD size = 0;
  std::optional<StoredValue> result;
  // The first query has no buffer and gets only the size; the second fills the bytes.
  if (RegQueryValueExW(handle, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.bytes.resize(size);
    if (RegQueryValueExW(handle, name, nullptr, &value.type, value.bytes.data(), &size) ==
        ERROR_SUCCESS) {
      value.bytes.resize(size);
      result = value;
    }
  }
  RegCloseKey(handle);
  return result;
}

std::vector<std::pair<std::u16string, StoredValue>> ProductValues() {
  std::vector<std::pair<std::u16string, StoredValue>> values;
  for (const WCHAR* name : {u"FontName", u"SearchString", u"FontSize", u"FontAsciiBase",
                            u"LastPosition", u"Flags", u"Lesson", u"Bookmarks"}) {
    if (auto value = LoadStored(ProductKey, name)) values.emplace_back(name, *value);
  }
  return values;
}

void PrintTo(const StoredValue& value, std::ostream* out) {
  *out << "type " << value.type << " bytes";
  for (uint8_t byte : value.bytes) *out << ' ' << int{byte};
}

StoredValue DwordValue(DWORD value) {
  // Low byte first, as the registry holds a DWORD: 300 becomes 44, 1, 0, 0.
  return {REG_DWORD,
          {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)}};
}

StoredValue TextValue(const std::u16string& text) {
  StoredValue value{REG_SZ, {}};
  for (char16_t unit : text) {
    value.bytes.push_back(uint8_t(unit));
    value.bytes.push_back(uint8_t(unit >> 8));
  }
  value.bytes.push_back(0);
  value.bytes.push_back(0);
  return value;
}

StoredValue BytesValue(const std::vector<uint8_t>& bytes) {
  return {REG_BINARY, bytes};
}

void StoreSetting(const WCHAR* name, DWORD value) {
  StoreDword(ProductKey, name, value);
}

std::optional<StoredValue> LoadSetting(const WCHAR* name) {
  return LoadStored(ProductKey, name);
}

void ReaderTest::SetUp() {
  // mkdtemp replaces the XXXXXX in place, so the folder's name is taken from pattern only after
  // the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "orvantis-test-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  folder = pattern;
  options.headless = true;
  options.registry_path = folder + "/user.reg";
  StartDevice();
}

void ReaderTest::StartDevice() {
  // The old device must be gone before the new one is built; assigning alone would build the new
  // one first, with both on one registry file.
  device.reset();
  device = std::make_unique<ScopedDevice>(options);
}

void ReaderTest::TearDown() {
  // The device goes before the folder, since its registry file is in there.
  device.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
