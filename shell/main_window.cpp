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
constexpr DWORD kFullScreenHide = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

void Activate(HWND window, WPARAM w_param) {
  if (LOWORD(w_param) == WA_INACTIVE) return;
  SHFullScreen(window, FullScreen ? kFullScreenHide : SHFS_HIDESIPBUTTON);
}

void SettingChange(HWND window, WPARAM w_param, LPARAM l_param) {
  SHACTIVATEINFO info{};
  info.cbSize = sizeof info;
  SHHandleWMSettingChange(window, w_param, l_param, &info);
}

// A position change that carries flag bits above the low word together with SWP_NOACTIVATE
// ends the program as Exit does.
void WindowPosChanged(HWND window, LPARAM l_param) {
  const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(l_param);
  if (position && (position->flags & 0xFFFF0000u) && (position->flags & SWP_NOACTIVATE)) {
    DestroyWindow(window);
  }
}

void Destroy(HWND window) {
  ReleaseViewDc(window);
  if (g_app.MenuBar) DestroyWindow(g_app.MenuBar);
  g_app.MenuBar = nullptr;
  SaveAndQuit();
  g_app.MainWindow = nullptr;
}

// The shell goes to the article a dialog returns unless that is none or the current one.
void GoToChosen(HWND window, unsigned chosen) {
  if (chosen != 0 && chosen != g_app.Lesson)
    GoToArticle(window, static_cast<ArticleNumber>(chosen));
}

void ChooseArticle(HWND window) {
  NotedJump([window] {
    GoToChosen(window, RunIndexDialog(g_app.Instance, window, g_app.Lesson, &g_app.FontSpec));
  });
}

void ChooseArticleByNumber(HWND window) {
  NotedJump([window] { GoToChosen(window, RunGoToDialog(g_app.Instance, window, g_app.Lesson)); });
}

// Ctrl with the wheel steps the text size, a notch a step; the wheel alone scrolls as before.
bool TextSizeWheel(HWND window, WPARAM w_param) {
  if (!(LOWORD(w_param) & MK_CONTROL)) return false;
  StepTextSize(window, GET_WHEEL_DELTA_WPARAM(w_param) / WHEEL_DELTA);
  return true;
}

// Choose Font edits the FontSpec in place; after OK the article is laid out again in the new
// font, its highlight cleared and the character at the top kept on the top row.
void ChooseFont(HWND window) {
  if (RunFontDialog(g_app.Instance, window, &g_app.FontSpec) != kFontDialogOk) return;
  if (g_app.View == nullptr) return;
  ArticleSetFont(g_app.View, &g_app.FontSpec);
  UpdateScrollBar(window);
}

}  // namespace

int RunCommand(HWND window, unsigned command) {
  switch (command) {
    case kCmdNextArticle:
      StepArticle(window, +1);
      return kCommandHandled;
    case kCmdPreviousArticle:
      StepArticle(window, -1);
      return kCommandHandled;
    case kCmdChooseArticle:
    case kCmdIndexHidden:
      ChooseArticle(window);
      return kCommandHandled;
    case kCmdSearch:
      NotedJump([] { RunSearchDialog(g_app.Instance, g_app.MainWindow); });
      return kCommandHandled;
    case kCmdSearchAgain:
      NotedJump([] { SearchNext(g_app.MainWindow); });
      return kCommandHandled;
    case kCmdSearchPrevious:
      NotedJump([] { SearchPrevious(g_app.MainWindow); });
      return kCommandHandled;
    case kCmdFindAll:
      NotedJump([] { RunFindAllDialog(g_app.Instance, g_app.MainWindow); });
      return kCommandHandled;
    case kCmdBookmark:
      ToggleBookmark(IsBookmarked());
      SetBookmarkCheck();
      return kCommandHandled;
    case kCmdFont:
      ChooseFont(window);
      return kCommandHandled;
    case kCmdExit:
      DestroyWindow(window);
      return kCommandHandled;
    case kCmdCheckForUpdates:
      CheckForUpdates(g_app.MainWindow);
      return kCommandHandled;
    case kCmdAbout:
      RunAboutDialog(g_app.Instance, window);
      return kCommandHandled;
    case kCmdCopy:
      CopyArticleText(g_app.View, FALSE);
      return kCommandHandled;
    case kCmdAppendToClipboard:
      CopyArticleText(g_app.View, TRUE);
      return kCommandHandled;
    case kCmdBack:
      GoBack(window);
      return kCommandHandled;
    case kCmdForward:
      GoForward(window);
      return kCommandHandled;
    case kCmdGoToArticle:
      ChooseArticleByNumber(window);
      return kCommandHandled;
    case kCmdLargerText:
      StepTextSize(window, +1);
      return kCommandHandled;
    case kCmdSmallerText:
      StepTextSize(window, -1);
      return kCommandHandled;
    case kCmdDefaultTextSize:
      DefaultTextSize(window);
      return kCommandHandled;
    case kCmdFullScreen:
      // The view is laid out for the new screen, and back again for the window's: a size that
      // has not been scrolled in comes back to the reading place it came from.
      DesktopSetFullScreen(!DesktopIsFullScreen());
      return kCommandHandled;
    case kCmdNightReading:
      ToggleNightReading();
      return kCommandHandled;
    default:
      return kCommandUnknown;
  }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_CREATE:
      g_app.MainWindow = window;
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
      ResizeView(window, LOWORD(l_param), HIWORD(l_param));
      return 0;
    case WM_ACTIVATE:
      if (IgnoreActivate) return DefWindowProcW(window, message, w_param, l_param);
      Activate(window, w_param);
      return 0;
    case WM_PAINT:
      PaintView(reinterpret_cast<HDC>(w_param), window, kRedrawAll);
      return 0;
    case WM_SETTINGCHANGE:
      SettingChange(window, w_param, l_param);
      return 0;
    case WM_WINDOWPOSCHANGED:
      WindowPosChanged(window, l_param);
      return 0;
    case WM_HELP:
      RunAboutDialog(g_app.Instance, window);
      return 0;
    case WM_KEYDOWN:
      if (w_param == VK_APPS) {
        ShowContextMenuForKey(window);
        return 0;
      }
      // Keys the reader does not use get no default handling either.
      return ArticleKeyDown(window, w_param) ? 0 : 1;
    case WM_CONTEXTMENU:
      ShowContextMenu(window, static_cast<SHORT>(LOWORD(l_param)),
                      static_cast<SHORT>(HIWORD(l_param)));
      return 0;
    case WM_MOUSEWHEEL:
      if (TextSizeWheel(window, w_param)) return 0;
      break;
    case WM_COMMAND:
      if (RunCommand(window, LOWORD(w_param)) == kCommandHandled) return 0;
      break;
    case WM_VSCROLL:
      ArticleScrollBar(window, w_param, l_param);
      return 1;
    case WM_LBUTTONDOWN:
      TapPage(window, LOWORD(l_param), HIWORD(l_param));
      return 0;
    case WM_HIBERNATE:
      // The platform asks for its memory back: end as on Exit, settings saved.
      DestroyWindow(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w_param, l_param);
}
