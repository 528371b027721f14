// The font dialog's resources: dialog template 105, "Choose Font", and the ids of its controls,
// which the dialog procedure (dialogs/) shares.
#pragma once

#include "platform/resource_menus.h"

// Controls of template 105, in tab order: faces, sizes, the sample, then the sample alphabets.
constexpr int kFontFaceList = 1001;
constexpr int kFontSizeList = 1006;
constexpr int kFontSample = 1002;
constexpr int kFontAlphabetLatin = 1003;     // sample from 97, a to z
constexpr int kFontAlphabetAccented = 1004;  // sample from 224, a with grave onwards
constexpr int kFontAlphabetHebrew = 1005;    // sample from 1488, alef onwards

extern const DialogResource kFontDialogTemplate;
