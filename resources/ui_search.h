// The search dialogs' resources: dialog template 115, and 131 for Find All.
#pragma once

#include "platform/resource_menus.h"

extern const DialogResource kSearchDialogTemplate;
extern const DialogResource kFindAllDialogTemplate;
