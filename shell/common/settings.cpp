// LoadSettings and SaveAndQuit. Each setting that LoadSettings has read completely is marked;
// SaveAndQuit writes only marked settings, so an out-of-memory stop in the middle of loading
// (AllocateOrQuit runs SaveAndQuit from inside a read) never overwrites a stored value with a
// default that was never read.
#include "shell/common/settings.h"

#include <cstring>
#include <string>

#include "shell/common/allocate.h"
#include "shell/common/app_state.h"
#include "shell/common/registry_settings.h"
#include "shell/common/shell_hooks.h"
#include "view/article_view.h"

namespace {

enum : unsigned {
  LoadedFontName = 1u << 0,
  LoadedSearchString = 1u << 1,
  LoadedFontSize = 1u << 2,
  LoadedFontAsciiBase = 1u << 3,
  LoadedLastPosition = 1u << 4,
  LoadedFlags = 1u << 5,
  LoadedLesson = 1u << 6,
  LoadedBookmarks = 1u << 7,
};

unsigned Loaded;
bool Saved;

constexpr DWORD ModulePathUnits = 260;
constexpr size_t FontNameMaxUnits = FontNameUnits - 1;

}  // namespace

void ClearSettingsState() {
  Loaded = 0;
  Saved = false;
}

bool SettingsSaved() {
  return Saved;
}

void LoadSettings() {
  WCHAR path[ModulePathUnits] = {};
  DWORD units = GetModuleFileNameW(App.Instance, path, ModulePathUnits);
  path[units < ModulePathUnits ? units : ModulePathUnits - 1] = 0;
  if (path[0] != 0) WriteTextSetting(u"Program Path", path);

  if (WCHAR* name = ReadTextSetting(u"FontName")) {
    if (name[0] != 0) {
      size_t n = std::char_traits<WCHAR>::length(name);
      if (n > FontNameMaxUnits) n = FontNameMaxUnits;
      std::memcpy(App.FontSpec.FontName, name, n * sizeof(WCHAR));
      App.FontSpec.FontName[n] = 0;
    }
    FreeBlock(name);
  }
  if (!Saved) Loaded |= LoadedFontName;

  ReadByteTextSetting(u"SearchString", App.SearchString, SearchStringBytes);
  if (!Saved) Loaded |= LoadedSearchString;

  App.FontSpec.FontSize = ReadNumberSetting(u"FontSize", 0);
  if (!Saved) Loaded |= LoadedFontSize;
  App.FontSpec.FontAsciiBase = ReadNumberSetting(u"FontAsciiBase", 97);
  if (!Saved) Loaded |= LoadedFontAsciiBase;
  App.LastPosition = static_cast<WORD>(ReadNumberSetting(u"LastPosition", 0));
  if (!Saved) Loaded |= LoadedLastPosition;
  App.Flags = static_cast<DWORD>(ReadNumberSetting(u"Flags", static_cast<LONG>(DefaultFlags)));
  if (!Saved) Loaded |= LoadedFlags;
  App.Lesson = static_cast<WORD>(ReadNumberSetting(u"Lesson", 0));
  if (!Saved) Loaded |= LoadedLesson;

  for (int i = 0; i < 3; ++i) {
    App.OutlineBitmaps[i] = LoadBitmapW(App.Instance, MAKEINTRESOURCEW(201 + i));
  }

  if (g_shell_hooks.LoadBookmarks) g_shell_hooks.LoadBookmarks();
  if (!Saved) Loaded |= LoadedBookmarks;
}

void SaveAndQuit() {
  if (Saved) return;
  Saved = true;

  for (HBITMAP& bitmap : App.OutlineBitmaps) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
  }
  if ((Loaded & LoadedSearchString) && App.SearchString[0] != 0) {
    WriteByteTextSetting(u"SearchString", App.SearchString);
  }
  if ((Loaded & LoadedFontName) && App.FontSpec.FontName[0] != 0) {
    WriteTextSetting(u"FontName", App.FontSpec.FontName);
  }
  if ((Loaded & LoadedFontSize) && App.FontSpec.FontSize != 0) {
    WriteNumberSetting(u"FontSize", static_cast<DWORD>(App.FontSpec.FontSize));
  }
  if ((Loaded & LoadedFontAsciiBase) && App.FontSpec.FontAsciiBase != 0) {
    WriteNumberSetting(u"FontAsciiBase", static_cast<DWORD>(App.FontSpec.FontAsciiBase));
  }
  if ((Loaded & LoadedLastPosition) && App.View) {
    WriteNumberSetting(u"LastPosition", App.View->TopLine);
  }
  if (Loaded & LoadedFlags) WriteNumberSetting(u"Flags", App.Flags);
  if ((Loaded & LoadedLesson) && App.Lesson != 0) WriteNumberSetting(u"Lesson", App.Lesson);

  if (App.View) {
    ArticleDestroy(App.View);
    App.View = nullptr;
  }
  if ((Loaded & LoadedBookmarks) && g_shell_hooks.SaveBookmarks) g_shell_hooks.SaveBookmarks();
  if (g_shell_hooks.FreeBookmarks) g_shell_hooks.FreeBookmarks();
  PostQuitMessage(0);
}
