// Device-internal: finding an entry of the program's resource table by kind and number.
// Used by the resource calls and by LoadBitmapW and LoadIconW.
#pragma once

#include "platform/resource_table.h"
#include "platform/wintypes.h"

// The entry of that kind with the number `name` (MAKEINTRESOURCEW), or NULL. Names that are
// strings find nothing: every resource of ours is numbered.
const ResourceEntry* ResourceLookup(unsigned kind, LPCWSTR name);
