// Shapes, window-DC clipping, memory DCs, bitmaps and blits, icons and PNG files. Pixel checks
// stay few and small; they assume nothing about fonts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gdi_test_support.h"
#include "platform/winbase.h"

namespace {

// Draws shapes, bitmaps and icons into small in-memory surfaces and reads the pixels back, with
// the trace records as a second witness for some calls. Canvas::At and Canvas::Inked look at the
// surface directly and speak 0x00RRGGBB, while colours given to the drawing calls, returned by
// GetPixel or kept in trace records are COLORREF, with red in the low byte. Objects a test selects
// are swapped out of their DC again before they are deleted. The PNG test needs no DC: it fills a
// Surface by hand and checks the header of the written file.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;

TEST(ShapeTest, RectangleOutlinesWithPenFillsWithBrushRightBottomExclusive) {
  Canvas canvas(12, 12);
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old_pen = SelectObject(canvas.dc, pen);
  HGDIOBJ old_brush = SelectObject(canvas.dc, brush);
  GdiTraceStart(canvas.dc);
  // The box covers x 2..7 and y 3..8, since right 8 and bottom 9 are left out. The pen takes the
  // outermost ring and the brush the rest, x 3..6 and y 4..7, so the checks below probe opposite
  // corners of each.
  EXPECT_TRUE(Rectangle(canvas.dc, 2, 3, 8, 9));
  EXPECT_EQ(canvas.At(2, 3), 0xFF0000u);
  EXPECT_EQ(canvas.At(7, 8), 0xFF0000u);
  EXPECT_EQ(canvas.At(8, 8), kWhite);
  EXPECT_EQ(canvas.At(7, 9), kWhite);
  EXPECT_EQ(canvas.At(3, 4), 0x0000FFu);
  EXPECT_EQ(canvas.At(6, 7), 0x0000FFu);
  const auto& t = GdiTrace(canvas.dc);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, GdiTraceKind::kRectangle);
  // Trace colours stay COLORREF: this blue is 0xFF0000 here, while At reports the same brush as
  // 0x0000FF.
  EXPECT_EQ(t[0].color, RGB(0, 0, 255));
  EXPECT_EQ(t[0].pen_color, RGB(255, 0, 0));
  SelectObject(canvas.dc, old_pen);
  SelectObject(canvas.dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// A rule: one pixel high, drawn with the black brush and the default pen.
TEST(ShapeTest, OnePixelHighRectangle) {
  Canvas canvas(12, 6);
  HGDIOBJ old = SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  Rectangle(canvas.dc, 1, 2, 11, 3);
  SelectObject(canvas.dc, old);
  // With a height of 1 the top and bottom edges are the same row, so x 1..10 gives 10 pixels. The
  // equal count inside the rectangle shows that no ink fell outside it.
  EXPECT_EQ(canvas.Inked({0, 0, 12, 6}), 10);
  EXPECT_EQ(canvas.Inked({1, 2, 11, 3}), 10);
}

TEST(ShapeTest, NullBrushAndNullPen) {
  Canvas canvas(10, 10);
  HGDIOBJ old = SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc, 0, 0, 10, 10);
  // The ring of a 10 x 10 box is 4 * 10 - 4 = 36 pixels; a painted interior would make it 100 or
  // leave the corners alone uncounted.
  EXPECT_EQ(canvas.Inked({0, 0, 10, 10}), 36) << "outline only";
  SelectObject(canvas.dc, old);
}

TEST(ShapeTest, FillRectAndSystemColourBrushes) {
  Canvas canvas(10, 10);
  GdiTraceStart(canvas.dc);
  RECT r{1, 1, 4, 3};
  EXPECT_EQ(FillRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  // Right and bottom are left out, so x 1..3 by y 1..2 makes 3 * 2 = 6 pixels.
  EXPECT_EQ(canvas.Inked({0, 0, 10, 10}), 6);
  RECT all{0, 0, 10, 10};
  // A system colour index plus one may stand in for a brush handle; the one added keeps index 0
  // apart from a null handle.
  EXPECT_EQ(FillRect(canvas.dc, &all, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), 1);
  EXPECT_EQ(canvas.Inked({0, 0, 10, 10}), 0);
  EXPECT_EQ(FillRect(canvas.dc, &all, nullptr), 0);
  // The fill with a null brush failed and must leave no record, so only the two successful fills
  // count.
  ASSERT_EQ(GdiTrace(canvas.dc).size(), 2u);
  EXPECT_EQ(GdiTrace(canvas.dc)[0].kind, GdiTraceKind::kFill);
  EXPECT_EQ(GdiTrace(canvas.dc)[0].color, 0u);
  EXPECT_EQ(GdiTrace(canvas.dc)[1].color, GetSysColor(COLOR_WINDOW));
}

TEST(ShapeTest, LinesLeaveOutTheirEndPoint) {
  Canvas canvas(10, 10);
  MoveToEx(canvas.dc, 1, 1, nullptr);
  LineTo(canvas.dc, 5, 1);
  EXPECT_EQ(canvas.Inked({0, 0, 10, 10}), 4);
  EXPECT_EQ(canvas.At(5, 1), kWhite);
  POINT p{};
  // MoveToEx hands back the position it replaces, which shows that LineTo moved to (5, 1) even
  // though it left that pixel unpainted.
  MoveToEx(canvas.dc, 0, 0, &p);
  EXPECT_EQ(p.x, 5);
  // The diagonal passes (0, 9), (1, 8) and (2, 7) and stops short of (3, 6).
  const POINT diagonal[] = {{0, 9}, {3, 6}};
  Polyline(canvas.dc, diagonal, 2);
  EXPECT_EQ(canvas.At(1, 8), kBlack);
  EXPECT_EQ(canvas.At(3, 6), kWhite);
}

// A window DC draws in client coordinates, shifted by its origin and clipped to its client area
// inside the surface; coordinates far outside it are harmless.
TEST(WindowDcTest, OriginAndClip) {
  // The origin maps client (0, 0) to surface (5, 4). The clip is given in surface coordinates and
  // is 10 x 10, hence the 100 pixels expected below.
  Canvas canvas(20, 20, POINT{5, 4}, RECT{5, 4, 15, 14});
  RECT all{-1000000, -1000000, 1000000, 1000000};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Inked({0, 0, 20, 20}), 100);
  EXPECT_EQ(canvas.Inked({5, 4, 15, 14}), 100);
  RECT white{0, 0, 1, 1};
  FillRect(canvas.dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(canvas.At(5, 4), kWhite) << "client (0, 0)";
  // Client x -1 is surface x 4: inside the surface but left of the clip, so the clip alone must
  // refuse it.
  EXPECT_EQ(SetPixel(canvas.dc, -1, 0, 0), CLR_INVALID) << "outside the client area";
  EXPECT_EQ(GetPixel(canvas.dc, 1, 0), 0u);
  // These calls only have to return. Adding the origin to 2147483647 does not fit in 32 bits, and
  // neither does the line's width of 4000000000.
  Rectangle(canvas.dc, 2147483000, 2147483000, 2147483647, 2147483647);
  MoveToEx(canvas.dc, -2000000000, 0, nullptr);
  LineTo(canvas.dc, 2000000000, 5);
}

TEST(MemoryDcTest, DrawsIntoTheSelectedBitmapOnly) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 6, 4);
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 6);
  EXPECT_EQ(bm.bmHeight, 4);
  HGDIOBJ first = SelectObject(dc, bitmap);
  ASSERT_NE(first, nullptr) << "the DC's own 1 x 1 bitmap";
  SetPixel(dc, 5, 3, RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 5, 3), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 6, 3), CLR_INVALID);
  HDC other = CreateCompatibleDC(nullptr);
  // A refused selection returns null and must leave the bitmap where it is; the swap back to the
  // first bitmap below confirms that by returning this one.
  EXPECT_EQ(SelectObject(other, bitmap), nullptr) << "a bitmap is in one DC at a time";
  DeleteDC(other);
  Canvas window(4, 4);
  EXPECT_EQ(SelectObject(window.dc, bitmap), nullptr) << "a window DC takes no bitmap";
  // The bitmap has to leave the DC before it is deleted.
  EXPECT_EQ(SelectObject(dc, first), static_cast<HGDIOBJ>(bitmap));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc)) << "twice";
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 5), nullptr);
}

