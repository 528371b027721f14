// Choose Font driven with the keyboard: the preview when a size, a face or an alphabet is
// picked, Home, End, the arrows and a typed letter in the face list, Tab through the controls,
// and what Return (OK) and Escape (Cancel) do to the reader's article through command 40006.
#include <algorithm>

#include "platform/gdi_trace.h"
#include "resources/ui_font_dialog.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/main_window.h"
#include "tests/dialogs/font_dialog_test_support.h"
#include "view/article_view.h"

namespace {

// Each size picked shows the sample in that size and the selected face at once; the sample
// font goes with the dialog.
TEST_F(FontDialogTest, PickingASizeRedrawsTheSampleAtOnce) {
  std::vector<std::u16string> sizes;
  after_command = [&sizes](HWND dialog, int id) {
    FontDialogView v = LookAtFontDialog(dialog);
    if (id != kFontSizeList || v.size_selection < 0) return;
    ASSERT_NE(v.sample_font, nullptr);
    EXPECT_EQ(v.sample_font, g_font_dialog.SampleFont);
    EXPECT_EQ(std::u16string(v.sample_look.lfFaceName), u"DejaVu Serif");
    EXPECT_EQ(std::to_string(v.sample_look.lfHeight), Ascii(v.SelectedSize()));
    if (sizes.empty() || sizes.back() != v.SelectedSize()) sizes.push_back(v.SelectedSize());
  };
  FontSpec spec = MakeFontSpec(u"DejaVu Serif", 0, 97);
  EXPECT_EQ(Run(&spec, "key Tab\nkey Down\nkey Down\nkey End\nkey Escape\n"), kFontDialogCancel);
  EXPECT_EQ(sizes, (std::vector<std::u16string>{u"10", u"11", u"72"}));
  EXPECT_EQ(g_font_dialog.SampleFont, nullptr);
  EXPECT_EQ(spec.FontSize, 0) << "Cancel";
}

// Tab runs faces, sizes, sample, the ticked alphabet choice, faces again; the arrows move
// among the choices, each showing its alphabet in the sample at once; OK stores the one ticked.
TEST_F(FontDialogTest, TheAlphabetChoicesFromTheKeyboard) {
  struct Case {
    const char* keys;
    LONG stored;
    char16_t first;
  } cases[] = {
      {"key Down\n", 224, u'\u00E0'},
      {"key Down\nkey Down\n", 1488, u'\u05D0'},
      {"key Up\n", 1488, u'\u05D0'},  // the group wraps
      {"key Down\nkey Up\n", 97, u'a'},
  };
  for (const Case& c : cases) {
    FontDialogView last;
    after_command = [&last](HWND dialog, int id) {
      if (id >= kFontAlphabetLatin && id <= kFontAlphabetHebrew) last = LookAtFontDialog(dialog);
    };
    FontSpec spec = MakeFontSpec(u"DejaVu Sans", 16, 97);
    std::string script = std::string("key Tab\nkey Tab\nkey Tab\n") + c.keys + "key Return\n";
    EXPECT_EQ(Run(&spec, script), kFontDialogOk) << c.keys;
    EXPECT_EQ(spec.FontAsciiBase, c.stored) << c.keys;
    ASSERT_FALSE(last.sample.empty()) << c.keys;
    EXPECT_EQ(last.sample[0], c.first) << c.keys;
    EXPECT_EQ(last.checked.size(), 1u) << c.keys;
    ASSERT_NE(last.sample_font, nullptr) << c.keys << ": previewed";
    EXPECT_EQ(last.sample_look.lfHeight, 16) << "the stored size stays selected";
  }
}

TEST_F(FontDialogTest, TabVisitsTheControlsInOrder) {
  std::vector<int> order;
  before_command = [&order](HWND, int id) {
    if (id == IDCANCEL) order.push_back(GetDlgCtrlID(GetFocus()));
  };
  std::string tabs;
  for (int i = 0; i < 4; ++i) {
    tabs += "key Tab\n";
    FontSpec spec = MakeFontSpec(u"DejaVu Sans", 16, 224);
    Run(&spec, tabs + "key Escape\n");
  }
  // Into the alphabets at the one ticked (224's).
  EXPECT_EQ(order,
            (std::vector<int>{kFontSizeList, kFontSample, kFontAlphabetAccented, kFontFaceList}));
}

// Home, End, the arrows and a typed letter move the face selection; OK stores the face.
TEST_F(FontDialogTest, TheFaceListFromTheKeyboard) {
  FontSpec probe = MakeFontSpec(u"", 0, 97);
  Run(&probe, "key Escape\n");
  const std::vector<std::u16string> faces = opened.faces;
  ASSERT_GE(faces.size(), 3u);
  auto starts_with_d = [](const std::u16string& f) { return f[0] == u'D' || f[0] == u'd'; };
  auto typed = std::find_if(faces.begin() + 1, faces.end(), starts_with_d);
  struct Case {
    const char* keys;
    std::u16string stored;
  } cases[] = {
      {"key End\n", faces.back()},
      {"key End\nkey Home\n", faces.front()},
      {"key End\nkey Up\n", faces[faces.size() - 2]},
      {"key Home\nkey Down\nkey Down\n", faces[2]},
      {"key Home\ntype d\n", typed != faces.end() ? *typed : faces.front()},
  };
  for (const Case& c : cases) {
    FontSpec spec = MakeFontSpec(u"Nowhere Grotesk", 12, 97);
    EXPECT_EQ(Run(&spec, std::string(c.keys) + "key Return\n"), kFontDialogOk) << c.keys;
    EXPECT_EQ(std::u16string(spec.FontName), c.stored) << c.keys;
    EXPECT_EQ(spec.FontSize, 12) << c.keys;
  }
}

// The reader's Font command: Cancel after new selections changes nothing and lays nothing out
// again; OK, even without a change, lays the article out again (the highlight goes) and keeps
// the reading place.
class FontCommandTest : public FontDialogTest {
 protected:
  void Open(const std::string& script) {
    ShowArticle(60, 20);
    g_app.View->HighlightStart = 3;
    g_app.View->HighlightEnd = 5;
    g_app.FontSpec = MakeFontSpec(u"DejaVu Sans", 12, 97);
    g_app.View->Font = g_app.FontSpec;
    std::string error;
    ASSERT_TRUE(DeviceQueueScript(script, &error)) << error;
    EXPECT_EQ(RunCommand(window, kCmdFont), 0);
  }
};

TEST_F(FontCommandTest, CancelAfterNewSelectionsChangesNothing) {
  Open("key End\nkey Tab\nkey Down\nkey Down\nkey Escape\n");
  EXPECT_EQ(std::u16string(g_app.FontSpec.FontName), u"DejaVu Sans");
  EXPECT_EQ(g_app.FontSpec.FontSize, 12);
  EXPECT_EQ(g_app.View->Font.FontSize, 12);
  EXPECT_EQ(g_app.View->HighlightEnd, 5) << "not laid out again";
}

TEST_F(FontCommandTest, OkWithoutAChangeLaysTheArticleOutAgain) {
  Open("key Return\n");
  EXPECT_EQ(std::u16string(g_app.FontSpec.FontName), u"DejaVu Sans");
  EXPECT_EQ(g_app.FontSpec.FontSize, 12);
  EXPECT_EQ(g_app.View->HighlightStart, 0);
  EXPECT_EQ(g_app.View->HighlightEnd, 0);
  EXPECT_EQ(g_app.View->TopLine, 20);
}

TEST_F(FontCommandTest, OkWithANewFaceAndSizeGivesTheArticleThatFont) {
  Open("key Home\nkey Tab\nkey End\nkey Return\n");
  EXPECT_EQ(g_app.FontSpec.FontSize, 72);
  EXPECT_EQ(g_app.View->Font.FontSize, 72);
  EXPECT_EQ(std::u16string(g_app.View->Font.FontName), std::u16string(g_app.FontSpec.FontName));
  EXPECT_EQ(g_app.View->LineTable[0].Height, 72) << "a row of the 72-pixel cell";
  EXPECT_EQ(g_app.View->TopLine, std::min<WORD>(20, g_app.View->LastTopLine))
      << "the top row keeps its character, or the last full screen";
  EXPECT_EQ(g_app.View->HighlightEnd, 0);
}

}  // namespace

