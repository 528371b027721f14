// Test support for the font dialog: it runs modally over the reader's main window on a
// FontSpec of the test's, with a keyboard script queued for its loop, and the test sees what
// the dialog showed when it opened and after each command.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/font_dialog.h"
#include "tests/shell/reader_window_support.h"

// What the dialog shows at one moment.
struct FontDialogView {
  std::vector<std::u16string> faces, sizes;  // the lists' entries in order
  int face_selection = -1, size_selection = -1;
  std::u16string sample;
  std::vector<int> checked;     // the alphabet choices ticked
  int focus = 0;                // the id of the control with the focus
  HFONT sample_font = nullptr;  // the font the sample edit shows its text in (none: the dialog's)
  LOGFONTW sample_look{};       // that font's description, read at the time
  std::u16string SelectedFace() const;
  std::u16string SelectedSize() const;
};
FontDialogView LookAtFontDialog(HWND dialog);

// A FontSpec with the face, the size and the alphabet's first character.
FontSpec MakeFontSpec(const std::u16string& face, LONG size, LONG base);
// The machine's families as EnumFontFamiliesW reports them.
std::vector<std::u16string> MachineFaces();

// The text with every unit above 127 as '?', for failure messages.
std::string Ascii(const std::u16string& text);

class FontDialogTest : public ReaderWindowTest {
 public:
  // Called before the dialog procedure gets WM_INITDIALOG.
  std::function<void()> before_init;
  // Called before the dialog procedure gets each WM_COMMAND.
  std::function<void(HWND dialog, int id)> before_command;
  // Called after the dialog procedure handled each WM_COMMAND.
  std::function<void(HWND dialog, int id)> after_command;

 protected:
  void SetUp() override;
  // Runs the dialog on `spec` with the script queued; `opened` is what it showed after
  // WM_INITDIALOG. Returns the dialog's result.
  INT_PTR Run(FontSpec* spec, const std::string& script);
  FontDialogView opened;
};
