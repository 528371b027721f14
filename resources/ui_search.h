// The search dialog's resource: dialog template 115.
#pragma once

#include "platform/resource_menus.h"

extern const DialogResource SearchDialogTemplate;
