// LoadSettings and SaveAndQuit over one table of the settings. Each setting that LoadSettings
// has read completely is marked; SaveAndQuit writes only marked settings, so an out-of-memory
// stop in the middle of loading (AllocateOrQuit runs SaveAndQuit from inside a read) never
// overwrites a stored value with a default that was never read.
#include "shell/common/settings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "resources/ui_ids.h"
#include "shell/common/allocate.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "shell/common/shell_hooks.h"
#include "view/article_view.h"

namespace {

// How a setting is stored and which field of AppState holds it.
enum SettingType {
  kSettingText,      // REG_SZ into a WCHAR array; an empty stored text leaves the field
  kSettingByteText,  // 8-bit text as REG_BINARY with its zero, into a char array
  kSettingLong,      // a number into a LONG
  kSettingDword,     // a number into a DWORD
  kSettingWord,      // a number into a WORD, cut to its low 16 bits
};

// When SaveAndQuit writes a setting back (once it was read).
enum SettingWrite {
  kWriteUnlessEmpty,  // text: not when it is empty
  kWriteUnlessZero,   // number: not when it is 0
  kWriteAlways,
  kWriteTopLine,  // the view's top row instead of the field, whenever there is a view
};

struct Setting {
  const WCHAR* Name;
  SettingType Type;
  void* Field;
  size_t Capacity;  // texts: the field's units, the terminating zero included
  LONG Default;     // numbers
  SettingWrite Write;
};

// In the order SaveAndQuit writes them (and so the order new values take in the file).
const Setting kSettings[] = {
    {u"SearchString", kSettingByteText, g_app.SearchString, kSearchStringBytes, 0,
     kWriteUnlessEmpty},
    {u"FontName", kSettingText, g_app.FontSpec.FontName, kFontNameUnits, 0, kWriteUnlessEmpty},
    {u"FontSize", kSettingLong, &g_app.FontSpec.FontSize, 0, 0, kWriteUnlessZero},
    {u"FontAsciiBase", kSettingLong, &g_app.FontSpec.FontAsciiBase, 0, 97, kWriteUnlessZero},
    {u"LastPosition", kSettingWord, &g_app.LastPosition, 0, 0, kWriteTopLine},
    {u"Flags", kSettingDword, &g_app.Flags, 0, static_cast<LONG>(kDefaultFlags), kWriteAlways},
    {u"Lesson", kSettingWord, &g_app.Lesson, 0, 0, kWriteUnlessZero},
};
constexpr size_t kSettingCount = sizeof kSettings / sizeof kSettings[0];
static_assert(kSettingCount < 32, "one bit of g_loaded a setting, and one for the bookmarks");
constexpr unsigned kLoadedBookmarks = 1u << kSettingCount;

// By OutlineBitmap.
constexpr unsigned kOutlineBitmapIds[kOutlineBitmapCount] = {
    kResOutlineCollapsed, kResOutlineExpanded, kResOutlineArticle};

unsigned g_loaded;  // bit i: kSettings[i] was read; kLoadedBookmarks: the bookmark list
bool g_saved;

constexpr DWORD kModulePathUnits = 260;

void ReadText(const Setting& setting) {
  WCHAR* text = ReadTextSetting(setting.Name);
  if (!text) return;
  if (text[0] != 0) {
    WCHAR* field = static_cast<WCHAR*>(setting.Field);
    const size_t units = std::min(std::char_traits<WCHAR>::length(text), setting.Capacity - 1);
    std::memcpy(field, text, units * sizeof(WCHAR));
    field[units] = 0;
  }
  FreeBlock(text);
}

void ReadSetting(const Setting& setting) {
  switch (setting.Type) {
    case kSettingText:
      ReadText(setting);
      break;
    case kSettingByteText:
      ReadByteTextSetting(setting.Name, static_cast<char*>(setting.Field), setting.Capacity);
      break;
    case kSettingLong:
      *static_cast<LONG*>(setting.Field) = ReadNumberSetting(setting.Name, setting.Default);
      break;
    case kSettingDword:
      *static_cast<DWORD*>(setting.Field) =
          static_cast<DWORD>(ReadNumberSetting(setting.Name, setting.Default));
      break;
    case kSettingWord:
      *static_cast<WORD*>(setting.Field) =
          static_cast<WORD>(ReadNumberSetting(setting.Name, setting.Default));
      break;
  }
}

// The number a numeric setting's field holds.
DWORD FieldNumber(const Setting& setting) {
  switch (setting.Type) {
    case kSettingLong:
      return static_cast<DWORD>(*static_cast<const LONG*>(setting.Field));
    case kSettingDword:
      return *static_cast<const DWORD*>(setting.Field);
    case kSettingWord:
      return *static_cast<const WORD*>(setting.Field);
    default:
      return 0;
  }
}

void WriteSetting(const Setting& setting) {
  if (setting.Write == kWriteTopLine) {
    if (g_app.View) WriteNumberSetting(setting.Name, g_app.View->TopLine);
    return;
  }
  if (setting.Type == kSettingText) {
    const WCHAR* text = static_cast<const WCHAR*>(setting.Field);
    if (text[0] != 0) WriteTextSetting(setting.Name, text);
  } else if (setting.Type == kSettingByteText) {
    const char* text = static_cast<const char*>(setting.Field);
    if (text[0] != 0) WriteByteTextSetting(setting.Name, text);
  } else {
    const DWORD number = FieldNumber(setting);
    if (number != 0 || setting.Write == kWriteAlways) WriteNumberSetting(setting.Name, number);
  }
}

}  // namespace

void ClearSettingsState() {
  g_loaded = 0;
  g_saved = false;
}

bool SettingsSaved() {
  return g_saved;
}

void LoadSettings() {
  WCHAR path[kModulePathUnits] = {};
  DWORD units = GetModuleFileNameW(g_app.Instance, path, kModulePathUnits);
  path[units < kModulePathUnits ? units : kModulePathUnits - 1] = 0;
  if (path[0] != 0) WriteTextSetting(u"Program Path", path);

  for (size_t i = 0; i < kSettingCount; ++i) {
    ReadSetting(kSettings[i]);
    if (!g_saved) g_loaded |= 1u << i;
  }

  for (int i = 0; i < kOutlineBitmapCount; ++i) {
    g_app.OutlineBitmaps[i] = LoadBitmapW(g_app.Instance, MAKEINTRESOURCEW(kOutlineBitmapIds[i]));
  }

  if (g_shell_hooks.LoadBookmarks) g_shell_hooks.LoadBookmarks();
  if (!g_saved) g_loaded |= kLoadedBookmarks;
}

void SaveAndQuit() {
  if (g_saved) return;
  g_saved = true;

  for (HBITMAP& bitmap : g_app.OutlineBitmaps) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
  }
  for (size_t i = 0; i < kSettingCount; ++i) {
    if (g_loaded & (1u << i)) WriteSetting(kSettings[i]);
  }

  if (g_app.View) {
    ArticleDestroy(g_app.View);
    g_app.View = nullptr;
  }
  if ((g_loaded & kLoadedBookmarks) && g_shell_hooks.SaveBookmarks) g_shell_hooks.SaveBookmarks();
  if (g_shell_hooks.FreeBookmarks) g_shell_hooks.FreeBookmarks();
  PostQuitMessage(0);
}
