// The index dialog's resources: dialog template 118 and the outline's icons, bitmaps 201
// (collapsed heading), 202 (expanded heading) and 203 (article link).
#pragma once

#include "platform/resource_menus.h"
#include "platform/resource_types.h"

extern const DialogResource kIndexDialogTemplate;
extern const BitmapResource kOutlineCollapsedBitmap;
extern const BitmapResource kOutlineExpandedBitmap;
extern const BitmapResource kOutlineArticleBitmap;
