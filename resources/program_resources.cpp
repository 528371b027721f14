// The module's resource table: every table of resources/ joined once, on first use. To add
// resources, declare their table in resource_tables.h and list it in kTables.
#include <vector>

#include "resources/resource_tables.h"

namespace {

using ResourceTableFn = const ResourceEntry* (*)(size_t* count);
constexpr ResourceTableFn kTables[] = {
    ContentResources,
    UiResources,
};

}  // namespace

const ResourceEntry* ProgramResources(size_t* count) {
  static const std::vector<ResourceEntry> kAll = [] {
    std::vector<ResourceEntry> joined;
    for (ResourceTableFn table : kTables) {
      size_t n = 0;
      const ResourceEntry* entries = table(&n);
      joined.insert(joined.end(), entries, entries + n);
    }
    return joined;
  }();
  *count = kAll.size();
  return kAll.data();
}
