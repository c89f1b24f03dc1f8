#pragma once
// ANSI text may be in a double-byte code page (Shift-JIS among them), where the
// second byte of a character can be the byte of "\", ":" or "." and then is no
// delimiter. The lead-byte test is a parameter so that path code stays portable
// and can be checked against a known code page anywhere.
#include <cstddef>
#include <string>

#include "base/errors.h"
#include "base/messages.h"

using LeadByteTest = bool (*)(unsigned char byte);

// The system's ANSI code page. Natively paths are UTF-8 or single-byte text, so
// no byte leads a double-byte character.
bool IsAnsiLeadByte(unsigned char byte);

// Code page 932.
inline bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Index of the character after the one starting at pos. A lead byte at the very
// end has no second byte and stands alone.
inline size_t NextCharStart(const std::string& text, size_t pos, LeadByteTest isLead) {
  return (isLead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) ? pos + 2 : pos + 1;
}

// True when the byte at index is the second byte of a double-byte character.
// Raises ERangeError for an index past the end.
inline bool IsTrailByte(const std::string& text, size_t index, LeadByteTest isLead) {
  if (index >= text.size()) throw ERangeError(messages::kRangeError);
  size_t pos = 0;
  while (pos < index) {
    size_t next = NextCharStart(text, pos, isLead);
    if (next > index) return true;
    pos = next;
  }
  return false;
}
