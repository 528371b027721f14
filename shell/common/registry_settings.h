// The small registry layer every setting of the reader goes through. Each operation opens its
// key under HKEY_CURRENT_USER, does one value operation and closes the key again on every path.
// Reads return a default (numbers) or none (texts and bytes); writes a RegistryWriteResult. Blocks
// that a read returns come from AllocateOrQuit and belong to the caller, who releases them with
// FreeBlock (shell/common/allocate.h). Depends on the device layer's registry and heap only.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// The vendor-level switches (read only) and the program's own settings.
inline constexpr const WCHAR* VendorKey = u"software\\Quillmere";
inline constexpr const WCHAR* ProductKey = u"Software\\Quillmere\\Orvantis";
// The desktop reader's own settings (its window's place, night reading).
inline constexpr const WCHAR* kDesktopKey = u"Software\\Quillmere\\Orvantis\\Desktop";

// What the writes (and DeleteSetting) yield.
enum RegistryWriteResult {
  kRegistryWriteFailed = 0,
  kRegistryWritten = 1,
};

// A DWORD value, or a value of any other type read as decimal digits; the default when the key
// or the value is missing or cannot be read.
LONG ReadNumber(const WCHAR* key_path, const WCHAR* value_name, LONG default_value);
LONG ReadNumberSetting(const WCHAR* value_name, LONG default_value);
int WriteNumberSetting(const WCHAR* value_name, DWORD number);
// A DWORD under another key than the product's (created when missing).
int WriteNumber(const WCHAR* key_path, const WCHAR* value_name, DWORD number);
// Removes a value of the product key, so that a default comes back at the next start;
// kRegistryWritten also when there was none.
int DeleteSetting(const WCHAR* value_name);

// The value's data as zero-terminated UTF-16 text (ending at its first zero unit or the end of
// the data), or none.
WCHAR* ReadTextSetting(const WCHAR* value_name);
int WriteTextSetting(const WCHAR* value_name, const WCHAR* text);

// The value's data exactly, or none. The length in bytes goes to `length` when it is given.
BYTE* ReadBytesSetting(const WCHAR* value_name, DWORD* length = nullptr);
// As ReadBytesSetting, but a missing value returns `defaultValue` and leaves `length` untouched.
BYTE* ReadBytesSettingSized(const WCHAR* value_name, BYTE* default_value, DWORD* length);
int WriteBytesSetting(const WCHAR* value_name, const void* data, DWORD length);

// 8-bit text stored as REG_BINARY with its terminating zero.
int WriteByteTextSetting(const WCHAR* value_name, const char* text);
// Copies at most capacity - 1 bytes of the stored text into `buffer` and terminates it; a
// missing or empty value leaves the buffer as it was.
void ReadByteTextSetting(const WCHAR* value_name, char* buffer, size_t capacity);

// Decimal conversion of a stored text number: value * 10 + (unit - '0') for each unit up to the
// first zero unit or `units`, wrapping in 32 bits, without a digit check or a sign.
LONG TextToNumber(const WCHAR* text, size_t units);
