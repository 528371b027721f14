// Text-size steps over the Font dialog's list of sizes.
#include "shell/text_size.h"

#include "dialogs/font_dialog.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "shell/common/registry_settings.h"
#include "view/article_view.h"

namespace {

void Apply(HWND window, LONG font_size) {
  if (font_size == g_app.FontSpec.FontSize) return;
  g_app.FontSpec.FontSize = font_size;
  if (!g_app.View) return;
  ArticleSetFont(g_app.View, &g_app.FontSpec);
  UpdateScrollBar(window);
}

}  // namespace

LONG NextTextSize(LONG font_size, int direction) {
  // A height below 0 is the same size as its magnitude, as the fonts take it.
  LONG height = font_size == 0 ? kDefaultTextHeight : (font_size < 0 ? -font_size : font_size);
  LONG next = font_size;
  for (const LONG* size = kFontDialogSizes; *size != 0; ++size) {
    if (direction > 0 && *size > height) return *size;
    if (direction < 0 && *size < height) next = *size;
  }
  return next;
}

void StepTextSize(HWND window, int steps) {
  LONG font_size = g_app.FontSpec.FontSize;
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
    font_size = NextTextSize(font_size, steps);
  }
  Apply(window, font_size);
}

void DefaultTextSize(HWND window) {
  // A FontSize of 0 is never written at exit, which would leave the stored size in place.
  DeleteSetting(u"FontSize");
  Apply(window, 0);
}
