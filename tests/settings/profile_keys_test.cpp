#include "settings/profile_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileKeys, AListedNameMayNameTheKeyInAnyCaseAndNoOther) {
  const struct {
    const wchar_t* listed;
    const wchar_t* key;
    bool may;
  } cases[] = {
      {L"Prefix", L"Prefix", true},
      {L"PREFIX", L"Prefix", true},
      {L"prefix", L"Prefix", true},
      {L"Prefix", L"Path", false},
      {L"Prefixes", L"Prefix", false},
      {L"Prefi", L"Prefix", false},
      {L"Beep2", L"Beep", false},
      {L"", L"Beep", false},
      // Characters the system may fold or pass over in its own way.
      {L"Pref\u0131x", L"Prefix", true},  // a dotless i
      {L"Pre-fix", L"Prefix", true},
      {L"Prefix\u00E9", L"Prefix", true},
      {L"x y", L"Beep", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "listed " << testing::PrintToString(std::wstring(c.listed)));
    EXPECT_EQ(MayNameKey(c.listed, c.key), c.may);
  }
}

}  // namespace
