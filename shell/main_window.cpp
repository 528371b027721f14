// The main window procedure and the command dispatcher. Handlers that need the article view do
// nothing without one (none was created, or the settings store has already released it).
#include "shell/main_window.h"

#include "bookmarks/bookmark_list.h"
#include "clipboard/clipboard_export.h"
#include "dialogs/about_dialog.h"
#include "dialogs/font_dialog.h"
#include "dialogs/goto_dialog.h"
#include "index/index_dialog.h"
#include "resources/ui_ids.h"
#include "search/search.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "shell/common/settings.h"
#include "shell/common/shell_hooks.h"
#include "shell/context_menu.h"
#include "shell/menu_bar.h"
#include "shell/night_reading.h"
#include "shell/paging.h"
#include "shell/place_history.h"
#include "shell/text_size.h"
#include "shell/view_geometry.h"
#include "view/article_view.h"

namespace {

// Full-screen mode hides the task bar, the input-panel button and the start icon; otherwise
// only the input-panel button is hidden.
constexpr DWORD FullScreenHide = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

void Activate(HWND window, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) return;
  SHFullScreen(window, FullScreen ? FullScreenHide : SHFS_HIDESIPBUTTON);
}

void SettingChange(HWND window, WPARAM wParam, LPARAM lParam) {
  SHACTIVATEINFO info{};
  info.cbSize = sizeof info;
  SHHandleWMSettingChange(window, wParam, lParam, &info);
}

// A position change that carries flag bits above the low word together with SWP_NOACTIVATE
// ends the program as Exit does.
void WindowPosChanged(HWND window, LPARAM lParam) {
  const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
  if (position && (position->flags & 0xFFFF0000u) && (position->flags & SWP_NOACTIVATE)) {
    DestroyWindow(window);
  }
}

void Destroy(HWND window) {
  ReleaseViewDc(window);
  if (App.MenuBar) DestroyWindow(App.MenuBar);
  App.MenuBar = nullptr;
  SaveAndQuit();
  App.MainWindow = nullptr;
}

// The index dialog; the shell goes to the article it returns unless that is none or the
// current one.
void ChooseArticle(HWND window) {
  ReadingPlace from = CurrentPlace();
  const ArticleNumber chosen = RunIndexDialog(App.Instance, window, App.Lesson, &App.FontSpec);
  if (chosen != 0 && chosen != App.Lesson) GoToArticle(window, chosen);
  NoteJump(from);
}

void ChooseArticleByNumber(HWND window) {
  ReadingPlace from = CurrentPlace();
  unsigned chosen = RunGoToDialog(App.Instance, window, App.Lesson);
  if (chosen != 0 && chosen != App.Lesson) GoToArticle(window, chosen);
  NoteJump(from);
}

// A search, a hit of Find All or another way to an article may move to another article: a jump,
// which Back undoes.
template <typename Move>
void NotedJump(Move move) {
  ReadingPlace from = CurrentPlace();
  move();
  NoteJump(from);
}

// Ctrl with the wheel steps the text size, a notch a step; the wheel alone scrolls as before.
bool TextSizeWheel(HWND window, WPARAM wParam) {
  if (!(LOWORD(wParam) & MK_CONTROL)) return false;
  int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
    StepTextSize(window, notches > 0 ? +1 : -1);
  }
  return true;
}

// Choose Font edits the FontSpec in place; after OK the article is laid out again in the new
// font, its highlight cleared and the character at the top kept on the top row.
void ChooseFont(HWND window) {
  if (RunFontDialog(App.Instance, window, &App.FontSpec) != FontDialogOk) return;
  if (App.View == nullptr) return;
  ArticleSetFont(App.View, &App.FontSpec);
  UpdateScrollBar(window);
}

}  // namespace

