#include "base/dbcs.h"

bool IsAnsiLeadByte(unsigned char) {
  return false;
}
