#include <windows.h>

#include "base/dbcs.h"
#include "base/errors.h"
#include "base/executable_path.h"
#include "base/messages.h"
#include "base/path_exists.h"
#include "base/path_parts.h"
#include "base/text.h"
#include "settings/profile_values.h"
#include "settings/settings_file.h"

namespace {
const char kSection[] = "Quarvelin";
// Values longer than this buffer holds are cut by the profile function.
const DWORD kValueBufferSize = 2048;

std::string ReadString(const std::string& iniFileName, const char* key, const char* defaultValue) {
  char buffer[kValueBufferSize];
  DWORD length =
      GetPrivateProfileStringA(kSection, key, defaultValue, buffer, kValueBufferSize, iniFileName.c_str());
  return std::string(buffer, length);
}

bool ReadBool(const std::string& iniFileName, const char* key, bool defaultValue) {
  return ProfileTextToBool(ReadString(iniFileName, key, ""), defaultValue);
}

void WriteString(const std::string& iniFileName, const char* key, const std::string& value) {
  if (!WritePrivateProfileStringA(kSection, key, value.c_str(), iniFileName.c_str()))
    throw ESettingsWriteError(messages::Format(messages::kCannotWrite, AnsiToUtf8(iniFileName)));
}

void WriteBool(const std::string& iniFileName, const char* key, bool value) {
  WriteString(iniFileName, key, value ? "1" : "0");
}
}  // namespace

std::string SettingsFileName() {
  return ChangeFileExt(ExecutablePath(), ".ini", IsAnsiLeadByte);
}

CaptureSettings LoadSettings() {
  return LoadSettings(SettingsFileName());
}

CaptureSettings LoadSettings(const std::string& iniFileName) {
  return LoadSettings(iniFileName, ExtractFilePath(ExecutablePath(), IsAnsiLeadByte));
}

CaptureSettings LoadSettings(const std::string& iniFileName, const std::string& fallbackDirectory) {
  CaptureSettings settings;
  settings.FCaptureScreen = ReadBool(iniFileName, "CaptureScreen", false);
  settings.FSaveBMPFormat = ReadBool(iniFileName, "SaveBMPFormat", false);
  settings.FPrefix = ReadString(iniFileName, "Prefix", "Screen");
  settings.FPath = ReadString(iniFileName, "Path", "");
  if (!DirectoryExists(settings.FPath)) settings.FPath = fallbackDirectory;
  return settings;
}

void SaveSettings(bool captureScreen, bool saveBMPFormat, const std::string& prefix,
                  const std::string& path) {
  SaveSettings(SettingsFileName(), captureScreen, saveBMPFormat, prefix, path);
}

void SaveSettings(const std::string& iniFileName, bool captureScreen, bool saveBMPFormat,
                  const std::string& prefix, const std::string& path) {
  WriteBool(iniFileName, "CaptureScreen", captureScreen);
  WriteBool(iniFileName, "SaveBMPFormat", saveBMPFormat);
  WriteString(iniFileName, "Prefix", prefix);
  WriteString(iniFileName, "Path", path);
}
