// The numbers `orvantis-pack stats` prints for a collection. Host-side only.
#pragma once

#include <string>

#include "tools/pack/collection.h"

std::string CollectionStats(const Collection& c);