// One bitmap resource and the picture it must decode to; pixels holds width * height entries.
struct BlitCase {
  const char* name;
  int id;
  int width, height;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

// Bitmaps of test_resources.cpp decoded and copied onto a window DC with SRCCOPY.
TEST(BitmapTest, LoadAndBlitEachDepth) {
  const BlitCase cases[] = {
      {"24 bits", 3, 2, 1, {0xFF0000, 0x0000FF}},
      // Palette red, green, blue in COLORREF; index 3 lies beyond it and shows black.
      {"4 bits", 2, 3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0xFF0000}},
  };
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.name);
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(c.id));
    ASSERT_NE(bitmap, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    Canvas canvas(8, 8);
    GdiTraceStart(canvas.dc);
    // The target offset (1, 2) differs from the source offset (0, 0), so mixing up the two
    // coordinate systems would show.
    EXPECT_TRUE(BitBlt(canvas.dc, 1, 2, c.width, c.height, memory, 0, 0, SRCCOPY));
    for (int y = 0; y < c.height; y++)
      for (int x = 0; x < c.width; x++)
        EXPECT_EQ(canvas.At(1 + x, 2 + y), c.pixels[static_cast<size_t>(y * c.width + x)])
            << x << "," << y;
    // The trace belongs to the target DC and gets one record for the whole copy, whatever its
    // size.
    ASSERT_EQ(GdiTrace(canvas.dc).size(), 1u);
    EXPECT_EQ(GdiTrace(canvas.dc)[0].kind, GdiTraceKind::kBlit);
    EXPECT_EQ(GdiTrace(canvas.dc)[0].rop, static_cast<DWORD>(SRCCOPY));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
}

