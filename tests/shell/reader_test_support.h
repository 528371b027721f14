// Test support for the reader: a fresh headless device per test with its registry in a file of
// a temporary folder, and helpers that set and read registry values directly.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/win32.h"

// A stored value as the registry holds it.
struct StoredValue {
  DWORD type = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const StoredValue&) const = default;
};
void PrintTo(const StoredValue& value, std::ostream* out);

// Sets values under HKEY_CURRENT_USER\<key>; the key is created when missing.
void StoreDword(const WCHAR* key, const WCHAR* name, DWORD value);
void StoreText(const WCHAR* key, const WCHAR* name, const std::u16string& text);
void StoreBytes(const WCHAR* key, const WCHAR* name, const std::vector<uint8_t>& bytes,
                DWORD type = REG_BINARY);
// The value, or nothing when the key or the value is missing.
std::optional<StoredValue> LoadStored(const WCHAR* key, const WCHAR* name);
// Every value of the reader's product key except "Program Path", by name.
std::vector<std::pair<std::u16string, StoredValue>> ProductValues();

StoredValue DwordValue(DWORD value);
StoredValue TextValue(const std::u16string& text);  // REG_SZ with its terminating zero
StoredValue BytesValue(const std::vector<uint8_t>& bytes);

// The product key's settings in one call.
void StoreSetting(const WCHAR* name, DWORD value);
std::optional<StoredValue> LoadSetting(const WCHAR* name);

// A headless device whose registry file lives in a temporary folder that goes with the test.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Options for the device before it starts; tests may change them in their own SetUp.
  DeviceOptions options;
  // Starts the device (SetUp does it; a test that changes options_ calls it again).
  void StartDevice();
  std::string folder;

 private:
  std::unique_ptr<ScopedDevice> device;
};
