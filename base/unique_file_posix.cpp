#include <unistd.h>

#include "base/unique_file.h"

void CloseFile::operator()(FileHandle file) const {
  close(file);
}
