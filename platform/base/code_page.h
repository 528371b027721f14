// Device-internal: the Windows-1252 code page's characters at 0x80 to 0x9F, where Latin-1 has
// control codes. The fonts show those units as these characters, and the code-page calls
// convert with them, so that what is shown, copied and typed agrees. The table and its two
// look-ups sit in the public platform/code_page_1252.h, which the content compiler shares.
#pragma once

#include "platform/code_page_1252.h"
