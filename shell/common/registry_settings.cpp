// The registry layer of the settings store. Stored values come from a file that people edit, so
// every length is taken from the registry's answer and no copy goes past it.
#include "shell/common/registry_settings.h"

#include <cstring>
#include <string>

#include "shell/common/allocate.h"

namespace {

// Opens `keyPath` for reading; false when it is missing.
bool OpenForReading(const WCHAR* keyPath, HKEY* key) {
  return RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, key) == ERROR_SUCCESS;
}

// Sets one value under `keyPath`, creating the key when it is missing.
int WriteValueUnder(const WCHAR* keyPath, const WCHAR* valueName, DWORD type, const void* data,
                    DWORD length) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      &disposition) != ERROR_SUCCESS) {
    return kRegistryWriteFailed;
  }
  LONG status = RegSetValueExW(key, valueName, 0, type, static_cast<const BYTE*>(data), length);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? kRegistryWritten : kRegistryWriteFailed;
}

int WriteValue(const WCHAR* valueName, DWORD type, const void* data, DWORD length) {
  return WriteValueUnder(ProductKey, valueName, type, data, length);
}

// Reads one value of an open key into a new block with `padding` zero bytes after the data, so
// that text readers always find an end. None when the value is missing or memory runs out.
BYTE* ReadValueBlock(HKEY key, const WCHAR* valueName, DWORD padding, DWORD* type, DWORD* length) {
  DWORD size = 0;
  if (RegQueryValueExW(key, valueName, nullptr, type, nullptr, &size) != ERROR_SUCCESS) {
    return nullptr;
  }
  // An empty value still gets a block of its own (a request of 0 bytes may yield none).
  DWORD blockSize = size + padding > 0 ? size + padding : 1;
  BYTE* block = static_cast<BYTE*>(AllocateOrQuit(blockSize));
  if (!block) return nullptr;
  DWORD got = size;
  if (RegQueryValueExW(key, valueName, nullptr, type, block, &got) != ERROR_SUCCESS || got > size) {
    FreeBlock(block);
    return nullptr;
  }
  std::memset(block + got, 0, padding);
  *length = got;
  return block;
}

// ReadValueBlock under ProductKey, the key closed again on every path.
BYTE* ReadSettingBlock(const WCHAR* valueName, DWORD padding, DWORD* length) {
  HKEY key = nullptr;
  if (!OpenForReading(ProductKey, &key)) return nullptr;
  DWORD type = 0;
  BYTE* block = ReadValueBlock(key, valueName, padding, &type, length);
  RegCloseKey(key);
  return block;
}

size_t TextUnits(const WCHAR* text) {
  return std::char_traits<WCHAR>::length(text);
}

}  // namespace

LONG TextToNumber(const WCHAR* text, size_t units) {
  uint32_t value = 0;
  for (size_t i = 0; i < units && text[i] != 0; ++i) {
    value = value * 10u + (static_cast<uint32_t>(text[i]) - 48u);
  }
  return static_cast<LONG>(value);
}

LONG ReadNumber(const WCHAR* keyPath, const WCHAR* valueName, LONG defaultValue) {
  HKEY key = nullptr;
  if (!OpenForReading(keyPath, &key)) return defaultValue;
  LONG result = defaultValue;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    if (type == REG_DWORD) {
      DWORD number = 0;
      DWORD got = sizeof number;
      if (size == sizeof number &&
          RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&number),
                           &got) == ERROR_SUCCESS &&
          got == sizeof number) {
        result = static_cast<LONG>(number);
      }
    } else {
      DWORD length = 0;
      BYTE* block = ReadValueBlock(key, valueName, 0, &type, &length);
      if (block) {
        // The data as text: whole units only, copied out so that alignment does not matter.
        std::u16string text(length / sizeof(WCHAR), u'\0');
        std::memcpy(text.data(), block, text.size() * sizeof(WCHAR));
        result = TextToNumber(text.data(), text.size());
        FreeBlock(block);
      }
    }
  }
  RegCloseKey(key);
  return result;
}

LONG ReadNumberSetting(const WCHAR* valueName, LONG defaultValue) {
  return ReadNumber(ProductKey, valueName, defaultValue);
}

int WriteNumberSetting(const WCHAR* valueName, DWORD number) {
  return WriteValue(valueName, REG_DWORD, &number, sizeof number);
}

WCHAR* ReadTextSetting(const WCHAR* valueName) {
  DWORD length = 0;
  // Two zero bytes after the data end the text; an odd last byte is cut off below.
  BYTE* block = ReadSettingBlock(valueName, sizeof(WCHAR), &length);
  if (!block) return nullptr;
  size_t units = length / sizeof(WCHAR);
  block[units * sizeof(WCHAR)] = 0;
  block[units * sizeof(WCHAR) + 1] = 0;
  return reinterpret_cast<WCHAR*>(block);
}

int WriteTextSetting(const WCHAR* valueName, const WCHAR* text) {
  DWORD length = static_cast<DWORD>((TextUnits(text) + 1) * sizeof(WCHAR));
  return WriteValue(valueName, REG_SZ, text, length);
}

BYTE* ReadBytesSetting(const WCHAR* valueName, DWORD* length) {
  DWORD got = 0;
  BYTE* block = ReadSettingBlock(valueName, 0, &got);
  if (block && length) *length = got;
  return block;
}

BYTE* ReadBytesSettingSized(const WCHAR* valueName, BYTE* defaultValue, DWORD* length) {
  DWORD got = 0;
  BYTE* block = ReadSettingBlock(valueName, 0, &got);
  if (!block) return defaultValue;
  if (length) *length = got;
  return block;
}

int WriteBytesSetting(const WCHAR* valueName, const void* data, DWORD length) {
  return WriteValue(valueName, REG_BINARY, data, length);
}

int WriteByteTextSetting(const WCHAR* valueName, const char* text) {
  return WriteValue(valueName, REG_BINARY, text, static_cast<DWORD>(std::strlen(text) + 1));
}

void ReadByteTextSetting(const WCHAR* valueName, char* buffer, size_t capacity) {
  DWORD length = 0;
  BYTE* block = ReadBytesSetting(valueName, &length);
  if (!block) return;
  if (length > 0 && block[0] != 0 && capacity > 0) {
    size_t n = 0;
    while (n + 1 < capacity && n < length && block[n] != 0) {
      buffer[n] = static_cast<char>(block[n]);
      ++n;
    }
    buffer[n] = 0;
  }
  FreeBlock(block);
}

int WriteNumber(const WCHAR* keyPath, const WCHAR* valueName, DWORD number) {
  return WriteValueUnder(keyPath, valueName, REG_DWORD, &number, sizeof number);
}

int DeleteSetting(const WCHAR* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return 1;  // no key, no value
  }
  LONG status = RegDeleteValueW(key, valueName);
  RegCloseKey(key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? 1 : 0;
}
