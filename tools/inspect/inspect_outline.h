// orvantis-inspect's outline: the linked table of contents with a Bookmarks section in front,
// laid out in an outline of the size given, the operations applied, then printed or drawn.
#pragma once

#include "platform/draw_target.h"
#include "platform/win32.h"
#include "tools/inspect/inspect_args.h"
#include "view/font_spec.h"

// Prints the line table (surface none) or draws into `surface` and writes options.png.
// kInspectOk, or kInspectFailed when the outline cannot be made or the picture not written.
int InspectOutline(const InspectOptions& options, const FontSpec& font, HDC dc, Surface* surface);
