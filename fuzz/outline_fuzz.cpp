// libFuzzer target for the outline engine over table-of-contents streams of any bytes: a layout,
// then a sequence of taps, scrolls, reveals, resizes, refused layouts, draws and moves of the
// keyboard cursor and the mark, with the engine's
// invariants checked after each. The stream lies in a heap block of exactly its size, so a read
// past it is caught by the sanitizer; every line must also lie inside it.
//
// Input: width - 1, height - 1, the number of operations n, then n operations of three bytes
// (kind, a, b), then the stream.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "index/outline_view.h"
#include "shell/common/app_state.h"

namespace {

constexpr size_t kHeader = 3;
constexpr size_t kOperationSize = 3;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckInvariants(const OutlineView* view, size_t stream_size) {
  if (view->LineTable == nullptr) return;
  DWORD visible = 0;
  DWORD i = 0;
  for (; i < view->LineCount; ++i) {
    const OutlineLine& line = view->LineTable[i];
    Check(line.Style != 0);
    if (line.Style & kOutlineVisible) ++visible;
    if (view->Stream != nullptr) Check(size_t(line.TextOffset) + line.Length <= stream_size);
  }
  Check(view->LineTable[i].Style == 0);
  Check(visible == view->VisibleCount);
  Check(view->LastTopLine <= view->VisibleCount);
}

void Apply(OutlineView* view, const uint8_t* op, size_t stream_size) {
  switch (op[0] % 8) {
    case 0:
      OutlineHitTest(view, op[1] - 8, op[2] - 8);
      break;
    case 1:
      OutlineScroll(view, static_cast<int8_t>(op[1]));
      break;
    case 2:
      OutlineReveal(view, op[1] | ((op[2] & 0x3F) << 8));
      break;
    case 3:
      // The index dialog's resize: the expansion saved, the new size laid out, the expansion
      // restored.
      OutlineResizeKeepingExpansion(view, op[1], op[2]);
      break;
    case 4: {
      // A stream the layout refuses, or none, changes nothing.
      auto* refused = static_cast<TocStream*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 5));
      OutlineLayout(view, (op[1] & 1) ? refused : nullptr);
      HeapFree(GetProcessHeap(), 0, refused);
      break;
    }
    case 6:
      // The keyboard cursor: a step, or a typed letter, then kept in view.
      if (op[1] & 1) {
        OutlineCursorStep(view, (op[1] & 2) ? -1 : +1);
      } else {
        const char letter = static_cast<char>(op[2]);
        OutlineCursorFind(view, &letter, 1, (op[1] & 2) != 0);
      }
      OutlineShowCursor(view);
      break;
    case 7:
      view->MarkedId = static_cast<WORD>(op[1] | (op[2] << 8));
      OutlineCursorKeepVisible(view);
      OutlineDraw(view, TRUE);
      break;
    default:
      OutlineDraw(view, op[1] & 1);
      // What the draw leaves is where it starts from next time.
      if (view->Stream != nullptr) Check(view->TopLine <= view->VisibleCount);
      break;
  }
  CheckInvariants(view, stream_size);
}

HDC FuzzDc() {
  static HDC g_dc = [] {
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, CreateCompatibleBitmap(memory, 300, 300));
    for (int i = 0; i < 3; ++i)
      g_app.OutlineBitmaps[i] = CreateCompatibleBitmap(memory, kOutlineIconSize, kOutlineIconSize);
    return memory;
  }();
  return g_dc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  const size_t operations = data[2];
  const size_t start = kHeader + operations * kOperationSize;
  if (size < start) return 0;
  const size_t stream_size = size - start;
  auto* stream = static_cast<TocStream*>(HeapAlloc(GetProcessHeap(), 0, stream_size));
  if (stream == nullptr) return 0;
  if (stream_size != 0) std::memcpy(stream, data + start, stream_size);

  FontSpec font{};
  std::memcpy(font.FontName, u"FixedTest", sizeof u"FixedTest");
  font.FontSize = 10;
  RECT rect{0, 0, data[0] + 1, data[1] + 1};
  OutlineView* view = OutlineCreate(FuzzDc(), &rect, &font, 8);
  if (OutlineLayout(view, stream) != kOutlineOk) HeapFree(GetProcessHeap(), 0, stream);
  CheckInvariants(view, stream_size);
  for (size_t i = 0; i < operations; ++i)
    Apply(view, data + kHeader + i * kOperationSize, stream_size);
  OutlineDestroy(view);
  return 0;
}
