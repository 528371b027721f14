// Numbers shared by the reader's user-interface resources and the shell that uses them: the
// command ids the menus, toolbar buttons and shortcuts send, and the resource numbers.
// Plain constants; depends on nothing.
#pragma once

// Commands (the low 16 bits of WM_COMMAND's wParam).
constexpr unsigned kCmdIndexHidden = 107;  // Choose Article without a menu item or button
constexpr unsigned kCmdNextArticle = 109;
constexpr unsigned kCmdPreviousArticle = 110;
constexpr unsigned kCmdSearch = 116;
constexpr unsigned kCmdSearchAgain = 117;
constexpr unsigned kCmdChooseArticle = 119;  // also what a second start sends
constexpr unsigned kCmdBookmark = 123;
constexpr unsigned kCmdCheckForUpdates = 129;
constexpr unsigned kCmdFileMenu = 40001;  // the shell menu bar's buttons open their popups
constexpr unsigned kCmdGoMenu = 40002;
constexpr unsigned kCmdAbout = 40004;
constexpr unsigned kCmdExit = 40005;
constexpr unsigned kCmdFont = 40006;
constexpr unsigned kCmdCopy = 40007;
constexpr unsigned kCmdAppendToClipboard = 40009;
// The desktop reader's additions: the context menu's commands and their keys.
constexpr unsigned kCmdBack = 40100;
constexpr unsigned kCmdForward = 40101;
constexpr unsigned kCmdGoToArticle = 40102;
constexpr unsigned kCmdLargerText = 40103;
constexpr unsigned kCmdSmallerText = 40104;
constexpr unsigned kCmdDefaultTextSize = 40105;
constexpr unsigned kCmdFullScreen = 40106;
constexpr unsigned kCmdNightReading = 40107;
// The desktop reader's search additions.
constexpr unsigned kCmdFindAll = 40120;         // Ctrl+Shift+F
constexpr unsigned kCmdSearchPrevious = 40121;  // Shift+F3

// Resources.
constexpr unsigned kResAccelerators = 3;
constexpr unsigned kResAppIcon = 101;
constexpr unsigned kResMainMenu = 102;  // menu 102 and the shell menu-bar data RCDATA 102
constexpr unsigned kResAboutDialog = 103;
constexpr unsigned kResAboutBitmap = 113;
constexpr unsigned kResFontDialog = 105;
constexpr unsigned kResToolbarBitmap = 114;
constexpr unsigned kResIndexDialog = 118;
constexpr unsigned kResSearchDialog = 115;
constexpr unsigned kResGoToDialog = 130;
constexpr unsigned kResFindAllDialog = 131;

// The About dialog's link to the home page.
constexpr int kIdcHomePageLink = 1025;

// Controls of the search dialog.
constexpr int kIdcSearchText = 1013;
constexpr int kIdcMatchCase = 1014;

// The Go to Article dialog's label and number.
constexpr int kIdcArticleRange = 1029;
constexpr int kIdcArticleNumber = 1030;

// Controls of the Find All dialog.
constexpr int kIdcFindAllText = 1040;
constexpr int kIdcFindAllMatchCase = 1041;
constexpr int kIdcFindAllCount = 1042;
constexpr int kIdcFindAllList = 1043;
constexpr int kIdcFindAllNone = 1044;           // "Not Found!" in the list's place
constexpr unsigned kResOutlineCollapsed = 201;  // 202 expanded and 203 article follow it
constexpr unsigned kResOutlineExpanded = 202;
constexpr unsigned kResOutlineArticle = 203;
constexpr unsigned kResStringGo = 302;
constexpr unsigned kResStringFile = 303;

constexpr int kToolbarButtonCount = 6;
constexpr int kToolbarImageSize = 16;
