// Numbers shared by the reader's user-interface resources and the shell that uses them: the
// command ids the menus, toolbar buttons and shortcuts send, and the resource numbers.
// Plain constants; depends on nothing.
#pragma once

// Commands (the low 16 bits of WM_COMMAND's wParam).
constexpr unsigned CmdIndexHidden = 107;  // Choose Article without a menu item or button
constexpr unsigned CmdNextArticle = 109;
constexpr unsigned CmdPreviousArticle = 110;
constexpr unsigned CmdSearch = 116;
constexpr unsigned CmdSearchAgain = 117;
constexpr unsigned CmdChooseArticle = 119;  // also what a second start sends
constexpr unsigned CmdBookmark = 123;
constexpr unsigned CmdCheckForUpdates = 129;
constexpr unsigned CmdFileMenu = 40001;  // the shell menu bar's buttons open their popups
constexpr unsigned CmdGoMenu = 40002;
constexpr unsigned CmdAbout = 40004;
constexpr unsigned CmdExit = 40005;
constexpr unsigned CmdFont = 40006;
constexpr unsigned CmdCopy = 40007;
constexpr unsigned CmdAppendToClipboard = 40009;
// The desktop reader's additions: the context menu's commands and their keys.
constexpr unsigned CmdBack = 40100;
constexpr unsigned CmdForward = 40101;
constexpr unsigned CmdGoToArticle = 40102;
constexpr unsigned CmdLargerText = 40103;
constexpr unsigned CmdSmallerText = 40104;
constexpr unsigned CmdDefaultTextSize = 40105;
constexpr unsigned CmdFullScreen = 40106;
constexpr unsigned CmdNightReading = 40107;
// The desktop reader's search additions.
constexpr unsigned CmdFindAll = 40120;         // Ctrl+Shift+F
constexpr unsigned CmdSearchPrevious = 40121;  // Shift+F3

// Resources.
constexpr unsigned ResAccelerators = 3;
constexpr unsigned ResAppIcon = 101;
constexpr unsigned ResMainMenu = 102;  // menu 102 and the shell menu-bar data RCDATA 102
constexpr unsigned ResAboutDialog = 103;
constexpr unsigned ResAboutBitmap = 113;
constexpr unsigned ResFontDialog = 105;
constexpr unsigned ResToolbarBitmap = 114;
constexpr unsigned ResIndexDialog = 118;
constexpr unsigned ResSearchDialog = 115;
constexpr unsigned ResGoToDialog = 130;
constexpr unsigned ResFindAllDialog = 131;

// The About dialog's link to the home page.
constexpr int IdcHomePageLink = 1025;

// Controls of the search dialog.
constexpr int IdcSearchText = 1013;
constexpr int IdcMatchCase = 1014;

// The Go to Article dialog's label and number.
constexpr int IdcArticleRange = 1029;
constexpr int IdcArticleNumber = 1030;

// Controls of the Find All dialog.
constexpr int IdcFindAllText = 1040;
constexpr int IdcFindAllMatchCase = 1041;
constexpr int IdcFindAllCount = 1042;
constexpr int IdcFindAllList = 1043;
constexpr int IdcFindAllNone = 1044;           // "Not Found!" in the list's place
constexpr unsigned ResOutlineCollapsed = 201;  // 202 expanded and 203 article follow it
constexpr unsigned ResOutlineExpanded = 202;
constexpr unsigned ResOutlineArticle = 203;
constexpr unsigned ResStringGo = 302;
constexpr unsigned ResStringFile = 303;

constexpr int ToolbarButtonCount = 6;
constexpr int ToolbarImageSize = 16;
