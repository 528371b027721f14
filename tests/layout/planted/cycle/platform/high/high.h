// A planted cycle for include_check.cmake: high/ reaches low/, which reaches high/ again.
#pragma once

#include "platform/low/low.h"
#include "platform/winuser.h"
