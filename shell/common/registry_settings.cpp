// The registry layer of the settings store. Stored values come from a file that people edit, so
// every length is taken from the registry's answer and no copy goes past it.
#include "shell/common/registry_settings.h"

#include <cstring>
#include <string>

#include "shell/common/allocate.h"

namespace {

// Opens `keyPath` for reading; false when it is missing.
bool OpenForReading(const WCHAR* key_path, HKEY* key) {
  return RegOpenKeyExW(HKEY_CURRENT_USER, key_path, 0, KEY_READ, key) == ERROR_SUCCESS;
}

// Sets one value under `keyPath`, creating the key when it is missing.
int WriteValueUnder(const WCHAR* key_path, const WCHAR* value_name, DWORD type, const void* data,
                    DWORD length) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key_path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      &disposition) != ERROR_SUCCESS) {
    return kRegistryWriteFailed;
  }
  LONG status = RegSetValueExW(key, value_name, 0, type, static_cast<const BYTE*>(data), length);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? kRegistryWritten : kRegistryWriteFailed;
}

int WriteValue(const WCHAR* value_name, DWORD type, const void* data, DWORD length) {
  return WriteValueUnder(ProductKey, value_name, type, data, length);
}

// Reads one value of an open key into a new block with `padding` zero bytes after the data, so
// that text readers always find an end. None when the value is missing or memory runs out.
BYTE* ReadValueBlock(HKEY key, const WCHAR* value_name, DWORD padding, DWORD* type, DWORD* length) {
  DWORD size = 0;
  if (RegQueryValueExW(key, value_name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) {
    return nullptr;
  }
  // An empty value still gets a block of its own (a request of 0 bytes may yield none).
  DWORD block_size = size + padding > 0 ? size + padding : 1;
  BYTE* block = static_cast<BYTE*>(AllocateOrQuit(block_size));
  if (!block) return nullptr;
  DWORD got = size;
  if (RegQueryValueExW(key, value_name, nullptr, type, block, &got) != ERROR_SUCCESS ||
      got > size) {
    FreeBlock(block);
    return nullptr;
  }
  std::memset(block + got, 0, padding);
  *length = got;
  return block;
}

// ReadValueBlock under ProductKey, the key closed again on every path.
BYTE* ReadSettingBlock(const WCHAR* value_name, DWORD padding, DWORD* length) {
  HKEY key = nullptr;
  if (!OpenForReading(ProductKey, &key)) return nullptr;
  DWORD type = 0;
  BYTE* block = ReadValueBlock(key, value_name, padding, &type, length);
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

LONG ReadNumber(const WCHAR* key_path, const WCHAR* value_name, LONG default_value) {
  HKEY key = nullptr;
  if (!OpenForReading(key_path, &key)) return default_value;
  LONG result = default_value;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, value_name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    if (type == REG_DWORD) {
      DWORD number = 0;
      DWORD got = sizeof number;
      if (size == sizeof number &&
          RegQueryValueExW(key, value_name, nullptr, &type, reinterpret_cast<BYTE*>(&number),
                           &got) == ERROR_SUCCESS &&
          got == sizeof number) {
        result = static_cast<LONG>(number);
      }
    } else {
      DWORD length = 0;
      BYTE* block = ReadValueBlock(key, value_name, 0, &type, &length);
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

LONG ReadNumberSetting(const WCHAR* value_name, LONG default_value) {
  return ReadNumber(ProductKey, value_name, default_value);
}

int WriteNumberSetting(const WCHAR* value_name, DWORD number) {
  return WriteValue(value_name, REG_DWORD, &number, sizeof number);
}

WCHAR* ReadTextSetting(const WCHAR* value_name) {
  DWORD length = 0;
  // Two zero bytes after the data end the text; an odd last byte is cut off below.
  BYTE* block = ReadSettingBlock(value_name, sizeof(WCHAR), &length);
  if (!block) return nullptr;
  size_t units = length / sizeof(WCHAR);
  block[units * sizeof(WCHAR)] = 0;
  block[units * sizeof(WCHAR) + 1] = 0;
  return reinterpret_cast<WCHAR*>(block);
}

int WriteTextSetting(const WCHAR* value_name, const WCHAR* text) {
  DWORD length = static_cast<DWORD>((TextUnits(text) + 1) * sizeof(WCHAR));
  return WriteValue(value_name, REG_SZ, text, length);
}

BYTE* ReadBytesSetting(const WCHAR* value_name, DWORD* length) {
  DWORD got = 0;
  BYTE* block = ReadSettingBlock(value_name, 0, &got);
  if (block && length) *length = got;
  return block;
}

BYTE* ReadBytesSettingSized(const WCHAR* value_name, BYTE* default_value, DWORD* length) {
  DWORD got = 0;
  BYTE* block = ReadSettingBlock(value_name, 0, &got);
  if (!block) return default_value;
  if (length) *length = got;
  return block;
}

int WriteBytesSetting(const WCHAR* value_name, const void* data, DWORD length) {
  return WriteValue(value_name, REG_BINARY, data, length);
}

int WriteByteTextSetting(const WCHAR* value_name, const char* text) {
  return WriteValue(value_name, REG_BINARY, text, static_cast<DWORD>(std::strlen(text) + 1));
}

void ReadByteTextSetting(const WCHAR* value_name, char* buffer, size_t capacity) {
  DWORD length = 0;
  BYTE* block = ReadBytesSetting(value_name, &length);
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

int WriteNumber(const WCHAR* key_path, const WCHAR* value_name, DWORD number) {
  return WriteValueUnder(key_path, value_name, REG_DWORD, &number, sizeof number);
}

int DeleteSetting(const WCHAR* value_name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return kRegistryWritten;  // no key, no value
  }
  LONG status = RegDeleteValueW(key, value_name);
  RegCloseKey(key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? kRegistryWritten
                                                                   : kRegistryWriteFailed;
}
