// A planted device-layer folder for include_check.cmake that bears a program folder's name.
#pragma once
