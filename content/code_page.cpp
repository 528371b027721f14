// The Windows-1252 half of the content's character set.
#include "content/code_page.h"

#include "platform/code_page_1252.h"

bool CodePageByte(char32_t character, uint8_t* byte) {
  return CodePage1252Byte(character, byte);
}
