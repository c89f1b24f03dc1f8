#include <windows.h>

#include "base/text.h"

namespace {
std::wstring ToWide(UINT codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}
}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) {
  return ToWide(CP_UTF8, utf8);
}

std::wstring AnsiToWide(const std::string& ansi) {
  return ToWide(CP_ACP, ansi);
}

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], length, nullptr,
                      nullptr);
  return utf8;
}

bool AnsiCodePageHolds(const std::string& utf8) {
  if (GetACP() == CP_UTF8) return true;
  const std::wstring wide = Utf8ToWide(utf8);
  if (wide.empty()) return true;
  BOOL lost = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                         static_cast<int>(wide.size()), nullptr, 0, nullptr, &lost);
  return length > 0 && !lost;
}
