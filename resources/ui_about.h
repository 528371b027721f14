// The About dialog's resources: dialog template 103 and its picture, bitmap 113.
#pragma once

#include "platform/resource_menus.h"
#include "platform/resource_types.h"

extern const DialogResource AboutDialogTemplate;
extern const BitmapResource AboutBitmap;
