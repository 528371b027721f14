// The view's unit tests link no program resources: the module's resource table is empty.
#include "platform/resource_table.h"

const ResourceEntry* ProgramResources(size_t* count) {
  *count = 0;
  return nullptr;
}
