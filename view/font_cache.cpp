// The view's fonts: one per font key (the low five bits of a style byte), made on first use
// from the view's FontSpec and kept for the view's life, newest first.
#include <cstdint>

#include "view/article_rows.h"

namespace {

// A derived size is computed as a 32-bit machine would, wrapping instead of overflowing, so a
// stored size of any value gives some font rather than undefined arithmetic.
LONG ScaledSize(LONG size, int64_t times, int64_t over) {
  return static_cast<LONG>(static_cast<uint32_t>(int64_t{size} * times / over));
}

}  // namespace

HFONT MakeStyleFont(const FontSpec* font, BYTE key) {
  LOGFONTW lf{};
  for (int i = 0; i < kFontNameUnits - 1 && font->FontName[i] != 0; ++i)
    lf.lfFaceName[i] = font->FontName[i];
  LONG size = font->FontSize;
  if (key & kFontKeyLarger)
    lf.lfHeight = size == 0 ? 20 : ScaledSize(size, 5, 4);
  else if (key & kFontKeySmaller)
    lf.lfHeight = size == 0 ? 14 : ScaledSize(size, 6, 8);
  else
    lf.lfHeight = size;
  lf.lfWeight = (key & kFontKeyBold) ? 700 : 400;
  return CreateFontIndirectW(&lf);
}

HFONT SelectCachedFont(HDC dc, FontCache* fonts, const FontSpec* font, unsigned style,
                       void* (*allocate)(size_t)) {
  BYTE key = static_cast<BYTE>(style & kStyleFontKeyMask);
  FontCacheEntry* entry = fonts->Newest;
  while (entry != nullptr && entry->Key != key) entry = entry->Next;
  if (entry == nullptr) {
    entry = static_cast<FontCacheEntry*>(
        allocate != nullptr
            ? allocate(sizeof(FontCacheEntry))
            : HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(FontCacheEntry)));
    if (entry != nullptr) {
      *entry = FontCacheEntry{fonts->Newest, nullptr, key};
      fonts->Newest = entry;
    }
  }
  // An entry whose font could not be made tries again here, rather than a further entry for the
  // same key being put in front of it each time.
  if (entry != nullptr && entry->Font == nullptr) entry->Font = MakeStyleFont(font, key);

  if (style & kStyleSetsColour)
    SetTextColor(dc, FontKeyIsBlue(key) ? kArticleTitleColour : kArticleTextColour);
  // No font to be had (no memory for its entry, or the device refused it): the Dc keeps the
  // font it has, and the text is measured and drawn with that.
  if (entry == nullptr || entry->Font == nullptr)
    return static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  return static_cast<HFONT>(SelectObject(dc, entry->Font));
}

void ReleaseFontCache(FontCache* fonts) {
  FontCacheEntry* entry = fonts->Newest;
  while (entry != nullptr) {
    FontCacheEntry* next = entry->Next;
    if (entry->Font != nullptr) DeleteObject(entry->Font);
    HeapFree(GetProcessHeap(), 0, entry);
    entry = next;
  }
  fonts->Newest = nullptr;
}

HFONT SelectStyleFont(ArticleView* view, unsigned style) {
  if (view == nullptr) return nullptr;
  return SelectCachedFont(view->Dc, &view->Fonts, &view->Font, style);
}

LONG ArticleSetFont(ArticleView* view, const FontSpec* font) {
  if (view == nullptr) return kArticleNoView;
  view->Font = *font;
  view->Font.FontName[kFontNameUnits - 1] = 0;
  for (FontCacheEntry* entry = view->Fonts.Newest; entry != nullptr; entry = entry->Next) {
    if (entry->Font != nullptr) DeleteObject(entry->Font);
    entry->Font = MakeStyleFont(&view->Font, entry->Key);
  }
  if (ArticleRelayout(view) != kArticleOk) return kArticleLayoutFailed;
  return ArticleDraw(view, TRUE);
}
