// The toolbar of the reader's menu bar: six buttons over the six images of bitmap 114, and
// the tooltip list handed to the bar (its first entry none, then one text per button).
#pragma once

#include "platform/win32.h"
#include "resources/ui_ids.h"

extern const TBBUTTON kToolbarButtons[kToolbarButtonCount];
extern const WCHAR* const kToolbarTooltips[kToolbarButtonCount + 1];
