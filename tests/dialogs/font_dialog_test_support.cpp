// See font_dialog_test_support.h.
#include "tests/dialogs/font_dialog_test_support.h"

#include "resources/ui_font_dialog.h"

namespace {

// Runs the font dialog's own procedure inside a wrapper and turns what its controls hold into
// plain values that tests can compare. Run points two file-level variables at the current test and
// its view, then enters the modal loop. WatchedProc reads them to call the test's hooks around
// FontDialogProc and to store a snapshot once WM_INITDIALOG is handled. They are set only while
// the loop runs, so one dialog can be watched at a time.
FontDialogTest* g_test = nullptr;
FontDialogView* g_opened = nullptr;

std::vector<std::u16string> Entries(HWND list) {
  std::vector<std::u16string> entries;
  LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, so a five-unit name gets six
    // units here and is cut back to five below.
    std::u16string text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    entries.push_back(text);
  }
  return entries;
}

int CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(font->lfFaceName);
  // A nonzero result keeps the enumeration going.
  return 1;
}

}  // namespace

std::u16string FontDialogView::SelectedFace() const {
  // LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected; that yields an empty string.
  return faceSelection >= 0 ? faces[faceSelection] : u"";
}

std::u16string FontDialogView::SelectedSize() const {
  return sizeSelection >= 0 ? sizes[sizeSelection] : u"";
}

FontDialogView LookAtFontDialog(HWND dialog) {
  FontDialogView v;
  HWND faces = GetDlgItem(dialog, FontFaceList), sizes = GetDlgItem(dialog, FontSizeList);
  v.faces = Entries(faces);
  v.sizes = Entries(sizes);
  v.faceSelection = static_cast<int>(SendMessageW(faces, LB_GETCURSEL, 0, 0));
  v.sizeSelection = static_cast<int>(SendMessageW(sizes, LB_GETCURSEL, 0, 0));
  WCHAR sample[64] = {};
  GetDlgItemTextW(dialog, FontSample, sample, 64);
  v.sample = sample;
  for (int id : {FontAlphabetLatin, FontAlphabetAccented, FontAlphabetHebrew}) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) v.checked.push_back(id);
  }
  v.focus = GetDlgCtrlID(GetFocus());
  v.sampleFont = reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, FontSample, WM_GETFONT, 0, 0));
  // Sharing the dialog's font counts as having none of its own, and sampleLook then stays zeroed.
  if (v.sampleFont == reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0))) {
    v.sampleFont = nullptr;
  }
  if (v.sampleFont != nullptr) GetObjectW(v.sampleFont, sizeof v.sampleLook, &v.sampleLook);
  return v;
}

std::string Ascii(const std::u16string& text) {
  std::string ascii;
  // Works per UTF-16 unit, so a surrogate pair becomes two question marks.
  for (char16_t unit : text) ascii += unit < 128 ? static_cast<char>(unit) : '?';
  return ascii;
}

FontSpec MakeFontSpec(const std::u16string& face, LONG size, LONG base) {
  FontSpec spec{};
  // Copies at most FontNameUnits - 1 units and the terminator; a longer face name is cut.
  lstrcpynW(spec.FontName, face.c_str(), FontNameUnits);
  spec.FontSize = size;
  spec.FontAsciiBase = base;
  return spec;
}

std::vector<std::u16string> MachineFaces() {
  std::vector<std::u16string> faces;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesW(dc, nullptr, CollectFace, reinterpret_cast<LPARAM>(&faces));
  ReleaseDC(nullptr, dc);
  return faces;
}

void FontDialogTest::SetUp() {
  ReaderWindowTest::SetUp();
  ASSERT_TRUE(StartReaderWindow());
}

namespace {

INT_PTR CALLBACK WatchedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  FontDialogTest* test = g_test;
  if (message == WM_INITDIALOG && test->beforeInit) test->beforeInit();
  if (message == WM_COMMAND && test->beforeCommand) test->beforeCommand(dialog, LOWORD(wParam));
  INT_PTR result = FontDialogProc(dialog, message, wParam, lParam);
  // Taken before the dialog manager can set its default focus, which it does after a TRUE result.
  if (message == WM_INITDIALOG) *g_opened = LookAtFontDialog(dialog);
  if (message == WM_COMMAND && test->afterCommand) test->afterCommand(dialog, LOWORD(wParam));
  return result;
}

}  // namespace

INT_PTR FontDialogTest::Run(FontSpec* spec, const std::string& script) {
  std::string error;
  // Queued first because the modal call below returns only when the dialog ends. EXPECT is used
  // since ASSERT cannot return from a non-void function.
  EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
  g_test = this;
  g_opened = &opened;
  INT_PTR result = DialogBoxIndirectParamW(DeviceInstance(), &FontDialogTemplate, window_,
                                           WatchedProc, reinterpret_cast<LPARAM>(spec));
  g_test = nullptr;
  g_opened = nullptr;
  return result;
}
