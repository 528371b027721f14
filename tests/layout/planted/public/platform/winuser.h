// A planted public header for include_check.cmake that includes one of platform's subfolders.
#pragma once

#include "platform/low/low.h"
