// The font dialog, "Choose Font": the installed font families on the left, the sizes on the
// right under three sample-alphabet choices, and a sample of 26 letters below that shows the
// selected face and size (from the opening on, and anew when a list or a choice is touched).
// With no face stored the face the reader draws with is selected. OK writes the selected face
// and size (and the alphabet chosen) into the caller's FontSpec; Cancel leaves it alone.
// Depends on the device layer, FontSpec and the shell's FrameDialog.
#pragma once

#include "platform/win32.h"
#include "view/font_spec.h"

// What the dialog ends with.
enum FontDialogResult : INT_PTR {
  kFontDialogOk = IDOK,          // the FontSpec holds the choice
  kFontDialogCancel = IDCANCEL,  // nothing changed (but a FontAsciiBase of 0)
  kFontDialogNotMade = -1,       // the template is missing or the dialog could not be made
};

// The sizes the dialog lists, in this order (52, not 48), ended by 0; the list box keeps it
// unsorted. The text-size keys step through them too.
constexpr LONG kFontDialogSizes[] = {10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 52, 72, 0};

// One enumerated family. Nodes come from zero-filled blocks of kFaceBlockNodes (1800 bytes on
// the handheld); the first node of each block carries the block-start mark, which is how the
// list is freed block by block.
struct FaceNode {
  FaceNode* Next;
  WCHAR FaceName[kFontNameUnits];
  BOOL BlockStart;
};
constexpr int kFaceBlockNodes = 25;

// ReadFontChoice's modes: bit 0 set applies the choice to the FontSpec, clear previews it.
enum FontChoiceMode : unsigned {
  kFontChoicePreview = 0,      // from the alphabet choices
  kFontChoiceApply = 1,        // from OK
  kFontChoiceListPreview = 2,  // from the two lists
};

// The one open font dialog's state.
struct FontDialogState {
  FaceNode* FirstFace;  // the face list, in the order the enumeration reported the families
  FaceNode** LastLink;  // the link field the next node is stored in
  FaceNode* NextFree;   // the next unused node of the current block
  int NodesLeft;        // unused nodes of the current block
  FontSpec* Spec;       // the caller's, edited in place
  LOGFONTW Working;     // only lfHeight and lfFaceName are ever set
  HFONT SampleFont;     // the preview's font, given to the sample; none before the first preview
  WCHAR SampleText[27];
  BOOL Opening;  // during InitFontDialog: the focus it gives the face list previews nothing
  // The face an empty FontName draws with, as the device names it: selected for an empty
  // stored face, and not stored by OK, so that OK without a change changes nothing.
  WCHAR DefaultFace[kFontNameUnits];
};

extern FontDialogState g_font_dialog;

// Runs the dialog from template 105 with `owner` as its owner on `spec`: kFontDialogOk,
// kFontDialogCancel, or kFontDialogNotMade.
INT_PTR RunFontDialog(HINSTANCE instance, HWND owner, FontSpec* spec);
INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param);
// WM_INITDIALOG: frames the dialog, fills the lists from the machine's families and the size
// list, selects what `spec` holds and gives the focus to the face list.
void InitFontDialog(HWND dialog, FontSpec* spec);
// Reads the two lists into g_font_dialog.Working; previews it on the sample or applies it to the
// FontSpec by the mode's bit 0.
void ReadFontChoice(HWND dialog, unsigned mode);
// The sample becomes the 26 characters base, base + 1, ..., base + 25.
void SetSampleText(HWND dialog, LONG base);
// Moves the controls for a client area of width x height (WM_SIZE).
void LayOutFontDialog(HWND dialog, int width, int height);

// Where LayOutFontDialog puts one control.
struct FontControlPlace {
  int Id;
  int X, Y, Width, Height;
};
constexpr int kFontControlCount = 6;
// The layout for a client area of width x height: faces, sizes, sample, then the three
// alphabet choices. `leastListHeight` is the height of three rows of a list with its border:
// where the table would make the size list lower than that (a small screen), both lists take
// that height at the top, the choices one row under them and the sample the rest.
void FontDialogLayout(int width, int height, FontControlPlace places[kFontControlCount],
                      int least_list_height = 0);

// The face list (font_face_list.cpp).
// EnumFontFamiliesW's callback: appends the family's face name and yields 1, or 0 (the
// enumeration stops with the faces gathered so far) when a block cannot be allocated.
int CALLBACK AddFaceName(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD font_type,
                         LPARAM param);
// Forgets the list without freeing it (the dialog opens).
void ResetFaceList();
// Frees every block of the list, then forgets it (the dialog ends).
void FreeFaceList();
