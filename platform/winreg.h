// The registry under the Win32 names: keys, values and their types. HKEY_CURRENT_USER lives in
// one text file in the registry-editor export format (platform/registry/), read once and kept in
// memory; changes are seen at once and reach the file in one atomic commit when the message loop
// next waits, on RegFlushKey and when the program ends. A settings file that cannot be read (or
// is read-only) is never written by that run: its changes last until the run ends. Depends only
// on wintypes.h.
//
// Error contract: as Win32 answers, an ERROR_* code (ERROR_SUCCESS = 0) from every call.
// Key and value names compare without regard to case and keep the spelling they were made with.
#pragma once

#include "platform/wintypes.h"

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef HKEY* PHKEY;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// The predefined roots. Only HKEY_CURRENT_USER holds anything; the others open as missing.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003)

// Access rights. Reading a value needs KEY_QUERY_VALUE, setting or deleting one KEY_SET_VALUE,
// making a new subkey KEY_CREATE_SUB_KEY on its parent.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003F

// Value types. Types other than these are kept as their bytes.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define REG_OPTION_NON_VOLATILE 0x0000
#define REG_OPTION_VOLATILE 0x0001
#define REG_CREATED_NEW_KEY 0x0001
#define REG_OPENED_EXISTING_KEY 0x0002

// Result codes beyond winbase.h's.
#define ERROR_BAD_PATHNAME 161L
#define ERROR_KEY_DELETED 1018L
#define ERROR_CANTWRITE 1013L
#define ERROR_BADKEY 1010L

// sub_key NULL or empty opens the key itself again. A missing key: ERROR_FILE_NOT_FOUND.
LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD options, REGSAM access, PHKEY result);
// Opens the key, creating it and any missing keys on its path first. disposition (may be NULL)
// receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LSTATUS WINAPI RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD reserved, LPWSTR class_name,
                               DWORD options, REGSAM access, LPSECURITY_ATTRIBUTES security,
                               PHKEY result, LPDWORD disposition);
LSTATUS WINAPI RegCloseKey(HKEY key);
// Writes every pending change of the registry to its file now. ERROR_ACCESS_DENIED when this
// run must not write the file, ERROR_CANTWRITE when the write failed.
LSTATUS WINAPI RegFlushKey(HKEY key);
// A NULL or empty name is the key's default value. With data NULL and size given, *size gets
// the value's size; a buffer too short gets ERROR_MORE_DATA and *size the size needed.
LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD size);
// The bytes are kept exactly as given (REG_SZ data carries its own terminating zero).
LSTATUS WINAPI RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD size);
LSTATUS WINAPI RegDeleteValueW(HKEY key, LPCWSTR name);
// Deletes a subkey that has no subkeys of its own (ERROR_ACCESS_DENIED otherwise). Needs a key
// opened for writing.
LSTATUS WINAPI RegDeleteKeyW(HKEY key, LPCWSTR sub_key);
// The index-th subkey's name (*name_size in units, the zero included; out: the length without
// it). ERROR_NO_MORE_ITEMS past the last one.
LSTATUS WINAPI RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size,
                             LPDWORD reserved, LPWSTR class_name, LPDWORD class_size,
                             void* last_write_time);
// The index-th value: name as RegEnumKeyExW, type, data and size as RegQueryValueExW.
LSTATUS WINAPI RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size,
                             LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