namespace {

// The Hebrew sample previewed in a face with those letters draws them; in a face without them
// they come from a face that has them, with no missing-glyph box. Drawn here with the sample's
// own font and text.
TEST_F(FontDialogTest, TheHebrewSampleInAFaceWithAndWithoutItsLetters) {
  struct Case {
    const char16_t* face;
    int missing;
  } cases[] = {{u"DejaVu Sans", 0}, {u"DejaVu Serif", 0}};
  for (const Case& c : cases) {
    int missing = -1;
    after_command = [&missing](HWND dialog, int id) {
      FontDialogView v = LookAtFontDialog(dialog);
      if (id != kFontSizeList || v.sample_font == nullptr) return;
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, v.sample_font);
      GdiTraceStart(dc);
      RECT box{0, 0, 400, 100};
      DrawTextW(dc, v.sample.c_str(), static_cast<int>(v.sample.size()), &box, DT_SINGLELINE);
      missing = 0;
      for (const GdiTraceRecord& r : GdiTrace(dc)) missing += r.missing_glyphs;
      GdiTraceStop(dc);
      SelectObject(dc, old);
      DeleteDC(dc);
    };
    FontSpec spec = MakeFontSpec(c.face, 20, 1488);
    EXPECT_EQ(Run(&spec, "key Tab\nkey Escape\n"), kFontDialogCancel);
    EXPECT_EQ(missing, c.missing) << Ascii(c.face);
  }
}

}  // namespace
