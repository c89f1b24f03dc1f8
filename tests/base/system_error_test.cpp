#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/errors.h"
#include "base/handles_win32.h"
#include "base/system_error_win32.h"
#include "base/unique_file.h"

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

// A failure read after an owner has gone is the failure's own, also when the
// release itself fails and sets an error of its own.
TEST(ThrowLastError, AnOwnerReleasedAfterTheFailureKeepsItsError) {
  struct SetsOutOfMemory {
    void operator()(int) const { SetLastError(ERROR_NOT_ENOUGH_MEMORY); }
  };
  // Handles whose release fails, made before the failure.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  DestroyWindow(gone);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  HANDLE closed = CreateFileW((std::wstring(folder) + L"qv-kept-error.tmp").c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(closed, INVALID_HANDLE_VALUE);
  CloseHandle(closed);
  const struct {
    const char* what;
    std::function<void()> ownAndRelease;
  } cases[] = {
      {"a window already gone (DestroyWindow fails)", [gone] { UniqueWindow window(gone); }},
      {"a file already closed (CloseHandle fails)", [closed] { UniqueFile file(closed); }},
      {"a release that sets an error", [] { UniqueHandle<int, SetsOutOfMemory> owned(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HANDLE missing = CreateFileW(L"C:\\qv-no-such-folder\\missing.bin", GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    ASSERT_EQ(missing, INVALID_HANDLE_VALUE);
    const DWORD failure = GetLastError();
    ASSERT_NE(failure, 0u);
    c.ownAndRelease();
    EXPECT_EQ(GetLastError(), failure);
    try {
      ThrowLastError();
    } catch (const EOSError& error) {
      EXPECT_EQ(error.Message(), SystemErrorText(failure));
    }
  }
}

}  // namespace
