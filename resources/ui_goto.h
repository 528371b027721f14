// The Go to Article dialog's resource: dialog template 130.
#pragma once

#include "platform/resource_menus.h"

extern const DialogResource kGoToDialogTemplate;
