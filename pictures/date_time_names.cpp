#include "pictures/date_time_names.h"

#include <cstdio>
#include <string>

#include "pictures/file_errors.h"
#include "pictures/lFileFuncs.h"

namespace {
// Far more than can be captured in a second, and few enough to try in one.
constexpr int kMaxNamesInASecond = 10000;
}  // namespace

std::string DateTimeText(const LocalTime& time) {
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

OutputFile ClaimDateTimeFile(const std::string& Path, const std::string& Prefix, const std::string& Ext,
                             const LocalTime& time) {
  const std::string stem = Path + Prefix + DateTimeText(time);
  // No suffix changes it.
  RefuseNameNoFileCanHave(stem + Ext);
  std::string name;
  // Each name is claimed by creating it, so a capture that loses the race for
  // one moves on to the next; "_2" sorts after the name without a suffix and
  // before the next second's.
  for (int count = 1; count <= kMaxNamesInASecond; ++count) {
    name = count == 1 ? stem + Ext : stem + "_" + std::to_string(count) + Ext;
    OutputFile file = OutputFile::CreateNew(name);
    if (file.IsOpen()) return file;
  }
  ThrowCannotCreate(name);
}
