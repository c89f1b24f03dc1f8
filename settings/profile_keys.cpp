#include "settings/profile_keys.h"

namespace {
bool IsAsciiLetterOrDigit(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

wchar_t AsciiLower(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}
}  // namespace

bool MayNameKey(const std::wstring& listed, const std::wstring& key) {
  for (wchar_t c : listed)
    if (!IsAsciiLetterOrDigit(c)) return true;
  if (listed.size() != key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i)
    if (AsciiLower(listed[i]) != AsciiLower(key[i])) return false;
  return true;
}
