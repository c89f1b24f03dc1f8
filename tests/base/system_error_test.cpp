#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/system_error_win32.h"

namespace {

TEST(OleCheck, SuccessesPassAndFailuresCarryTheirCodeAndTheSystemsText) {
  EXPECT_NO_THROW(OleCheck(S_OK));
  EXPECT_NO_THROW(OleCheck(S_FALSE));
  try {
    OleCheck(E_FAIL);
    FAIL() << "no error";
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), E_FAIL);
    EXPECT_EQ(e.Message(), OleErrorMessage(E_FAIL));
  }
}

TEST(OleErrorMessage, TheSystemsTextWithoutItsLineBreak) {
  char raw[512] = {};
  ASSERT_NE(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           static_cast<DWORD>(E_FAIL), 0, raw, sizeof raw, nullptr),
            0u);
  const std::string message = OleErrorMessage(E_FAIL);
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(std::string(raw).rfind(message, 0), 0u) << raw;
  EXPECT_NE(message.back(), '\n');
}

TEST(OleErrorMessage, ACodeWithoutSystemTextShowsTheNumber) {
  EXPECT_EQ(OleErrorMessage(static_cast<HRESULT>(0x8ABC1234)), "OLE エラー 8ABC1234");
}

}  // namespace
