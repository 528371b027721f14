// Widening, measuring and drawing runs of 8-bit text.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi_trace.h"
#include "platform/heap_control.h"
#include "tests/view/view_test_support.h"
#include "view/drawing_services.h"

namespace {

const BYTE* Bytes(const char* text) {
  return reinterpret_cast<const BYTE*>(text);
}

TEST(WidenText, ZeroExtendsAndStopsAtNul) {
  int widened = -1;
  // The literal is split because "\xffb" would be read as one hexadecimal escape.
  const WCHAR* wide = WidenText(Bytes("a\x95\xff"
                                      "b\0cd"),
                                7, &widened);
  ASSERT_NE(wide, nullptr);
  // The limit of 7 takes in the zero and the letters after it, but widening stops at the zero, so
  // the count is 4.
  EXPECT_EQ(widened, 4);
  EXPECT_EQ(std::u16string(wide), u"a\u0095\u00ffb");
  wide = WidenText(Bytes("abc"), 2, &widened);
  EXPECT_EQ(std::u16string(wide), u"ab");
}

// Results share one buffer, so a later call overwrites the text of an earlier one. The size asked
// for decides growth, not the length of the text: even an empty string with 65536 makes room for
// that many.
TEST(WidenText, BufferIsReusedAndOnlyGrows) {
  const WCHAR* big = WidenText(Bytes(""), 65536);
  size_t allocations = HeapAllocationCount();
  EXPECT_EQ(WidenText(Bytes("abc"), 3), big);
  EXPECT_EQ(WidenText(Bytes("abc"), 65536), big);
  EXPECT_EQ(HeapAllocationCount(), allocations);
  // One character more than before forces one allocation. This holds only while nothing earlier in
  // the process has asked for more than 65536.
  const WCHAR* bigger = WidenText(Bytes("abc"), 65537);
  EXPECT_EQ(HeapAllocationCount(), allocations + 1);
  EXPECT_EQ(WidenText(Bytes("abc"), 3), bigger);
}

TEST(WidenText, FailedGrowthKeepsTheOldBuffer) {
  const WCHAR* old = WidenText(Bytes("abc"), 3);
  HeapFailAllocation(1);
  // A size above those of the other tests forces the buffer to grow and so meets the failure set
  // up before it.
  EXPECT_EQ(WidenText(Bytes("abc"), 1 << 20), nullptr);
  HeapFailAllocation(0);
  EXPECT_EQ(WidenText(Bytes("xyz"), 3), old);
  EXPECT_EQ(std::u16string(old), u"xyz");
}

TEST(WidenText, FreshBlockBelongsToTheCaller) {
  WCHAR* fresh = WidenTextFresh(Bytes("ab\x82"), 33);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(std::u16string(fresh), u"ab\u0082");
  EXPECT_NE(fresh, WidenText(Bytes("ab"), 2));
  // The block comes from the process heap and is apart from the shared buffer, so the caller has
  // to free it.
  HeapFree(GetProcessHeap(), 0, fresh);
}

struct MeasureCase {
  const char* text;
  int width, count;
  int fit, extent;
};

// Width and count go in as limits and come back as the extent and number of characters that fit.
// At 5 pixels each, a width of 17 holds 3 characters, 15 pixels wide. A zero byte ends the text
// early, so "ab\0cd" gives 2 and 10.
TEST(MeasureFit, CountAndWidthOfWhatFits) {
  ViewHarness h;
  FontSpec font = FixedFont(10);
  HFONT f = MakeStyleFont(&font, 1);
  HGDIOBJ old = SelectObject(h.dc, f);
  const MeasureCase cases[] = {
      {"abcdef", 17, 6, 3, 15}, {"abcdef", 100, 6, 6, 30}, {"abcdef", 0, 6, 0, 0},
      {"abcdef", 15, 6, 3, 15}, {"ab", 100, 0, 0, 0},      {"ab\0cd", 100, 5, 2, 10},
  };
  for (const MeasureCase& c : cases) {
    int width = c.width, count = c.count;
    EXPECT_TRUE(MeasureFit(h.dc, Bytes(c.text), &width, &count));
    EXPECT_EQ(count, c.fit) << c.text << " " << c.width;
    EXPECT_EQ(width, c.extent) << c.text << " " << c.width;
  }
  // The old font goes back first, because a font must not be deleted while a device context has it
  // selected.
  SelectObject(h.dc, old);
  DeleteObject(f);
}

TEST(DrawRun, CellAndColours) {
  ViewHarness h;
  FontSpec font = FixedFont(10);
  HFONT f = MakeStyleFont(&font, 1);
  HGDIOBJ old = SelectObject(h.dc, f);
  SetTextColor(h.dc, 0x000080);
  SetBkColor(h.dc, 0x00FF00);
  GdiTraceStart(h.dc);
  // Two characters fill x 3 to 13. The 10-pixel text is centred in the height of 20, so its top is
  // 4 + (20 - 10) / 2 = 9.
  DrawRun(h.dc, Bytes("abc"), 2, 3, 4, 10, 20);  // vertically centred in 20
  DrawRunInColours(h.dc, Bytes("xyz"), 3, 0, 0, 15, 10, 0xFF0000, 0x00FFFF);
  // The last two numbers are width and height, so the box ends at 1 + 3 = 4 and 2 + 4 = 6.
  FillBox(h.dc, 1, 2, 3, 4, WHITE_BRUSH);
  EXPECT_EQ(Drawn(h.dc), (std::vector<std::string>{"text ab 3,9,13,19 000080 on 00ff00",
                                                   "text xyz 0,0,15,10 ff0000 on 00ffff",
                                                   "fill 1,2,4,6 ffffff"}));
  // The run drawn in its own colours must leave the colours set earlier in place.
  EXPECT_EQ(GetTextColor(h.dc), 0x000080u);
  EXPECT_EQ(GetBkColor(h.dc), 0x00FF00u);
  GdiTraceStop(h.dc);
  SelectObject(h.dc, old);
  DeleteObject(f);
}

}  // namespace
