// The toolbar and menu-bar messages of a bar: adding, finding, changing and removing buttons,
// their tooltips, and the menus behind menu buttons.
#include "platform/bars/bar_model.h"
#include "platform/bars/bar_parts.h"
#include "platform/commctrl.h"
#include "platform/pocketshell.h"

namespace {

// Answers the toolbar and menu-bar messages by reading or editing the button list in the bar's
// record. Some messages name a button by command and go through a lookup that takes the first
// match, or -1 when there is none; others pass its position, which is checked against the list's
// size. Changes to the list or to a button's state end in BarLayout, so rectangles and painting
// follow at once.
int IndexOfCommand(const BarRecord& bar, int command) {
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    if (bar.buttons[i].command == command) return static_cast<int>(i);
  }
  return -1;
}

// TB_ADDBUTTONSW: the records as buttons at the end of the bar.
LRESULT AddButtons(BarRecord* bar, size_t count, const TBBUTTON* records) {
  if (records == nullptr) return FALSE;
  for (size_t i = 0; i < count; ++i) {
    const TBBUTTON& r = records[i];
    BarButton b;
    b.image = r.iBitmap;
    b.command = r.idCommand;
    b.state = r.fsState;
    b.style = r.fsStyle;
    b.data = r.dwData;
    // -1, 0 and integer resource values are not pointers, so such a button keeps an empty text;
    // anything else is read as a wide string.
    if (r.iString != -1 && r.iString != 0 && !IS_INTRESOURCE(r.iString)) {
      b.text = reinterpret_cast<const WCHAR*>(r.iString);
    }
    bar->buttons.push_back(std::move(b));
  }
  BarLayout(bar);
  return TRUE;
}

}  // namespace

bool BarToolbarMessage(BarRecord* bar, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* out) {
  // Looked up for every message, though wparam is a position or a count in some; those cases
  // ignore the result. The pointer goes into the vector, so cases that add or erase buttons must
  // not use it afterwards.
  int index = IndexOfCommand(*bar, static_cast<int>(wparam));
  BarButton* b = index >= 0 ? &bar->buttons[static_cast<size_t>(index)] : nullptr;
  auto set_state = [&](BYTE bit, bool on) {
    if (b == nullptr) return static_cast<LRESULT>(FALSE);
    // Only the given bit changes: enabled (0x04) with hidden (0x08) set gives 0x0C, and clearing
    // hidden gives 0x04 again.
    b->state = static_cast<BYTE>(on ? (b->state | bit) : (b->state & ~bit));
    BarLayout(bar);
    return static_cast<LRESULT>(TRUE);
  };
  switch (message) {
    case TB_ADDBUTTONSW:
      *out = AddButtons(bar, wparam, reinterpret_cast<const TBBUTTON*>(lparam));
      return true;
    case TB_SETTOOLTIPS: {
      bar->tooltips.clear();
      auto* texts = reinterpret_cast<const WCHAR* const*>(lparam);
      for (size_t i = 0; texts != nullptr && i < wparam; ++i) {
        // A null entry is kept as an empty text so that later tooltips keep their positions.
        bar->tooltips.push_back(texts[i] != nullptr ? std::u16string(texts[i]) : u"");
      }
      *out = TRUE;
      return true;
    }
    case TB_BUTTONCOUNT:
      *out = static_cast<LRESULT>(bar->buttons.size());
      return true;
    // Accepted without effect, since BarLayout works out the widths itself.
    case TB_BUTTONSTRUCTSIZE:
    case TB_SETBUTTONSIZE:
    case TB_SETBITMAPSIZE:
      *out = TRUE;
      return true;
    case TB_GETBUTTON: {
      auto* record = reinterpret_cast<TBBUTTON*>(lparam);
      if (wparam >= bar->buttons.size() || record == nullptr) {
        *out = FALSE;
        return true;
      }
      const BarButton& g = bar->buttons[wparam];
      *record = TBBUTTON{g.image, g.command, g.state, g.style, {}, g.data, -1};
      *out = TRUE;
      return true;
    }
    case TB_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lparam);
      *out = FALSE;
      // A hidden button, or one that found no room, still succeeds, with a rectangle of zero
      // width.
      if (wparam < bar->buttons.size() && rect != nullptr) {
        *rect = bar->buttons[wparam].rect;
        *out = TRUE;
      }
      return true;
    }
    case TB_COMMANDTOINDEX:
      *out = index;
      return true;
    case TB_ENABLEBUTTON:
      *out = set_state(TBSTATE_ENABLED, LOWORD(lparam) != 0);
      return true;
    case TB_CHECKBUTTON:
      *out = set_state(TBSTATE_CHECKED, LOWORD(lparam) != 0);
      return true;
    case TB_PRESSBUTTON:
      *out = set_state(TBSTATE_PRESSED, LOWORD(lparam) != 0);
      return true;
    case TB_HIDEBUTTON:
      *out = set_state(TBSTATE_HIDDEN, LOWORD(lparam) != 0);
      return true;
    case TB_ISBUTTONENABLED:
      *out = b != nullptr && (b->state & TBSTATE_ENABLED);
      return true;
    case TB_ISBUTTONCHECKED:
      *out = b != nullptr && (b->state & TBSTATE_CHECKED);
      return true;
    // -1 marks a missing button, as 0 is a possible state.
    case TB_GETSTATE:
      *out = b != nullptr ? b->state : -1;
      return true;
    case TB_SETSTATE:
      *out = FALSE;
      if (b != nullptr) {
        // Replaces the whole state, unlike the single-bit messages above.
        b->state = static_cast<BYTE>(LOWORD(lparam));
        BarLayout(bar);
        *out = TRUE;
      }
      return true;
    case TB_DELETEBUTTON:
      *out = FALSE;
      if (wparam < bar->buttons.size()) {
        // Later buttons move down by one, so positions obtained earlier no longer match.
        bar->buttons.erase(bar->buttons.begin() + static_cast<long>(wparam));
        BarLayout(bar);
        *out = TRUE;
      }
      return true;
    case SHCMBM_GETSUBMENU: {
      // The command comes in lparam here, but in wparam when setting.
      int i = IndexOfCommand(*bar, static_cast<int>(lparam));
      *out = i >= 0 ? reinterpret_cast<LRESULT>(bar->buttons[static_cast<size_t>(i)].popup) : 0;
      return true;
    }
    case SHCMBM_SETSUBMENU: {
      int i = IndexOfCommand(*bar, static_cast<int>(wparam));
      *out = 0;
      if (i >= 0) {
        HMENU old = bar->buttons[static_cast<size_t>(i)].popup;
        // No new layout is needed, as a button's width does not depend on its popup. The former
        // menu is returned, not destroyed.
        bar->buttons[static_cast<size_t>(i)].popup = reinterpret_cast<HMENU>(lparam);
        *out = reinterpret_cast<LRESULT>(old);
      }
      return true;
    }
    case SHCMBM_GETMENU:
      *out = reinterpret_cast<LRESULT>(bar->menu);
      return true;
    default:
      return false;
  }
}
