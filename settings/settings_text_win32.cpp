#include "settings/settings_text_win32.h"

#include <windows.h>

#include "base/message_wait_win32.h"
#include "base/messages.h"
#include "base/text.h"
#include "base/unique_file.h"
#include "base/wide_path_win32.h"
#include "settings/settings_write_error.h"

namespace {

// How long a file held without sharing is waited for: long enough for an editor
// or a sync tool to finish saving it, short enough not to hold up a capture.
const int kSharingRetries = 10;
const DWORD kSharingPauseMs = 50;

UniqueFile Open(const std::string& path, DWORD access, DWORD disposition) {
  return UniqueFile(CreateFileW(WidePath(path).c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

UniqueFile OpenForReading(const std::string& path) {
  for (int retry = 0;; ++retry) {
    UniqueFile file = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (file || GetLastError() != ERROR_SHARING_VIOLATION || retry == kSharingRetries) return file;
    // The configuration window may be open: it answers meanwhile.
    WaitAnsweringSentMessages(kSharingPauseMs);
  }
}

bool WriteUtf16(HANDLE file, const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// The text of a file in the given encoding, without a byte-order mark.
std::wstring Decode(const std::string& bytes, FileEncoding encoding) {
  if (encoding == FileEncoding::Utf8) {
    const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    return Utf8ToWide(marked ? bytes.substr(3) : bytes);
  }
  if (encoding == FileEncoding::Ansi) return AnsiToWide(bytes);
  const std::u16string text = Utf16Text(bytes, encoding);
  return std::wstring(text.begin(), text.end());
}

// A file written beside another to take its place in one step; removed when it
// does not get there.
class Replacement {
 public:
  explicit Replacement(const std::string& target)
      : target_(target), path_(target + "." + std::to_string(GetCurrentProcessId()) + ".new") {}
  ~Replacement() {
    if (written_) DeleteFileW(WidePath(path_).c_str());
  }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Flushed before it is closed: after a crash the name holds the old file or the
  // whole new one, never one whose bytes had not reached the disk.
  bool Write(const std::wstring& text) {
    UniqueFile file = Open(path_, GENERIC_WRITE, CREATE_ALWAYS);
    if (!file) return false;
    written_ = true;
    return WriteUtf16(file.Get(), text) && FlushFileBuffers(file.Get());
  }
  bool Replace() {
    if (!MoveFileExW(WidePath(path_).c_str(), WidePath(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return false;
    written_ = false;
    return true;
  }

 private:
  std::string target_;
  std::string path_;
  bool written_ = false;
};
}  // namespace

std::optional<std::string> ReadSettingsBytes(const std::string& path) {
  UniqueFile file = OpenForReading(path);
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    return std::nullopt;
  }
  LARGE_INTEGER size;
  // A settings file is small; one of more than 16 MiB is not one to read whole.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (16 << 20)) return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
    return std::nullopt;
  bytes.resize(read);
  return bytes;
}

void ConvertToUtf16(const std::string& path, const std::string& bytes, FileEncoding from) {
  Replacement replacement(path);
  if (!replacement.Write(Decode(bytes, from)) || !replacement.Replace())
    throw ESettingsWriteError(messages::Format(messages::kCannotWrite, path));
}

Utf16Copy::Utf16Copy(const std::string& bytes, FileEncoding from) {
  wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"qvs", 0, name)) return;
  const std::string path = WideToUtf8(name);
  bool written;
  {
    UniqueFile file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    written = file && WriteUtf16(file.Get(), Decode(bytes, from));
  }
  if (written)
    path_ = path;
  else
    DeleteFileW(name);
}

Utf16Copy::~Utf16Copy() {
  if (!path_.empty()) DeleteFileW(WidePath(path_).c_str());
}
