// The reader's own pictures: the toolbar strip (bitmap 114) and the program icon (icon 101).
#pragma once

#include "platform/resource_types.h"

extern const BitmapResource kToolbarBitmap;
extern const IconResource kAppIcon;
