#include "settings/settings_text_win32.h"

#include <windows.h>

#include "base/errors.h"
#include "base/messages.h"
#include "base/text.h"
#include "base/wide_path_win32.h"

namespace {
struct CloseFile {
  void operator()(HANDLE file) const { CloseHandle(file); }
};
using UniqueFile = UniqueHandle<HANDLE, CloseFile>;

UniqueFile Open(const std::string& path, DWORD access, DWORD disposition) {
  HANDLE file = CreateFileW(WidePath(path).c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return UniqueFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool WriteWhole(const std::string& path, const std::wstring& text) {
  UniqueFile file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (!file) return false;
  std::string bytes = "\xFF\xFE";
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  DWORD written = 0;
  return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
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
}  // namespace

std::string ReadFileBytes(const std::string& path) {
  UniqueFile file = Open(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) return std::string();
  LARGE_INTEGER size;
  // A settings file is small; one of more than 16 MiB is not one to read whole.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (16 << 20)) return std::string();
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
    return std::string();
  bytes.resize(read);
  return bytes;
}

void ConvertToUtf16(const std::string& path, FileEncoding from) {
  if (!WriteWhole(path, Decode(ReadFileBytes(path), from)))
    throw ESettingsWriteError(messages::Format(messages::kCannotWrite, path));
}

Utf16Copy::Utf16Copy(const std::string& bytes, FileEncoding from) {
  wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"qvs", 0, name)) return;
  const std::string path = WideToUtf8(name);
  if (WriteWhole(path, Decode(bytes, from)))
    path_ = path;
  else
    DeleteFileW(name);
}

Utf16Copy::~Utf16Copy() {
  if (!path_.empty()) DeleteFileW(WidePath(path_).c_str());
}
