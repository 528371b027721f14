// Device-internal: the registry file's text, the registry-editor export format, to and from the
// tree of registry_tree.h. Pure functions over (pointer, length): the text comes from a file a
// person may have edited, so every byte is checked and a bad file is an error, never a crash.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Quillmere]
//   "Name"="text"          REG_SZ; \\ and \" are the only escapes
//   "Count"=dword:0000002a REG_DWORD, 8 lower-case hex digits
//   "Blob"=hex:01,02,ff    REG_BINARY; lines may go on after a trailing backslash
//   "Other"=hex(7):41,00   any other type as its bytes
//   @="default value"
//
// Files are read as UTF-8 (with or without its byte-order mark) or UTF-16 (little- or big-endian,
// with or without its mark), and written as UTF-8 with line feeds. "REGEDIT4" is accepted as the
// first line too, and such a file that is not UTF-8 is read as Latin-1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/registry/registry_tree.h"

// The file's first line (the older export format's too), and the one root it keeps.
constexpr std::string_view kRegistryHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRegistryHeader4 = "REGEDIT4";
constexpr std::string_view kRegistryRoot = "HKEY_CURRENT_USER";
// How many levels from the root every key gets its own section in the written text.
constexpr size_t kRegistryFullSections = 16;

// What a parse made of a text.
enum class RegistryParse {
  kWhole,    // every line was read
  kPartly,   // some lines were bad: *root holds every well-formed key and value
  kRefused,  // not a registry file of HKEY_CURRENT_USER (no header): *root is left empty
};

// Replaces *root with the keys and values of the text. *error names the (first) bad line, or
// says why the text was refused. An empty text (or one of white space only) is an empty
// registry. "; ..." comment lines are kept with the section or value below them. A section of
// a key path deeper than kRegistryMaxDepth or with a name longer than kRegistryMaxNameLength is
// a bad line.
RegistryParse RegistryParseText(const char* text, size_t size, RegistryKey* root,
                                std::string* error);

// The text of the whole tree, built without recursion. Every key gets a section (so empty keys
// survive), but for an empty key below the first kRegistryFullSections levels whose subkeys'
// sections make it again: a deep path then costs its own line only, not one line per level, so
// the text stays within a small factor of what the tree holds. The root gets one only when it
// has values. Values that the quoted or dword forms cannot hold exactly (a REG_SZ with a
// line break or without its final zero, a REG_DWORD not 4 bytes long) are written as hex(N).
std::string RegistryWriteText(const RegistryKey& root);
