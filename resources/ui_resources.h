// The reader's user-interface resources: menu 102, the shell menu bar 102 with strings 302 and
// 303, accelerator table 3, toolbar bitmap 114 and icon 101.
#pragma once

#include <cstddef>

#include "platform/resource_table.h"

const ResourceEntry* UiResources(size_t* count);
