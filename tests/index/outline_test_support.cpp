/*
 * Entries become a byte stream, the outline engine lays it out on a memory device context, and the
 * line table and drawing trace come back as plain values to compare. Bytes and TitleOffset rest on
 * the same entry layout and must change together. The harness fills the icon bitmaps from one
 * colour table, and Drawn names an icon by matching a pixel against that table, so the colours
 * must stay distinct.
 */
#include "tests/index/outline_test_support.h"

#include "platform/gdi_trace.h"
#include "shell/common/app_state.h"

namespace {

// The icons' colours: 201 red, 202 green, 203 blue.
constexpr COLORREF kIconColours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
constexpr const char* kIconNames[3] = {"plus", "minus", "page"};

// The id goes low byte first: {0x4003, 0x01, 2, "Three"} gives 03 40 01 02, the five letters and
// 00, ten bytes.
std::vector<BYTE> Bytes(const std::vector<Entry>& entries) {
  std::vector<BYTE> bytes;
  for (const Entry& e : entries) {
    bytes.push_back(static_cast<BYTE>(e.id & 0xFF));
    bytes.push_back(static_cast<BYTE>(e.id >> 8));
    bytes.push_back(e.style);
    bytes.push_back(e.level);
    bytes.insert(bytes.end(), e.title.begin(), e.title.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), {0, 0, 0, 0, 0});
  return bytes;
}

HBITMAP FilledBitmap(HDC dc, COLORREF colour) {
  HBITMAP b = CreateCompatibleBitmap(dc, kOutlineIconSize, kOutlineIconSize);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, b);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r{0, 0, kOutlineIconSize, kOutlineIconSize};
  FillRect(memory, &r, brush);
  DeleteObject(brush);
  // Deselected before its context goes, so the caller can select the bitmap elsewhere; the caller
  // deletes it.
  SelectObject(memory, old);
  DeleteDC(memory);
  return b;
}

}  // namespace

TocStream* MakeToc(const std::vector<Entry>& entries) {
  return HeapStream<TocStream>(Bytes(entries));
}

// An earlier entry takes its title plus five bytes, four in front and the closing zero. After
// "head" the second title starts at 9 + 4 = 13.
int TitleOffset(const std::vector<Entry>& entries, size_t index) {
  int offset = 0;
  for (size_t i = 0; i < index; ++i) offset += 5 + static_cast<int>(entries[i].title.size());
  return offset + 4;
}

std::ostream& operator<<(std::ostream& out, const Line& l) {
  return out << "{" << l.text_offset << "," << l.length << "," << l.x << "," << l.width << ","
             << l.height << ",0x" << std::hex << l.id << ",0x" << l.style << std::dec << "}";
}

std::vector<Line> Lines(const OutlineView* view) {
  std::vector<Line> lines;
  // The walk stops at the line with style 0 and ignores LineCount, so a test can check one against
  // the other. A null table gives no lines.
  for (const OutlineLine* l = view->LineTable; l != nullptr && l->Style != 0; ++l)
    lines.push_back(Line{l->TextOffset, l->Length, l->X, l->Width, l->Height, l->Id, l->Style});
  return lines;
}

int VisibleLines(const OutlineView* view) {
  int n = 0;
  for (const Line& l : Lines(view)) n += (l.style & kOutlineVisible) ? 1 : 0;
  return n;
}

OutlineHarness::OutlineHarness(LONG width, LONG height, LONG x, LONG y, LONG font_size)
    : MemoryCanvas(x + width + 10, y + height + 10) {
  for (int i = 0; i < 3; ++i) g_app.OutlineBitmaps[i] = FilledBitmap(dc, kIconColours[i]);
  FontSpec font = FixedFont(font_size);
  RECT rect{x, y, x + width, y + height};
  view = OutlineCreate(dc, &rect, &font, 100);
}

// Runs before MemoryCanvas's destructor, so dc is still valid for GdiTraceStop.
OutlineHarness::~OutlineHarness() {
  OutlineDestroy(view);
  for (HBITMAP& b : g_app.OutlineBitmaps) {
    DeleteObject(b);
    b = nullptr;
  }
  GdiTraceStop(dc);
}

LONG OutlineHarness::Layout(const std::vector<Entry>& entries) {
  TocStream* stream = MakeToc(entries);
  LONG result = OutlineLayout(view, stream);
  if (result != kOutlineOk) HeapFree(GetProcessHeap(), 0, stream);
  return result;
}

void TraceStart(HDC dc) {
  GdiTraceStart(dc);
}

std::vector<std::string> Drawn(HDC dc) {
  std::vector<std::string> out;
  for (const GdiTraceRecord& r : GdiTrace(dc)) {
    switch (r.kind) {
      case GdiTraceKind::kText:
        out.push_back(TraceText(r));
        break;
      case GdiTraceKind::kFill:
        out.push_back(TraceFill(r));
        break;
      case GdiTraceKind::kBlit: {
        std::string name = "blit";
        // Read when the trace is read, not when the icon was drawn: anything painted over that
        // corner since then leaves the name "blit" or another icon's.
        COLORREF pixel = GetPixel(dc, r.rect.left, r.rect.top);
        for (int i = 0; i < 3; ++i)
          if (pixel == kIconColours[i]) name = kIconNames[i];
        out.push_back(name + " " + std::to_string(r.rect.left) + "," + std::to_string(r.rect.top));
        break;
      }
      default:
        out.push_back("other " + TraceBox(r.rect));
        break;
    }
  }
  return out;
}
