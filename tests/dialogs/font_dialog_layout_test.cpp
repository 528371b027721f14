// Choose Font's layout: the table for a client area, and the dialog as it opens full screen on
// the handheld's screen and on the desktop's larger ones, and after the screen changes size.
#include "resources/ui_font_dialog.h"
#include "shell/common/app_state.h"
#include "tests/dialogs/font_dialog_test_support.h"

// Found beside the record's own (global) namespace.
static bool operator==(const FontControlPlace& a, const FontControlPlace& b) {
  return a.Id == b.Id && a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}
[[maybe_unused]] static void PrintTo(const FontControlPlace& p, std::ostream* out) {
  *out << p.Id << " at " << p.X << "," << p.Y << " " << p.Width << "x" << p.Height;
}

namespace {

std::vector<FontControlPlace> Layout(int width, int height, int least_list_height = 0) {
  FontControlPlace places[kFontControlCount];
  FontDialogLayout(width, height, places, least_list_height);
  return std::vector<FontControlPlace>(places, places + kFontControlCount);
}

TEST(FontDialogLayout, TheTableAtTheHandheldsClientArea) {
  EXPECT_EQ(Layout(240, 268), (std::vector<FontControlPlace>{
                                  {kFontFaceList, 7, 7, 143, 162},
                                  {kFontSizeList, 157, 59, 76, 110},
                                  {kFontSample, 7, 169, 226, 85},
                                  {kFontAlphabetLatin, 157, 7, 76, 10},
                                  {kFontAlphabetAccented, 157, 24, 76, 10},
                                  {kFontAlphabetHebrew, 157, 41, 76, 10},
                              }));
  // Two thirds of 466 x 574, truncated: 310 and 382.
  std::vector<FontControlPlace> large = Layout(480, 588);
  EXPECT_EQ(large[0], (FontControlPlace{kFontFaceList, 7, 7, 303, 375}));
  EXPECT_EQ(large[1], (FontControlPlace{kFontSizeList, 317, 59, 156, 323}));
  EXPECT_EQ(large[2], (FontControlPlace{kFontSample, 7, 382, 466, 192}));
}

// Where the table leaves the size list less than three rows, the lists keep three rows at the
// top, the choices go in one row under them and the sample takes the rest.
TEST(FontDialogLayout, ALowClientAreaKeepsThreeRowsInEachList) {
  EXPECT_EQ(Layout(158, 108, 44), (std::vector<FontControlPlace>{
                                      {kFontFaceList, 7, 7, 89, 44},
                                      {kFontSizeList, 103, 7, 48, 44},
                                      {kFontSample, 7, 69, 144, 25},
                                      {kFontAlphabetLatin, 7, 55, 48, 10},
                                      {kFontAlphabetAccented, 55, 55, 48, 10},
                                      {kFontAlphabetHebrew, 103, 55, 48, 10},
                                  }));
  // Where the table gives the size list three rows, it holds.
  EXPECT_EQ(Layout(240, 268, 44), Layout(240, 268));
}

// The height of three rows of the dialog's size list and its border.
int LeastListHeight(HWND dialog) {
  HWND sizes = GetDlgItem(dialog, kFontSizeList);
  RECT frame{}, client{};
  GetWindowRect(sizes, &frame);
  GetClientRect(sizes, &client);
  return 3 * static_cast<int>(SendMessageW(sizes, LB_GETITEMHEIGHT, 0, 0)) +
         (frame.bottom - frame.top) - (client.bottom - client.top);
}

// Where each control of the open dialog is, in its client coordinates.
std::vector<FontControlPlace> Placed(HWND dialog) {
  std::vector<FontControlPlace> placed;
  for (int id : {kFontFaceList, kFontSizeList, kFontSample, kFontAlphabetLatin,
                 kFontAlphabetAccented, kFontAlphabetHebrew}) {
    RECT r{};
    HWND control = GetDlgItem(dialog, id);
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    placed.push_back({id, r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return placed;
}

class FontDialogScreenTest : public FontDialogTest,
                             public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FontDialogScreenTest, TheDialogFillsTheScreenAndFollowsTheTable) {
  auto [width, height] = GetParam();
  ASSERT_TRUE(DeviceResizeScreen(width, height));
  DeviceSettle();
  std::vector<std::vector<FontControlPlace>> placed, expected;
  std::vector<RECT> clients;
  after_command = [&](HWND dialog, int id) {
    // The Tab into the size list shows the dialog as it opened, Escape after the resize.
    if (id != IDCANCEL && (id != kFontSizeList || !placed.empty())) return;
    RECT client{};
    GetClientRect(dialog, &client);
    clients.push_back(client);
    placed.push_back(Placed(dialog));
    expected.push_back(Layout(client.right, client.bottom, LeastListHeight(dialog)));
    for (int id : {kFontFaceList, kFontSizeList}) {
      RECT list{};
      GetWindowRect(GetDlgItem(dialog, id), &list);
      EXPECT_GE(list.bottom - list.top, LeastListHeight(dialog)) << id << ": three rows";
    }
  };
  FontSpec spec = MakeFontSpec(u"DejaVu Sans", 12, 97);
  // Opened, then once more after the screen turned on its side.
  std::string script =
      "key Tab\nresize " + std::to_string(height) + " " + std::to_string(width) + "\nkey Escape\n";
  Run(&spec, script);
  ASSERT_EQ(placed.size(), 2u);
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i], expected[i]) << i;
    EXPECT_GE(clients[i].right, (i == 0 ? width : height) - 2) << i << ": the whole width";
  }
}

// In full-screen mode the dialog reaches to the top of the screen and hides the task bar when
// it is activated; otherwise it sits under the task bar, which stays.
TEST_F(FontDialogTest, FullScreenModeReachesTheTopAndHidesTheTaskBar) {
  for (DWORD full : {0u, 1u}) {
    FullScreen = full;
    TaskBarWindow = full ? DeviceTaskBarWindow() : nullptr;
    ShowWindow(DeviceTaskBarWindow(), SW_SHOW);
    RECT frame{};
    bool task_bar_shown = false;
    before_command = [&](HWND dialog, int id) {
      if (id != IDCANCEL) return;
      GetWindowRect(dialog, &frame);
      task_bar_shown = IsWindowVisible(DeviceTaskBarWindow());
    };
    FontSpec spec = MakeFontSpec(u"DejaVu Sans", 12, 97);
    EXPECT_EQ(Run(&spec, "key Escape\n"), kFontDialogCancel);
    EXPECT_EQ(task_bar_shown, !full) << full;
    EXPECT_EQ(frame.top == 0, full != 0) << full << ": top " << frame.top;
  }
  FullScreen = 0;
  TaskBarWindow = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, FontDialogScreenTest,
                         ::testing::Values(std::make_pair(160, 160), std::make_pair(240, 320),
                                           std::make_pair(480, 640), std::make_pair(800, 600)));

}  // namespace
