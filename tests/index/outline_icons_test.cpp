// The outline's three icons as the reader loads them at start (bitmaps 201 to 203): 9 x 9,
// black on white; a plus in a box, a minus in a box, a page with a folded corner.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/memory_dc_support.h"
#include "tests/shell/reader_test_support.h"

namespace {

using OutlineIconTest = ReaderTest;

TEST_F(OutlineIconTest, TheThreeIconsAreNineByNineBlackOnWhite) {
  using Points = std::vector<std::pair<int, int>>;
  const struct {
    unsigned id;
    int black;  // pixels of the 81
    Points black_at, white_at;
  } cases[] = {
      // The box's frame is 32 pixels; the plus adds 9, the minus 5.
      {201, 41, {{0, 0}, {8, 8}, {4, 2}, {2, 4}, {4, 4}, {6, 4}, {4, 6}}, {{1, 1}, {3, 3}, {7, 7}}},
      {202, 37, {{0, 0}, {8, 8}, {2, 4}, {4, 4}, {6, 4}}, {{4, 2}, {4, 6}, {1, 1}}},
      // The page's top right corner is folded over: cut off outside, a fold line inside.
      {203, 32, {{1, 0}, {1, 8}, {8, 8}, {5, 0}, {8, 3}}, {{0, 0}, {8, 0}, {7, 1}, {4, 4}}},
  };
  for (const auto& c : cases) {
    HBITMAP bitmap = LoadBitmapW(DeviceInstance(), MAKEINTRESOURCEW(c.id));
    ASSERT_NE(bitmap, nullptr) << c.id;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 9) << c.id;
    EXPECT_EQ(info.bmHeight, 9) << c.id;
    MemoryCanvas canvas(9, 9);
    HDC memory = CreateCompatibleDC(canvas.dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(canvas.dc, 0, 0, 9, 9, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    int black = 0;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) {
        COLORREF pixel = GetPixel(canvas.dc, x, y);
        EXPECT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << c.id << " at " << x << "," << y;
        black += pixel == 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(black, c.black) << c.id;
    for (auto [x, y] : c.black_at)
      EXPECT_EQ(GetPixel(canvas.dc, x, y), 0u) << c.id << " " << x << "," << y;
    for (auto [x, y] : c.white_at)
      EXPECT_EQ(GetPixel(canvas.dc, x, y), 0xFFFFFFu) << c.id << " " << x << "," << y;
  }
}

}  // namespace
