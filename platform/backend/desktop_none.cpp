// The desktop backend of a build that has none. A desktop backend linked into the executable
// defines BackendDesktop() itself and replaces this weak one.
#include "platform/backend/backend.h"

__attribute__((weak)) const Backend* BackendDesktop() { return nullptr; }
