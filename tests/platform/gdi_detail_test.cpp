// Drawing at a detail above 1: every call draws the device pixels exactly as at detail 1 and the
// fine layer with detail x detail pixels for each of them, text rasterised at that many times its
// size; what is read back (GetPixel, BitBlt) comes from the device pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/draw_target.h"
#include "platform/fonts/font_face.h"
#include "platform/gdi_trace.h"
#include "platform/wingdi.h"
#include "tests/zoom_picture.h"

namespace {

// A white surface of the given detail with a DC over all of it.
struct DetailCanvas {
  Surface surface;
  DrawTarget target;
  HDC dc = nullptr;
  DetailCanvas(int width, int height, int detail) {
    SurfaceResize(&surface, width, height, detail, 0xFFFFFF);
    target.surface = &surface;
    target.clip = RECT{0, 0, width, height};
    dc = GdiCreateTargetDC(&target);
  }
  ~DetailCanvas() { GdiDeleteTargetDC(dc); }
  DetailCanvas(const DetailCanvas&) = delete;
  DetailCanvas& operator=(const DetailCanvas&) = delete;
  ZoomPicture Fine() const {
    return ZoomPictureOf(surface.width * surface.detail, surface.height * surface.detail,
                         surface.fine);
  }
  ZoomPicture Device() const {
    return ZoomPictureOf(surface.width, surface.height, surface.pixels);
  }
};

std::string Describe(const GdiTraceRecord& r) {
  return std::to_string(static_cast<int>(r.kind)) + " " + std::to_string(r.rect.left) + "," +
         std::to_string(r.rect.top) + "," + std::to_string(r.rect.right) + "," +
         std::to_string(r.rect.bottom) + " " + std::string(r.text.begin(), r.text.end()) + " " +
         std::to_string(r.color) + " " + std::to_string(r.text_color) + " " +
         std::to_string(r.font_height);
}

constexpr RECT kTextArea{4, 4, 156, 44};

// A small screen's worth of drawing: text in the default face at two sizes over fills, a framed
// box, a diagonal line, a focus frame.
std::vector<std::string> DrawScene(HDC dc) {
  GdiTraceStart(dc);
  RECT all{0, 0, 160, 80};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  LOGFONTW lf{};
  lf.lfHeight = -12;
  HFONT small = CreateFontIndirectW(&lf);
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  HFONT large = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, large);
  SetTextColor(dc, RGB(0, 0, 255));
  ExtTextOutW(dc, 4, 4, 0, nullptr, u"Welcome", 7, nullptr);
  SelectObject(dc, small);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 0));
  ExtTextOutW(dc, 4, 28, 0, nullptr, u"a hit in yellow, gj", 19, nullptr);
  SelectObject(dc, old);
  Rectangle(dc, 20, 50, 60, 70);
  MoveToEx(dc, 70, 50, nullptr);
  LineTo(dc, 110, 75);
  RECT focus{120, 50, 150, 70};
  DrawFocusRect(dc, &focus);
  DeleteObject(small);
  DeleteObject(large);
  std::vector<std::string> trace;
  for (const GdiTraceRecord& r : GdiTrace(dc)) trace.push_back(Describe(r));
  GdiTraceStop(dc);
  return trace;
}

class DetailZoom : public ::testing::TestWithParam<int> {};

TEST_P(DetailZoom, SameDevicePixelsAndTraceWithSharpTextInTheFineLayer) {
  const int zoom = GetParam();
  DetailCanvas plain(160, 80, 1);
  std::vector<std::string> plain_trace = DrawScene(plain.dc);
  DetailCanvas zoomed(160, 80, zoom);
  std::vector<std::string> zoomed_trace = DrawScene(zoomed.dc);

  EXPECT_EQ(zoomed_trace, plain_trace);
  EXPECT_TRUE(zoomed.surface.pixels == plain.surface.pixels) << "the device pixels changed";
  ASSERT_TRUE(SurfaceHasFine(zoomed.surface));
  EXPECT_TRUE(plain.surface.fine.empty());

  ZoomPicture fine = zoomed.Fine();
  // Merely enlarged text would have no mixed block at all.
  EXPECT_GT(
      ZoomMixedBlocks(fine, zoom, kTextArea.left, kTextArea.top, kTextArea.right, kTextArea.bottom),
      150);
  ZoomDifference d = ZoomCompare(ZoomBoxReduce(fine, zoom), plain.Device());
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.far_share, 0.02);
  // Fills, the box and the line land on whole device pixels: uniform blocks there.
  EXPECT_EQ(ZoomMixedBlocks(fine, zoom, 10, 48, 112, 78), 0);
}

