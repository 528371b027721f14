// The reader's own pictures: the toolbar strip (bitmap 114) and the program icon (icon 101).
#pragma once

#include "platform/resource_types.h"

extern const BitmapResource ToolbarBitmap;
extern const IconResource AppIcon;
