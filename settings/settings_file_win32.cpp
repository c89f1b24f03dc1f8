#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/checked_math.h"
#include "base/executable_path.h"
#include "base/hot_key.h"
#include "base/messages.h"
#include "base/path_exists.h"
#include "base/path_parts.h"
#include "base/text.h"
#include "base/wide_path_win32.h"
#include "settings/profile_keys.h"
#include "settings/profile_values.h"
#include "settings/settings_file.h"
#include "settings/settings_text_win32.h"
#include "settings/settings_write_error.h"

namespace {
const wchar_t kSection[] = L"Quarvelin";
// A value longer than this buffer holds is cut by the profile function, as the
// earlier program cut it; only the folder is read whole, as a cut one names
// another folder or none.
const DWORD kValueBufferSize = 2048;

enum class Length { Cut, Whole };

// What the profile functions read for the key, or with no key the names of the
// section's keys, each ending in a null; read again into a larger buffer until
// it is whole, unless it may be cut.
std::wstring ReadProfileText(const std::string& path, const wchar_t* key, const wchar_t* defaultValue,
                             Length length) {
  std::wstring buffer(kValueBufferSize, L'\0');
  // A value that fills the buffer is cut there, or fits it exactly; a list of
  // names cut short comes back as the buffer's size less two.
  const size_t fullBelow = key ? 1 : 2;
  for (;;) {
    const DWORD read = GetPrivateProfileStringW(kSection, key, defaultValue, &buffer[0],
                                                static_cast<DWORD>(buffer.size()), WidePath(path).c_str());
    if (length == Length::Cut || read + fullBelow < buffer.size()) return buffer.substr(0, read);
    buffer.resize(checked::Mul<size_t>(buffer.size(), 2));
  }
}

// The names of the section's keys as the profile functions list them, in the
// order of their lines; a line without "=" is not listed.
std::vector<std::wstring> KeysOfSection(const std::string& path) {
  const std::wstring names = ReadProfileText(path, nullptr, L"", Length::Whole);
  std::vector<std::wstring> keys;
  for (size_t at = 0; at < names.size();) {
    const size_t end = std::min(names.find(L'\0', at), names.size());
    keys.push_back(names.substr(at, end - at));
    at = end + 1;
  }
  return keys;
}

// The file the profile functions read the settings from: the settings file
// itself, or a UTF-16LE copy of it where they would read it wrongly (UTF-8 taken
// for the ANSI code page, UTF-16 without its mark or big-endian). Without a copy
// they read the file itself, as the system reads it.
class ProfileSource {
 public:
  explicit ProfileSource(const std::string& iniFileName) : path_(iniFileName) {
    const std::string bytes = ReadSettingsBytes(iniFileName).value_or(std::string());
    const FileEncoding encoding = DetectFileEncoding(bytes);
    if (!ProfileFunctionsKeep(encoding)) {
      copy_ = std::make_unique<Utf16Copy>(bytes, encoding);
      if (!copy_->Path().empty()) path_ = copy_->Path();
    }
    keys_ = KeysOfSection(path_);
  }
  const std::string& Path() const { return path_; }

  // Whether the key may stand in the section, by one reading of its list of
  // keys: a key it certainly lacks reads as its default without the file being
  // opened again for it, which most keys of most files are.
  bool MayHold(const wchar_t* key) const {
    for (const std::wstring& listed : keys_)
      if (MayNameKey(listed, key)) return true;
    return false;
  }