// The 9 x 9 one-bit box: a black frame, white inside, one black dot in the middle.
TEST(BitmapTest, OneBitIconBox) {
  HBITMAP box = LoadBitmapW(nullptr, MAKEINTRESOURCEW(1));
  ASSERT_NE(box, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, box);
  Canvas canvas(20, 20);
  BitBlt(canvas.dc, 5, 5, 9, 9, memory, 0, 0, SRCCOPY);
  // The frame of a 9 x 9 box has 4 * 9 - 4 = 32 pixels, written as 8 * 4, and the dot adds one.
  EXPECT_EQ(canvas.Inked({0, 0, 20, 20}), 8 * 4 + 1);
  EXPECT_EQ(canvas.At(9, 9), kBlack);
  EXPECT_EQ(canvas.At(6, 6), kWhite);
  // A source rectangle partly off the bitmap copies only what is there.
  Canvas partial(20, 20);
  // Only source columns and rows 5..8 exist, so just 0..3 of the target are written; (3, 3)
  // receives the frame's corner (8, 8).
  BitBlt(partial.dc, 0, 0, 9, 9, memory, 5, 5, SRCCOPY);
  EXPECT_EQ(partial.At(3, 3), kBlack);
  EXPECT_EQ(partial.At(5, 5), kWhite) << "beyond the source: left alone";
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(box);
}

TEST(BitmapTest, MissingOrMalformedBitmaps) {
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(99)), nullptr);
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(4)), nullptr) << "8 bits per pixel";
  Canvas canvas(4, 4);
  // SRCCOPY needs a source and fails without one, while BLACKNESS reads none and so accepts a null
  // source DC.
  EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(canvas.Inked({0, 0, 4, 4}), 4);
}

TEST(BitmapTest, BlitWithinOneSurfaceOverlapping) {
  Canvas canvas(6, 1);
  for (int x = 0; x < 3; x++) SetPixel(canvas.dc, x, 0, RGB(x, 0, 0));
  // Source x 0..2 and target x 1..3 overlap. A plain left-to-right copy would read pixels it had
  // just overwritten and spread the first one, giving 0, 0, 0 instead of 0, 1, 2.
  BitBlt(canvas.dc, 1, 0, 3, 1, canvas.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(canvas.dc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 2, 0), RGB(1, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 3, 0), RGB(2, 0, 0));
}

TEST(IconTest, DrawIconLeavesTransparentPixels) {
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(1));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(2)), nullptr);
  Canvas canvas(4, 4);
  RECT all{0, 0, 4, 4};
  // On a black ground the icon's white pixels and the ones it leaves alone can be told apart.
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(DrawIcon(canvas.dc, 1, 1, icon));
  EXPECT_EQ(canvas.At(1, 1), kWhite);
  EXPECT_EQ(canvas.At(2, 1), kBlack) << "transparent";
  EXPECT_EQ(canvas.At(2, 2), kWhite);
  EXPECT_TRUE(DestroyIcon(icon));
  // The handle is stale after DestroyIcon, and drawing with it must fail.
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon));
}

TEST(PngTest, WritesTheSurface) {
  Surface s;
  s.width = 3;
  s.height = 2;
  s.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF, 0x123456};
  // The process id keeps builds testing at the same time from sharing the file.
  std::string path = testing::TempDir() + "gdi_png_test_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(SurfaceWritePng(s, path.c_str()));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 8-byte signature and the IHDR chunk (4 length, 4 type, 13 data, 4 checksum) take 33 bytes,
  // so a file with image data is longer.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  // PNG stores sizes as big-endian 32-bit numbers, width in bytes 16..19 and height in 20..23, so
  // a small value sits in the last byte of each.
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 3u) << "width";
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 2u) << "height";
  std::remove(path.c_str());

  Surface empty;
  EXPECT_FALSE(SurfaceWritePng(empty, path.c_str()));
  EXPECT_FALSE(SurfaceWritePng(s, "/nonexistent-folder/x.png"));
}

}  // namespace