int RunCommand(HWND window, unsigned command) {
  switch (command) {
    case CmdNextArticle:
      StepArticle(window, +1);
      return kCommandHandled;
    case CmdPreviousArticle:
      StepArticle(window, -1);
      return kCommandHandled;
    case CmdChooseArticle:
    case CmdIndexHidden:
      ChooseArticle(window);
      return kCommandHandled;
    case CmdSearch:
      NotedJump([] { RunSearchDialog(App.Instance, App.MainWindow); });
      return kCommandHandled;
    case CmdSearchAgain:
      NotedJump([] { SearchNext(App.MainWindow); });
      return kCommandHandled;
    case CmdSearchPrevious:
      NotedJump([] { SearchPrevious(App.MainWindow); });
      return kCommandHandled;
    case CmdFindAll:
      NotedJump([] { RunFindAllDialog(App.Instance, App.MainWindow); });
      return kCommandHandled;
    case CmdBookmark:
      ToggleBookmark(IsBookmarked());
      SetBookmarkCheck();
      return kCommandHandled;
    case CmdFont:
      ChooseFont(window);
      return kCommandHandled;
    case CmdExit:
      DestroyWindow(window);
      return kCommandHandled;
    case CmdCheckForUpdates:
      CheckForUpdates(App.MainWindow);
      return kCommandHandled;
    case CmdAbout:
      RunAboutDialog(App.Instance, window);
      return kCommandHandled;
    case CmdCopy:
      CopyArticleText(App.View, FALSE);
      return kCommandHandled;
    case CmdAppendToClipboard:
      CopyArticleText(App.View, TRUE);
      return kCommandHandled;
    case CmdBack:
      GoBack(window);
      return kCommandHandled;
    case CmdForward:
      GoForward(window);
      return kCommandHandled;
    case CmdGoToArticle:
      ChooseArticleByNumber(window);
      return kCommandHandled;
    case CmdLargerText:
      StepTextSize(window, +1);
      return kCommandHandled;
    case CmdSmallerText:
      StepTextSize(window, -1);
      return kCommandHandled;
    case CmdDefaultTextSize:
      DefaultTextSize(window);
      return kCommandHandled;
    case CmdFullScreen:
      // The view is laid out for the new screen, and back again for the window's: a size that
      // has not been scrolled in comes back to the reading place it came from.
      DesktopSetFullScreen(!DesktopIsFullScreen());
      return kCommandHandled;
    case CmdNightReading:
      ToggleNightReading();
      return kCommandHandled;
    default:
      return kCommandUnknown;
  }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      App.MainWindow = window;
      PlaceHistoryClear();
      LoadNightReading();
      CreateMenuBar();
      CreateView(window);
      SetBookmarkCheck();
      return 0;
    case WM_DESTROY:
      Destroy(window);
      return 0;
    case WM_SIZE:
      ResizeView(window, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ACTIVATE:
      if (IgnoreActivate) return DefWindowProcW(window, message, wParam, lParam);
      Activate(window, wParam);
      return 0;
    case WM_PAINT:
      PaintView(reinterpret_cast<HDC>(wParam), window, RedrawAll);
      return 0;
    case WM_SETTINGCHANGE:
      SettingChange(window, wParam, lParam);
      return 0;
    case WM_WINDOWPOSCHANGED:
      WindowPosChanged(window, lParam);
      return 0;
    case WM_HELP:
      RunAboutDialog(App.Instance, window);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_APPS) {
        ShowContextMenuForKey(window);
        return 0;
      }
      // Keys the reader does not use get no default handling either.
      return ArticleKeyDown(window, wParam) ? 0 : 1;
    case WM_CONTEXTMENU:
      ShowContextMenu(window, static_cast<SHORT>(LOWORD(lParam)),
                      static_cast<SHORT>(HIWORD(lParam)));
      return 0;
    case WM_MOUSEWHEEL:
      if (TextSizeWheel(window, wParam)) return 0;
      break;
    case WM_COMMAND:
      if (RunCommand(window, LOWORD(wParam)) == kCommandHandled) return 0;
      break;
    case WM_VSCROLL:
      ArticleScrollBar(window, wParam, lParam);
      return 1;
    case WM_LBUTTONDOWN:
      TapPage(window, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_HIBERNATE:
      // The platform asks for its memory back: end as on Exit, settings saved.
      DestroyWindow(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
