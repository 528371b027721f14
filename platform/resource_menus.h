// Record types of the program's menu, shell menu-bar, accelerator-table and dialog resources:
// plain data that resources/ writes as constants and that the device layer reads through
// platform/resource_table.h (ResourceEntry::data points at one of these). Not the binary Windows
// formats. Depends only on wintypes.h; bitmaps, icons and strings are in resource_types.h.
//
// Resource-table kinds: a menu is kResourceMenu, an accelerator table kResourceAccelerator, a
// dialog template kResourceDialog, and a shell menu bar kResourceShellMenuBar (our own kind, so
// that RCDATA entries stay plain bytes).
#pragma once

#include <cstddef>

#include "platform/wintypes.h"

// ---- Menus -------------------------------------------------------------------------------------

// Item flags, as AppendMenuW, CheckMenuItem, EnableMenuItem and GetMenuState use them.
#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_UNCHECKED 0x00000000L
#define MF_BYCOMMAND 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_HILITE 0x00000080L
#define MF_OWNERDRAW 0x00000100L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_DEFAULT 0x00001000L

struct MenuResource;

// One item of a menu. A popup item (MF_POPUP) opens `popup`; a separator (MF_SEPARATOR) has no
// text or id. Texts may hold "&" before the mnemonic character and the character 8 (\b) before
// a shortcut text that is drawn right-aligned.
struct MenuItemResource {
  UINT flags;  // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED
  UINT id;     // the command sent with WM_COMMAND; 0 for popups and separators
  const WCHAR* text;
  const MenuResource* popup;  // MF_POPUP only
};

// A menu: for a menu resource, its items are the popups ("&File", "&Go"), each with its own
// list of commands.
struct MenuResource {
  const MenuItemResource* items;
  size_t count;
};

// ---- Shell menu bar ----------------------------------------------------------------------------

enum : unsigned { kResourceShellMenuBar = 0x4D42 };

// One button of a shell menu bar. A button with a popup (popup_index >= 0) opens that popup of
// the bar's menu when tapped; one without sends WM_COMMAND `command` to the bar's owner.
struct ShellMenuBarButton {
  int image;        // image index, or I_IMAGENONE (text only)
  UINT command;     // the button's command id
  BYTE state;       // TBSTATE_*
  BYTE style;       // TBSTYLE_*
  UINT string_id;   // string resource shown as the button's text; 0 for none
  int popup_index;  // position of the popup in the menu resource, or -1 for none
};

// The resource that SHCreateMenuBar reads by its toolbar id.
struct ShellMenuBarResource {
  UINT menu_id;  // menu resource whose popups the buttons open
  const ShellMenuBarButton* buttons;
  size_t count;
};

// ---- Accelerator tables ------------------------------------------------------------------------

#define FVIRTKEY 0x01  // key is a virtual-key code; otherwise a character
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  // FVIRTKEY, FSHIFT, FCONTROL, FALT; the Win32 field's name
  BYTE fVirt;  // NOLINT(readability-identifier-naming)
  WORD key;    // a VK_ code with FVIRTKEY, else a character code
  WORD cmd;    // the command id sent with WM_COMMAND (high word of wParam 1)
};
typedef ACCEL* LPACCEL;

struct AcceleratorTableResource {
  const ACCEL* entries;
  size_t count;
};

// ---- Dialog templates --------------------------------------------------------------------------

// One control of a dialog. Positions and sizes are in dialog units (a quarter of the dialog
// font's average character width across, an eighth of its height down).
struct DialogItemResource {
  const WCHAR* window_class;  // u"BUTTON", u"EDIT", u"STATIC", u"LISTBOX", or a registered class
  const WCHAR* text;          // may be MAKEINTRESOURCEW(id) for a picture resource
  int id;
  DWORD style;
  DWORD ex_style;
  short x, y, cx, cy;
};

// A dialog: its frame, caption and font, and its controls in tab order. With DS_SETFONT clear
// the dialog font is the system's default dialog font.
struct DialogResource {
  DWORD style;
  DWORD ex_style;
  short x, y, cx, cy;
  const WCHAR* caption;
  const WCHAR* font_face;  // NULL or empty: the default face
  WORD font_point_size;    // 0: the default size
  const DialogItemResource* items;
  size_t count;
};

// DialogBoxIndirectParamW takes what LoadResource yields for a dialog: a DialogResource.
typedef DialogResource DLGTEMPLATEW;
typedef const DLGTEMPLATEW* LPCDLGTEMPLATEW;

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
