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

std::string FirstDateTimeFileName(const std::string& Path, const std::string& Prefix, const std::string& Ext,
                                  const LocalTime& time) {
  const std::string name = Path + Prefix + DateTimeText(time) + Ext;
  // No suffix changes it.
  RefuseNameNoFileCanHave(name);
  return name;
}

std::string ClaimDateTimeFile(OutputFile& file, const std::string& Path, const std::string& Prefix,
                              const std::string& Ext, const LocalTime& time) {
  std::string name = FirstDateTimeFileName(Path, Prefix, Ext, time);
  const std::string stem = Path + Prefix + DateTimeText(time);
  // A capture that loses the race for one name moves on to the next; "_2"
  // sorts after the name without a suffix and before the next second's.
  for (int count = 2; !file.Publish(name); ++count) {
    if (count > kMaxNamesInASecond) ThrowCannotCreate(name);
    name = stem + "_" + std::to_string(count) + Ext;
  }
  return name;
}
