#include <windows.h>

#include "base/dbcs.h"

bool IsAnsiLeadByte(unsigned char byte) {
  return IsDBCSLeadByte(byte) != FALSE;
}
