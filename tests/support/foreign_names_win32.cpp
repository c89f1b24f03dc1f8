#include <windows.h>

#include "tests/support/foreign_names.h"

std::string ForeignFolderName() {
  return GetACP() == 932 ? "\xD0\xA1\xD0\xBD\xD0\xB8\xD0\xBC\xD0\xBA\xD0\xB8 \xF0\x9F\x93\xB7"  // Снимки 📷
                         : "\xE6\x97\xA5\xE6\x9C\xAC";                                          // 日本
}

std::string ForeignFileName() {
  return GetACP() == 932 ? "\xD0\x9A\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x80\xD0\xB0\xF0\x9F\x93\xB7"  // Камера📷
                         : "\xE5\x86\x99\xE7\x9C\x9F";                                         // 写真
}
