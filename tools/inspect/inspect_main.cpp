// orvantis-inspect: lays out or draws one article of the linked collection, or the outline of its
// table of contents, in a view of a given size, for collection authors who want to see how their
// text breaks into lines; and runs the reader's search over the collection.
// A host tool with a main() of its own; it drives the article view through the device layer
// exactly as the reader does, on a memory device context.
#include <cstdio>
#include <cstring>
#include <string>

#include "content/content_store.h"
#include "platform/draw_target.h"
#include "platform/win32.h"
#include "tools/inspect/inspect_args.h"
#include "tools/inspect/inspect_find.h"
#include "tools/inspect/inspect_outline.h"
#include "view/article_view.h"

namespace {

FontSpec MakeFontSpec(const InspectOptions& options) {
  FontSpec font{};
  for (size_t i = 0; i < options.face.size() && i + 1 < kFontNameUnits; ++i)
    font.FontName[i] = static_cast<WCHAR>(static_cast<unsigned char>(options.face[i]));
  font.FontSize = options.font_size;
  font.FontAsciiBase = 97;
  return font;
}

void PrintLineTable(const ArticleView* view) {
  std::printf("TextOffset Length X LabelWidth Width Height Style\n");
  for (const ArticleLine* l = view->LineTable; l->Style != 0; ++l)
    std::printf("%u %u %u %u %u %u %u\n", l->TextOffset, l->Length, l->X, l->LabelWidth, l->Width,
                l->Height, l->Style);
  std::printf("RowCount %u\nLineCount %u\nLastTopLine %u\n", view->RowCount, view->LineCount,
              view->LastTopLine);
}

// Lays the article (or the outline) out on dc and then draws or prints it: kInspectOk or
// kInspectFailed.
int Inspect(const InspectOptions& options, HDC dc, Surface* surface) {
  if (options.outline) return InspectOutline(options, MakeFontSpec(options), dc, surface);
  int status = 0;
  BYTE* stream = LoadContent(options.article, &status);
  if (stream == nullptr) {
    std::fprintf(stderr, "orvantis-inspect: article %d cannot be loaded (status %d)\n",
                 options.article, status);
    return kInspectFailed;
  }
  FontSpec font = MakeFontSpec(options);
  RECT rect{0, 0, options.width, options.height};
  ArticleView* view = ArticleCreate(dc, &rect, &font, 100);
  if (view == nullptr) {
    ReleaseContent(stream);
    std::fprintf(stderr, "orvantis-inspect: the view cannot be created\n");
    return kInspectFailed;
  }
  LONG result = ArticleLayout(view, stream, FALSE);
  if (result != kArticleOk) {
    ReleaseContent(stream);
    ArticleDestroy(view);
    std::fprintf(stderr, "orvantis-inspect: article %d: layout failed with result %ld\n",
                 options.article, static_cast<long>(result));
    return kInspectFailed;
  }
  int exit_code = kInspectOk;
  if (surface == nullptr) {
    PrintLineTable(view);
  } else {
    view->TopLine = static_cast<WORD>(options.top);
    ArticleDraw(view, TRUE);
    if (!SurfaceWritePng(*surface, options.png.c_str(), true)) {
      std::fprintf(stderr, "orvantis-inspect: cannot write %s\n", options.png.c_str());
      exit_code = kInspectFailed;
    }
  }
  ArticleDestroy(view);  // releases the stream with it
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(InspectUsage(), stdout);
    return kInspectOk;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("orvantis-inspect " ORVANTIS_VERSION);
    return kInspectOk;
  }
  InspectOptions options;
  std::string error;
  if (!ParseInspectArgs(argc, argv, &options, &error)) {
    std::fprintf(stderr, "orvantis-inspect: %s\n", error.c_str());
    return kInspectBadArguments;
  }
  if (options.command == InspectOptions::Command::kFind) return InspectFind(options);
  SurfaceSetScreenDetail(options.zoom);
  if (options.command != InspectOptions::Command::kDraw) {
    HDC dc = CreateCompatibleDC(nullptr);
    int code = Inspect(options, dc, nullptr);
    DeleteDC(dc);
    return code;
  }
  Surface surface;
  SurfaceResize(&surface, options.width, options.height, options.zoom, 0xFFFFFF);
  DrawTarget target{&surface, POINT{0, 0}, RECT{0, 0, options.width, options.height}};
  HDC dc = GdiCreateTargetDC(&target);
  int code = Inspect(options, dc, &surface);
  GdiDeleteTargetDC(dc);
  return code;
}
