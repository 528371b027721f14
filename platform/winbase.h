// Core services of the device layer under the Win32 names: the heap, the module's resources,
// the module's path, the last-error code and the few UTF-16 string helpers the program needs.
// Our own declarations; the heap lives in platform/heap/, resources in platform/resource_loader/.
// Nothing here depends on a backend or on the program.
#pragma once

// The records and calls below keep their Win32 names.
// NOLINTBEGIN(readability-identifier-naming)

#include "platform/wintypes.h"

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFF

// --- Last error ------------------------------------------------------------------------------
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_READ_FAULT 30L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L

DWORD GetLastError();
void SetLastError(DWORD error);

// --- Heap ------------------------------------------------------------------------------------
// Every block the program takes comes from here, so that a test can make any one allocation
// fail (platform/heap_control.h). Blocks never move: a moveable local block's handle is the
// address of its bytes, and LocalLock yields that same address.
#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

HANDLE GetProcessHeap();
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
// NULL (the block unchanged) when the new size cannot be had.
LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes);
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);  // NULL block: TRUE, nothing done
SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID block);

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define NONZEROLPTR LMEM_FIXED
#define NONZEROLHND LMEM_MOVEABLE

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL LocalReAlloc(HLOCAL block, SIZE_T bytes, UINT flags);
LPVOID LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);  // NULL on success, the block itself on failure
SIZE_T LocalSize(HLOCAL block);

// Global blocks are the same heap's blocks as local ones (one address space, as on the device).
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // NULL on success, the block itself on failure
SIZE_T GlobalSize(HGLOBAL block);

// --- Resources -------------------------------------------------------------------------------
// Kinds by their RT_ numbers; the table itself is platform/resource_table.h.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// Only numbered resources (MAKEINTRESOURCEW) exist; a named lookup finds nothing.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);  // the address of the resource's data
LPVOID LockResource(HGLOBAL loaded);
// Copies string id into buffer (at most size - 1 units and a NUL) and yields its length; 0 when
// there is no such string. With size 0, buffer receives a read-only pointer to the string.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyIcon(HICON icon);

// --- Module ----------------------------------------------------------------------------------
// The one module of the process: the handle WinMain is given.
HMODULE GetModuleHandleW(LPCWSTR name);
// The executable's full path; as Win32 does, a path longer than the buffer is cut to size - 1
// units and yields size with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// --- Code pages ------------------------------------------------------------------------------
// The device's 8-bit text is Windows-1252; CP_ACP names the same code page, and no other is
// known (0 with ERROR_INVALID_PARAMETER). No flags are needed.
#define CP_ACP 0
constexpr UINT kCodePageWindows1252 = 1252;
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int count, LPWSTR out, int size);
// A unit without a byte becomes *default_char ('?' for none) and sets *used_default.
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int count, LPSTR out, int size,
                        LPCSTR default_char, LPBOOL used_default);

// --- UTF-16 strings --------------------------------------------------------------------------
// The C library's wide functions work on wchar_t, which is 32 bits here; these work on WCHAR.
int lstrlenW(LPCWSTR text);  // NULL counts as empty
LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source);
LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR source, int size);  // at most size - 1 units and a NUL
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);  // ignoring the case of ASCII and Latin-1 letters
size_t wcslen(const WCHAR* text);
WCHAR* wcscpy(WCHAR* dest, const WCHAR* source);
WCHAR* wcsncpy(WCHAR* dest, const WCHAR* source, size_t count);
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count);
int _wcsicmp(const WCHAR* a, const WCHAR* b);
int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count);

// NOLINTEND(readability-identifier-naming)