 private:
  std::string path_;
  std::unique_ptr<Utf16Copy> copy_;
  std::vector<std::wstring> keys_;
};

// A key the section lacks, or has only on lines without "=", reads as the
// default, which the profile functions would give back as it is (none of the
// program's ends in a blank, which they would drop).
std::string ReadString(const ProfileSource& source, const wchar_t* key, const wchar_t* defaultValue,
                       Length length = Length::Cut) {
  if (!source.MayHold(key)) return WideToUtf8(defaultValue);
  return WideToUtf8(ReadProfileText(source.Path(), key, defaultValue, length));
}

bool ReadBool(const ProfileSource& source, const wchar_t* key, bool defaultValue) {
  return ProfileTextToBool(ReadString(source, key, L""), defaultValue);
}

[[noreturn]] void ThrowCannotWrite(const std::string& iniFileName) {
  throw ESettingsWriteError(messages::Format(messages::kCannotWrite, iniFileName));
}

// A file keeps its encoding while it can hold every value: an ANSI file stays
// as the earlier program wrote it. A value the ANSI code page cannot hold, or a
// file the profile functions would write wrongly, makes the file UTF-16LE with
// its byte-order mark first, every line kept, which the profile functions then
// keep; nothing is ever stored as "?". A file whose bytes cannot be read is not
// written: what it holds is not known.
void PrepareEncodingFor(const std::string& iniFileName, const std::string& prefix, const std::string& path) {
  const std::optional<std::string> bytes = ReadSettingsBytes(iniFileName);
  if (!bytes) ThrowCannotWrite(iniFileName);
  const FileEncoding encoding = DetectFileEncoding(*bytes);
  if (!ProfileFunctionsKeep(encoding) ||
      (encoding == FileEncoding::Ansi && !(AnsiCodePageHolds(prefix) && AnsiCodePageHolds(path))))
    ConvertToUtf16(iniFileName, *bytes, encoding);
}

// How many lines of the section give the key a value, by the profile
// functions' own list of its keys (names compare without regard to case, as
// theirs do). The file is one the profile functions read as it is:
// PrepareEncodingFor has run.
size_t CopiesOfKey(const std::string& iniFileName, const wchar_t* key) {
  size_t copies = 0;
  for (const std::wstring& listed : KeysOfSection(iniFileName))
    if (lstrcmpiW(listed.c_str(), key) == 0) ++copies;
  return copies;
}

// A null value removes the key's first line.
void RemoveFirstLineOfKey(const std::string& iniFileName, const wchar_t* key) {
  if (!WritePrivateProfileStringW(kSection, key, nullptr, WidePath(iniFileName).c_str()))
    ThrowCannotWrite(iniFileName);
}

// A key that stands more than once in the section (written twice by hand, or by
// another program) reads from its first line, while the profile functions
// change or remove only that line: a later copy would take over at the next
// start. Removes the key's first lines until keep copies are left. A line of the
// key without "=" reads as if the key were absent, is not listed, and is still
// the first line of it: it goes as well. A line goes each round, and a file has
// fewer lines than bytes, which bounds the rounds whatever the profile functions
// make of the file.
void RemoveCopiesOfKey(const std::string& iniFileName, const wchar_t* key, size_t keep) {
  if (CopiesOfKey(iniFileName, key) <= keep) return;
  const size_t bytes = ReadSettingsBytes(iniFileName).value_or(std::string()).size();
  for (size_t round = 0; CopiesOfKey(iniFileName, key) > keep; ++round) {
    if (round > bytes) ThrowCannotWrite(iniFileName);
    RemoveFirstLineOfKey(iniFileName, key);
  }
}

// The key's last copy takes the value, those before it gone; a key that stands
// once is written as it always was. A line without "=" before the last copy
// takes the value instead and becomes a copy, which the next round removes.
void WriteString(const std::string& iniFileName, const wchar_t* key, const std::string& value) {
  do {
    RemoveCopiesOfKey(iniFileName, key, 1);
    if (!WritePrivateProfileStringW(kSection, key, Utf8ToWide(value).c_str(), WidePath(iniFileName).c_str()))
      ThrowCannotWrite(iniFileName);
  } while (CopiesOfKey(iniFileName, key) > 1);
}

void WriteBool(const std::string& iniFileName, const wchar_t* key, bool value) {
  WriteString(iniFileName, key, value ? "1" : "0");
}

// A later choice: its value written when it is chosen, every line of the key
// removed when it is not. A file without it is left alone.
void WriteLaterValue(const std::string& iniFileName, const wchar_t* key,
                     const std::optional<std::string>& value) {
  if (value) return WriteString(iniFileName, key, *value);
  RemoveCopiesOfKey(iniFileName, key, 0);
}

void WriteLaterChoice(const std::string& iniFileName, const wchar_t* key, bool chosen) {
  WriteLaterValue(iniFileName, key, chosen ? std::optional<std::string>("1") : std::nullopt);
}

// The hot key as the user chose it; text that names no key is the default.
TShortCut ReadHotKey(const ProfileSource& source) {
  const std::optional<TShortCut> key = HotKeyFromText(ReadString(source, L"HotKey", L""));
  return key ? HotKeyAsTyped(*key) : kCtrlShiftF3;
}

// Whole seconds from 0 to kMaxDelaySeconds; anything else is no delay.
int ReadDelaySeconds(const ProfileSource& source) {
  const std::optional<int32_t> seconds = ProfileTextToInt(ReadString(source, L"DelaySeconds", L""));
  return seconds && *seconds >= 0 && *seconds <= kMaxDelaySeconds ? *seconds : 0;
}
}  // namespace

