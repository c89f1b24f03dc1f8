#include "settings/file_encoding.h"

namespace {
// Whether the bytes are well-formed UTF-8 with at least one character beyond
// ASCII. Text in a code page (Western accents, Shift-JIS) almost never is.
bool IsUtf8BeyondAscii(const std::string& bytes) {
  bool beyondAscii = false;
  for (size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    size_t more;
    unsigned long code;
    if (byte < 0x80) {
      ++at;
      continue;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      more = 1, code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      more = 2, code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      more = 3, code = byte & 0x07;
    } else {
      return false;
    }
    if (at + more >= bytes.size()) return false;  // cut short at the end
    for (size_t i = 1; i <= more; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are no UTF-8.
    if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    beyondAscii = true;
    at += more + 1;
  }
  return beyondAscii;
}

// Text in a code page or in UTF-8 has no zero bytes. UTF-16LE has one after every
// ASCII character, and an INI file's brackets, names and line breaks are ASCII:
// its zero bytes stand in the second place of most pairs. Big-endian has them
// first, and so do the pairs of zero bytes a crash can leave after a file's text;
// a stray zero byte in ANSI text is one pair of many.
bool IsUnmarkedUtf16Le(const std::string& bytes) {
  size_t zeroSecond = 0, zeroFirst = 0, pairs = 0;
  for (size_t at = 0; at + 1 < bytes.size(); at += 2, ++pairs) {
    if (bytes[at] == '\0')
      ++zeroFirst;
    else if (bytes[at + 1] == '\0')
      ++zeroSecond;
  }
  return zeroSecond > zeroFirst && 2 * zeroSecond >= pairs;
}
}  // namespace

FileEncoding DetectFileEncoding(const std::string& bytes) {
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) return FileEncoding::Utf16Le;
  if (bytes.compare(0, 2, "\xFE\xFF") == 0) return FileEncoding::Utf16Be;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return FileEncoding::Utf8;
  if (IsUnmarkedUtf16Le(bytes)) return FileEncoding::Utf16LeUnmarked;
  return IsUtf8BeyondAscii(bytes) ? FileEncoding::Utf8 : FileEncoding::Ansi;
}

bool ProfileFunctionsKeep(FileEncoding encoding) {
  return encoding == FileEncoding::Ansi || encoding == FileEncoding::Utf16Le;
}

std::u16string Utf16Text(const std::string& bytes, FileEncoding encoding) {
  const bool bigEndian = encoding == FileEncoding::Utf16Be;
  std::u16string text;
  for (size_t at = encoding == FileEncoding::Utf16LeUnmarked ? 0 : 2; at + 1 < bytes.size(); at += 2) {
    const unsigned first = static_cast<unsigned char>(bytes[at]);
    const unsigned second = static_cast<unsigned char>(bytes[at + 1]);
    text += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return text;
}
