// See font_dialog_test_support.h.
#include "tests/dialogs/font_dialog_test_support.h"

#include "resources/ui_font_dialog.h"

namespace {

// The dialog's one init parameter carries the FontSpec, so WatchedProc reaches the running test
// and its view through these two. Run sets them before the dialog starts and clears them when it
// ends, so one dialog runs at a time.
FontDialogTest* g_test = nullptr;
FontDialogView* g_opened = nullptr;

std::vector<std::u16string> Entries(HWND list) {
  std::vector<std::u16string> entries;
  LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence one unit more:
    // "Arial" is read into 6 units and cut back to 5.
    std::u16string text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    entries.push_back(text);
  }
  return entries;
}

int CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(font->lfFaceName);
  // A nonzero result keeps the enumeration going; 0 would end it after this face.
  return 1;
}

}  // namespace

std::u16string FontDialogView::SelectedFace() const {
  // LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected; that becomes empty text
  // here.
  return face_selection >= 0 ? faces[face_selection] : u"";
}

std::u16string FontDialogView::SelectedSize() const {
  return size_selection >= 0 ? sizes[size_selection] : u"";
}

FontDialogView LookAtFontDialog(HWND dialog) {
  FontDialogView v;
  HWND faces = GetDlgItem(dialog, kFontFaceList), sizes = GetDlgItem(dialog, kFontSizeList);
  v.faces = Entries(faces);
  v.sizes = Entries(sizes);
  v.face_selection = static_cast<int>(SendMessageW(faces, LB_GETCURSEL, 0, 0));
  v.size_selection = static_cast<int>(SendMessageW(sizes, LB_GETCURSEL, 0, 0));
  WCHAR sample[64] = {};
  GetDlgItemTextW(dialog, kFontSample, sample, 64);
  v.sample = sample;
  for (int id : {kFontAlphabetLatin, kFontAlphabetAccented, kFontAlphabetHebrew}) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) v.checked.push_back(id);
  }
  v.focus = GetDlgCtrlID(GetFocus());
  v.sample_font =
      reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, kFontSample, WM_GETFONT, 0, 0));
  // A sample that reports the dialog's own font has none of its own, so the view holds null and
  // sample_look stays zeroed.
  if (v.sample_font == reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0))) {
    v.sample_font = nullptr;
  }
  // The description is copied now, so a test can still compare it after the font has been deleted.
  if (v.sample_font != nullptr) GetObjectW(v.sample_font, sizeof v.sample_look, &v.sample_look);
  return v;
}

std::string Ascii(const std::u16string& text) {
  std::string ascii;
  for (char16_t unit : text) ascii += unit < 128 ? static_cast<char>(unit) : '?';
  return ascii;
}

FontSpec MakeFontSpec(const std::u16string& face, LONG size, LONG base) {
  FontSpec spec{};
  // Copies at most kFontNameUnits - 1 units and always ends with a null, so a longer face name is
  // cut.
  lstrcpynW(spec.FontName, face.c_str(), kFontNameUnits);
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
  // Run uses this window as the dialog's owner, so it has to exist before any test body starts.
  ASSERT_TRUE(StartReaderWindow());
}

namespace {

INT_PTR CALLBACK WatchedProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param) {
  FontDialogTest* test = g_test;
  // Runs ahead of FontDialogProc, so an allocation failure armed here counts from the procedure's
  // own initialisation, not from the creation of the controls.
  if (message == WM_INITDIALOG && test->before_init) test->before_init();
  if (message == WM_COMMAND && test->before_command) test->before_command(dialog, LOWORD(w_param));
  INT_PTR result = FontDialogProc(dialog, message, w_param, l_param);
  // Taken once the procedure has filled the controls, but before the dialog manager acts on its
  // result.
  if (message == WM_INITDIALOG) *g_opened = LookAtFontDialog(dialog);
  if (message == WM_COMMAND && test->after_command) test->after_command(dialog, LOWORD(w_param));
  return result;
}

}  // namespace

INT_PTR FontDialogTest::Run(FontSpec* spec, const std::string& script) {
  std::string error;
  // Queued first because the modal call below returns only when the dialog has ended.
  EXPECT_TRUE(DeviceQueueScript(script, &error)) << error;
  g_test = this;
  g_opened = &opened;
  INT_PTR result = DialogBoxIndirectParamW(DeviceInstance(), &kFontDialogTemplate, window,
                                           WatchedProc, reinterpret_cast<LPARAM>(spec));
  g_test = nullptr;
  g_opened = nullptr;
  return result;
}
