// A planted cycle for include_check.cmake: low/ reaches high/, which reaches low/ again.
#pragma once

#include "platform/high/high.h"
