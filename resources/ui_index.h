// The index dialog's resources: dialog template 118 and the outline's icons, bitmaps 201
// (collapsed heading), 202 (expanded heading) and 203 (article link).
#pragma once

#include "platform/resource_menus.h"
#include "platform/resource_types.h"

extern const DialogResource IndexDialogTemplate;
extern const BitmapResource OutlineCollapsedBitmap;
extern const BitmapResource OutlineExpandedBitmap;
extern const BitmapResource OutlineArticleBitmap;