std::string SettingsFileName() {
  return ChangeFileExt(ExecutablePath(), ".ini");
}

CaptureSettings LoadSettings(const std::string& iniFileName) {
  const ProfileSource source(iniFileName);
  CaptureSettings settings;
  settings.FCaptureScreen = ReadBool(source, L"CaptureScreen", false);
  settings.FSaveBMPFormat = ReadBool(source, L"SaveBMPFormat", false);
  settings.FCaptureAllScreens = ReadBool(source, L"CaptureAllScreens", false);
  settings.FSavePNGFormat = ReadBool(source, L"SavePNGFormat", false);
  settings.FPrefix = ReadString(source, L"Prefix", L"Screen");
  settings.FPath = ReadString(source, L"Path", L"", Length::Whole);
  settings.FCopyToClipboard = ReadBool(source, L"CopyToClipboard", false);
  settings.FCapturePointer = ReadBool(source, L"CapturePointer", false);
  settings.FHotKey = ReadHotKey(source);
  settings.FCaptureScreenUnderPointer = ReadBool(source, L"CaptureScreenUnderPointer", false);
  settings.FNameByDateTime = ReadBool(source, L"NameByDateTime", false);
  settings.FDelaySeconds = ReadDelaySeconds(source);
  settings.FBeep = ReadBool(source, L"Beep", true);
  settings.FCaptureRegion = ReadBool(source, L"CaptureRegion", false);
  settings.FLastRegion = ProfileTextToRect(ReadString(source, L"LastRegion", L""));
  settings.FCopyPath = ReadBool(source, L"CopyPath", false);
  settings.FSaveWebPFormat = ReadBool(source, L"SaveWebPFormat", false);
  if (!DirectoryExists(settings.FPath)) settings.FPath = ExtractFilePath(ExecutablePath());
  return settings;
}

void SaveSettings(const std::string& iniFileName, const CaptureSettings& settings) {
  // The source and the format that win, as their keys store them.
  CaptureSettings stored = settings;
  ChooseSource(stored, SourceOf(settings));
  ChooseFormat(stored, FormatOf(settings));
  PrepareEncodingFor(iniFileName, stored.FPrefix, stored.FPath);
  // All screens are the primary screen to an earlier copy, PNG and WebP are JPEG.
  WriteBool(iniFileName, L"CaptureScreen", stored.FCaptureScreen);
  WriteBool(iniFileName, L"SaveBMPFormat", stored.FSaveBMPFormat);
  WriteString(iniFileName, L"Prefix", stored.FPrefix);
  WriteString(iniFileName, L"Path", stored.FPath);
  WriteLaterChoice(iniFileName, L"CaptureAllScreens", stored.FCaptureAllScreens);
  WriteLaterChoice(iniFileName, L"SavePNGFormat", stored.FSavePNGFormat);
  WriteLaterChoice(iniFileName, L"CopyToClipboard", stored.FCopyToClipboard);
  WriteLaterChoice(iniFileName, L"CapturePointer", stored.FCapturePointer);
  WriteLaterValue(
      iniFileName, L"HotKey",
      stored.FHotKey == kCtrlShiftF3 ? std::nullopt : std::optional<std::string>(HotKeyText(stored.FHotKey)));
  WriteLaterChoice(iniFileName, L"CaptureScreenUnderPointer", stored.FCaptureScreenUnderPointer);
  WriteLaterChoice(iniFileName, L"NameByDateTime", stored.FNameByDateTime);
  // A delay the file could not hold is written as the nearest it holds.
  const int delay = std::clamp(stored.FDelaySeconds, 0, kMaxDelaySeconds);
  WriteLaterValue(iniFileName, L"DelaySeconds",
                  delay == 0 ? std::nullopt : std::optional<std::string>(std::to_string(delay)));
  // The beep is on unless the file says otherwise.
  WriteLaterValue(iniFileName, L"Beep", stored.FBeep ? std::nullopt : std::optional<std::string>("0"));
  WriteLaterChoice(iniFileName, L"CaptureRegion", stored.FCaptureRegion);
  WriteLaterChoice(iniFileName, L"CopyPath", stored.FCopyPath);
  // WebP is PNG to a copy that knows PNG, and JPEG to one that does not.
  WriteLaterChoice(iniFileName, L"SaveWebPFormat", stored.FSaveWebPFormat);
}

void SaveLastRegion(const std::string& iniFileName, const Rect& region) {
  PrepareEncodingFor(iniFileName, "", "");
  WriteString(iniFileName, L"LastRegion", RectToProfileText(region));
}
