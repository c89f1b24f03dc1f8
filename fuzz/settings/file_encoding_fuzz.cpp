// A settings file's bytes, any of them: its mark decides its encoding, text
// written in an encoding is told as that encoding, and reading UTF-16 gives back
// the text that was written.
#include <iconv.h>

#include <optional>
#include <string>

#include "base/text.h"
#include "fuzz/support/property.h"
#include "settings/file_encoding.h"

namespace {
const std::string kLeMark = "\xFF\xFE", kBeMark = "\xFE\xFF", kUtf8Mark = "\xEF\xBB\xBF";

std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

std::u16string LittleEndianUnits(const std::string& bytes) {
  std::u16string units;
  for (size_t at = 0; at + 1 < bytes.size(); at += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                   static_cast<unsigned char>(bytes[at + 1]) << 8);
  return units;
}

// Whole characters only: a surrogate without its partner becomes U+FFFD, and
// U+0000 is left out, as no text file holds it.
std::u16string WholeCharacters(const std::u16string& units) {
  std::u16string text;
  for (size_t at = 0; at < units.size(); ++at) {
    const char16_t unit = units[at];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool pairs = high && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] <= 0xDFFF;
    if (pairs) {
      text += unit;
      text += units[++at];
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      text += u'\uFFFD';
    } else if (unit != 0) {
      text += unit;
    }
  }
  return text;
}

std::string Utf8Bytes(const std::u16string& text) {
  std::string bytes;
  for (size_t at = 0; at < text.size(); ++at) {
    char32_t code = text[at];
    if (code >= 0xD800 && code <= 0xDBFF) code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
    if (code < 0x80) {
      bytes += static_cast<char>(code);
      continue;
    }
    const int more = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    const char32_t lead[] = {0, 0xC0, 0xE0, 0xF0};
    bytes += static_cast<char>(lead[more] | (code >> (6 * more)));
    for (int i = more - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
  }
  return bytes;
}

// The C library's reading of UTF-8, as UTF-16LE; nothing when the bytes are no UTF-8.
std::optional<std::u16string> LibraryUtf16(std::string bytes) {
  const iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
  Require(converter != reinterpret_cast<iconv_t>(-1), "the C library converts UTF-8", bytes);
  std::string out(2 * bytes.size(), '\0');
  char *in = &bytes[0], *to = &out[0];
  size_t inLeft = bytes.size(), outLeft = out.size();
  const bool read = iconv(converter, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!read) return std::nullopt;
  out.resize(out.size() - outLeft);
  return LittleEndianUnits(out);
}

void MarksDecide(const std::string& bytes) {
  Require(DetectFileEncoding(kLeMark + bytes) == FileEncoding::Utf16Le, "FF FE is UTF-16LE", bytes);
  Require(DetectFileEncoding(kBeMark + bytes) == FileEncoding::Utf16Be, "FE FF is UTF-16BE", bytes);
  Require(DetectFileEncoding(kUtf8Mark + bytes) == FileEncoding::Utf8, "EF BB BF is UTF-8", bytes);
}

void BytesWithoutMark(const std::string& bytes) {
  const FileEncoding found = DetectFileEncoding(bytes);
  if (bytes.compare(0, 2, kLeMark) == 0 || bytes.compare(0, 2, kBeMark) == 0 ||
      bytes.compare(0, 3, kUtf8Mark) == 0)
    return;
  Require(found != FileEncoding::Utf16Le && found != FileEncoding::Utf16Be, "only a mark tells marked UTF-16",
          bytes);
  if (bytes.find('\0') != std::string::npos) return;
  Require(found != FileEncoding::Utf16LeUnmarked, "text without zero bytes is no UTF-16", bytes);
  bool ascii = true;
  for (unsigned char byte : bytes) ascii = ascii && byte < 0x80;
  Require(!ascii || found == FileEncoding::Ansi, "ASCII alone is ANSI", bytes);
  const std::optional<std::u16string> text = LibraryUtf16(bytes);
  Require((found == FileEncoding::Utf8) == (text && !ascii), "UTF-8 is told as the C library reads it",
          bytes);
  if (!text) return;
  Require(Utf8Bytes(*text) == bytes, "UTF-8 made UTF-16 and back is the same bytes", bytes);
  Require(Utf16Length(bytes) == text->size(), "Utf16Length counts what the C library makes", bytes);
}

void Utf16RoundTrip(const std::u16string& text, const std::string& input) {
  const std::string little = Utf16Bytes(text, false), big = Utf16Bytes(text, true);
  Require(Utf16Text(kLeMark + little, FileEncoding::Utf16Le) == text, "UTF-16LE reads back", input);
  Require(Utf16Text(kBeMark + big, FileEncoding::Utf16Be) == text, "UTF-16BE reads back", input);
  Require(Utf16Text(little, FileEncoding::Utf16LeUnmarked) == text, "unmarked UTF-16LE reads back", input);
  Require(Utf16Text(kBeMark + big + "\x7F", FileEncoding::Utf16Be) == text, "a last odd byte is left out",
          input);

  std::u16string ascii;
  for (char16_t unit : text)
    if (unit >= 1 && unit < 0x80) ascii += unit;
  if (!ascii.empty())
    Require(DetectFileEncoding(Utf16Bytes(ascii, false)) == FileEncoding::Utf16LeUnmarked,
            "ASCII in UTF-16LE without a mark is told", input);
}

void Utf8Text(const std::u16string& units, const std::string& input) {
  const std::u16string text = WholeCharacters(units);
  const std::string utf8 = Utf8Bytes(text);
  bool ascii = true;
  for (char16_t unit : text) ascii = ascii && unit < 0x80;
  Require(DetectFileEncoding(utf8) == (ascii ? FileEncoding::Ansi : FileEncoding::Utf8),
          "UTF-8 beyond ASCII is told, ASCII is ANSI", input);
  Require(Utf16Length(utf8) == text.size(), "UTF-8 text makes as many UTF-16 units as it was written from",
          input);
  if (!ascii && utf8.compare(0, 3, kUtf8Mark) != 0) {
    // Cut inside its last character, which is beyond ASCII: no longer UTF-8 as a whole.
    size_t last = utf8.size() - 1;
    while ((static_cast<unsigned char>(utf8[last]) & 0xC0) == 0x80) --last;
    if (last + 1 < utf8.size())
      Require(DetectFileEncoding(utf8.substr(0, utf8.size() - 1)) != FileEncoding::Utf8,
              "UTF-8 cut short is no UTF-8", input);
  }
}
}  // namespace

void CheckProperties(const std::string& bytes) {
  MarksDecide(bytes);
  BytesWithoutMark(bytes);

  const std::u16string units = LittleEndianUnits(bytes);
  Utf16RoundTrip(units, bytes);
  Utf8Text(units, bytes);
}
