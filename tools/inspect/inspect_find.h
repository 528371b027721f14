// `orvantis-inspect find`: the reader's own search run over the linked collection.
#pragma once

#include "tools/inspect/inspect_args.h"

// Prints ARTICLE OFFSET TOPLINE for each hit, or Not Found; kInspectOk, or kInspectFailed when
// the starting article cannot be loaded or laid out.
int InspectFind(const InspectOptions& options);