TEST_P(DetailZoom, ReadBacksAnswerInDevicePixels) {
  const int zoom = GetParam();
  DetailCanvas plain(160, 80, 1);
  DrawScene(plain.dc);
  DetailCanvas zoomed(160, 80, zoom);
  DrawScene(zoomed.dc);
  for (int y = 0; y < 80; y += 3)
    for (int x = 0; x < 160; x += 3)
      ASSERT_EQ(GetPixel(zoomed.dc, x, y), GetPixel(plain.dc, x, y)) << x << "," << y;

  // A memory bitmap compatible with the screen takes a copy of it and answers the same.
  SurfaceSetScreenDetail(zoom);
  HDC memory = CreateCompatibleDC(zoomed.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(zoomed.dc, 160, 80);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_TRUE(BitBlt(memory, 0, 0, 160, 80, zoomed.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 80; y += 3)
    for (int x = 0; x < 160; x += 3)
      ASSERT_EQ(GetPixel(memory, x, y), GetPixel(plain.dc, x, y)) << x << "," << y;

  // And copied back somewhere else, the fine picture keeps its detail.
  DetailCanvas again(160, 80, zoom);
  ASSERT_TRUE(BitBlt(again.dc, 0, 0, 160, 80, memory, 0, 0, SRCCOPY));
  EXPECT_TRUE(again.surface.fine == zoomed.surface.fine);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  SurfaceSetScreenDetail(1);
}

TEST_P(DetailZoom, PicturesOfDetailOneAreScaledByWholePixels) {
  const int zoom = GetParam();
  DetailCanvas picture(8, 8, 1);
  for (int i = 0; i < 8; ++i) SetPixel(picture.dc, i, 7 - i, RGB(200, 0, 0));
  DetailCanvas screen(20, 20, zoom);
  ASSERT_TRUE(BitBlt(screen.dc, 5, 6, 8, 8, picture.dc, 0, 0, SRCCOPY));
  ZoomPicture fine = screen.Fine();
  EXPECT_EQ(ZoomMixedBlocks(fine, zoom, 0, 0, 20, 20), 0);
  EXPECT_TRUE(ZoomBoxReduce(fine, zoom).pixels == screen.surface.pixels);
  EXPECT_EQ(fine.At((5 + 3) * zoom + zoom - 1, (6 + 4) * zoom), 0xC80000u);
}

TEST_P(DetailZoom, InversionsUndoThemselvesInBothLayers) {
  const int zoom = GetParam();
  DetailCanvas canvas(60, 30, zoom);
  DrawScene(canvas.dc);
  const std::vector<uint32_t> fine = canvas.surface.fine, pixels = canvas.surface.pixels;
  RECT r{3, 2, 50, 25};
  DrawFocusRect(canvas.dc, &r);
  InvertRect(canvas.dc, &r);
  EXPECT_FALSE(canvas.surface.fine == fine);
  DrawFocusRect(canvas.dc, &r);
  InvertRect(canvas.dc, &r);
  EXPECT_TRUE(canvas.surface.fine == fine);
  EXPECT_TRUE(canvas.surface.pixels == pixels);
}

// A scroll within one surface (an overlapping copy) moves the fine picture with the pixels.
TEST_P(DetailZoom, OverlappingCopyMovesTheFinePicture) {
  const int zoom = GetParam();
  DetailCanvas canvas(160, 80, zoom);
  DrawScene(canvas.dc);
  const ZoomPicture before = canvas.Fine();
  ASSERT_TRUE(BitBlt(canvas.dc, 0, 0, 160, 70, canvas.dc, 0, 10, SRCCOPY));
  const ZoomPicture after = canvas.Fine();
  for (int y = 0; y < 70 * zoom; y += 5)
    for (int x = 0; x < 160 * zoom; x += 3)
      ASSERT_EQ(after.At(x, y), before.At(x, y + 10 * zoom)) << x << "," << y;
}

// A resized surface keeps its fine picture where the old and new sizes meet.
TEST_P(DetailZoom, ResizeKeepsTheFinePicture) {
  const int zoom = GetParam();
  DetailCanvas canvas(160, 80, zoom);
  DrawScene(canvas.dc);
  const ZoomPicture before = canvas.Fine();
  Surface grown = canvas.surface;
  SurfaceResize(&grown, 200, 60, zoom, 0x123456);
  ASSERT_TRUE(SurfaceHasFine(grown));
  ZoomPicture after = ZoomPictureOf(200 * zoom, 60 * zoom, grown.fine);
  for (int y = 0; y < 60 * zoom; y += 2)
    for (int x = 0; x < 160 * zoom; x += 2) ASSERT_EQ(after.At(x, y), before.At(x, y));
  EXPECT_EQ(after.At(199 * zoom, 0), 0x123456u);
  // Given a fine layer anew, a surface shows its device pixels as blocks.
  Surface plain;
  SurfaceResize(&plain, 4, 4, 1, 0);
  plain.pixels[5] = 0xABCDEF;
  SurfaceResize(&plain, 4, 4, zoom, 0);
  EXPECT_EQ(plain.fine[static_cast<size_t>(zoom) * 4 * zoom + zoom], 0xABCDEFu);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DetailZoom, ::testing::Values(2, 3));

// The test face has no finer form: its boxes are shown as whole blocks of its device pixels.
TEST(DetailText, TestFaceBoxesAreWholeBlocks) {
  DetailCanvas canvas(60, 20, 2);
  LOGFONTW lf{};
  lf.lfHeight = 12;
  std::memcpy(lf.lfFaceName, u"FixedTest", sizeof(u"FixedTest"));
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  ExtTextOutW(canvas.dc, 2, 2, 0, nullptr, u"abc", 3, nullptr);
  SelectObject(canvas.dc, old);
  DeleteObject(font);
  ZoomPicture fine = canvas.Fine();
  EXPECT_EQ(ZoomMixedBlocks(fine, 2, 0, 0, 60, 20), 0);
  EXPECT_TRUE(ZoomBoxReduce(fine, 2).pixels == canvas.surface.pixels);
  EXPECT_NE(canvas.surface.pixels[4 * 60 + 3], 0xFFFFFFu);
}

}  // namespace

namespace {

// Text drawn with an ink (the blend over one background colour looked up) gives the very pixels
// the blend gives, over that background and over anything else, in both layers.
TEST(DetailText, InkGivesTheBlendsColours) {
  LOGFONTW lf{};
  lf.lfHeight = -13;
  FontFace* face = FontFaceFor(lf);
  const uint32_t text = 0x102040, paper = 0xFFFFF0;
  for (int detail : {1, 2}) {
    SCOPED_TRACE("detail " + std::to_string(detail));
    Surface blended, looked_up;
    SurfaceResize(&blended, 120, 24, detail, paper);
    for (int x = 40; x < 80; ++x)  // a stripe of another colour under part of the text
      for (int y = 0; y < 24; ++y) blended.pixels[static_cast<size_t>(y) * 120 + x] = 0x00C000;
    SurfaceResize(&blended, 120, 24, 1, paper);
    SurfaceResize(&blended, 120, 24, detail, paper);
    looked_up = blended;
    const RECT clip{0, 0, 120, 24};
    const FontInk& ink = FontInkFor(text, paper);
    int pen = 2;
    for (char16_t c : std::u16string(u"Welcome, Wavy ffi")) {
      FontFaceDrawChar(face, &blended, clip, pen, 18, c, text);
      FontFaceDrawChar(face, &looked_up, clip, pen, 18, c, text, &ink);
      FontFaceDrawCharFine(face, &blended, clip, pen, 18, c, text);
      FontFaceDrawCharFine(face, &looked_up, clip, pen, 18, c, text, &ink);
      pen += FontFaceAdvance(face, c) - 1;  // overlapping a little, as kerned text does
    }
    EXPECT_TRUE(looked_up.pixels == blended.pixels);
    EXPECT_TRUE(looked_up.fine == blended.fine);
  }
}

}  // namespace
