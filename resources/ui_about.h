// The About dialog's resources: dialog template 103 and its picture, bitmap 113.
#pragma once

#include "platform/resource_menus.h"
#include "platform/resource_types.h"

// The version: template 103 shows it and the update address carries it.
inline constexpr char16_t kProgramVersion[] = u"1.84c";

extern const DialogResource kAboutDialogTemplate;
extern const BitmapResource kAboutBitmap;
