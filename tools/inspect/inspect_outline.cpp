// The outline as the index dialog shows it, without the dialog: the same stream (table of
// contents, Bookmarks section in front), the same engine and the dialog's resize sequence.
#include "tools/inspect/inspect_outline.h"

#include <cstdio>

#include "bookmarks/bookmark_section.h"
#include "content/content_container.h"
#include "content/content_store.h"
#include "index/outline_view.h"
#include "shell/common/allocate.h"
#include "shell/common/app_state.h"

namespace {

// Takes an outline from bookmark numbers to printed table or PNG. InspectOutline puts the
// bookmarks into g_app, builds and lays out the stream, then hands each operation to Apply in the
// order given, so an operation acts on the view the one before it left. g_app is the shared state:
// the bookmark list lives there until layout has run, and the three bitmaps from after layout
// until the view is destroyed.
constexpr int kFirstIcon = 201;

void LoadIcons() {
  for (int i = 0; i < 3; ++i)
    g_app.OutlineBitmaps[i] =
        LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFirstIcon + i));
}

void FreeIcons() {
  // The loop variable is a reference, so the slot in g_app itself is cleared and no deleted handle
  // stays there. A bitmap that failed to load is null and is passed over.
  for (HBITMAP& b : g_app.OutlineBitmaps) {
    if (b != nullptr) DeleteObject(b);
    b = nullptr;
  }
}

// The bookmark list as the settings would hold it: the numbers in order, then 0.
bool SetBookmarks(const std::vector<int>& bookmarks) {
  if (bookmarks.empty()) return true;
  // One word more than the count leaves room for the ending zero: bookmarks 5 and 9 are stored as
  // 5 9 0 with BookmarkCount 2.
  auto* list = static_cast<WORD*>(AllocateOrQuit((bookmarks.size() + 1) * sizeof(WORD)));
  if (list == nullptr) return false;
  for (size_t i = 0; i < bookmarks.size(); ++i) list[i] = static_cast<WORD>(bookmarks[i]);
  list[bookmarks.size()] = 0;
  g_app.BookmarkList = list;
  g_app.BookmarkCount = static_cast<WORD>(bookmarks.size());
  return true;
}

void Apply(OutlineView* view, const OutlineOperation& op, bool print) {
  using Kind = OutlineOperation::Kind;
  switch (op.kind) {
    case Kind::kReveal:
      OutlineReveal(view, static_cast<unsigned>(op.a));
      break;
    case Kind::kTap: {
      LONG r = OutlineHitTest(view, op.a, op.b);
      // Printed only when no picture is drawn; the results then stand before the line table in the
      // output, in operation order.
      if (print) std::printf("Hit %ld\n", static_cast<long>(r));
      break;
    }
    case Kind::kScroll: {
      LONG r = OutlineScroll(view, op.a);
      if (print) std::printf("Scroll %ld\n", static_cast<long>(r));
      break;
    }
    case Kind::kResize:
      OutlineResizeKeepingExpansion(view, op.a, op.b);  // the dialog's own sequence
      break;
  }
}

void PrintLineTable(const OutlineView* view) {
  std::printf("TextOffset Length X Width Height Id Style\n");
  // An entry with Style 0 ends the table; LineCount is not used as the bound.
  for (const OutlineLine* l = view->LineTable; l->Style != 0; ++l)
    std::printf("%u %u %u %u %u %u %u\n", l->TextOffset, l->Length, l->X, l->Width, l->Height,
                static_cast<unsigned>(l->Id), l->Style);
  std::printf("VisibleCount %u\nLineCount %u\nLastTopLine %u\nTopLine %u\n", view->VisibleCount,
              view->LineCount, view->LastTopLine, view->TopLine);
}

}  // namespace

int InspectOutline(const InspectOptions& options, const FontSpec& font, HDC dc, Surface* surface) {
  // Has to come before the stream is built: PrependBookmarksSection is given only the stream and
  // gets the bookmarks through g_app.
  if (!SetBookmarks(options.bookmarks)) return kInspectFailed;
  int status = 0;
  BYTE* stream = PrependBookmarksSection(LoadContent(kTocContentNumber, &status));
  RECT rect{0, 0, options.width, options.height};
  OutlineView* view = OutlineCreate(dc, &rect, &font, 100);
  // A view that could not be created becomes a result code, so it shares the cleanup and message
  // of a refused layout.
  LONG result = view == nullptr ? kOutlineNoView : OutlineLayout(view, stream);
  FreeBlock(g_app.BookmarkList);
  g_app.BookmarkList = nullptr;
  if (result != kOutlineOk) {
    // The stream is released here only when layout did not succeed; after a successful layout it
    // is left to the view.
    ReleaseContent(stream);
    OutlineDestroy(view);
    std::fprintf(stderr, "orvantis-inspect: the outline cannot be laid out (result %ld)\n",
                 static_cast<long>(result));
    return kInspectFailed;
  }
  LoadIcons();
  for (const OutlineOperation& op : options.operations) Apply(view, op, surface == nullptr);
  int code = kInspectOk;
  if (surface == nullptr) {
    PrintLineTable(view);
  } else {
    OutlineDraw(view, TRUE);
    if (!SurfaceWritePng(*surface, options.png.c_str(), true)) {
      std::fprintf(stderr, "orvantis-inspect: cannot write %s\n", options.png.c_str());
      code = kInspectFailed;
    }
  }
  OutlineDestroy(view);
  FreeIcons();
  return code;
}
