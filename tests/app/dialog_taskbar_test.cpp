#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

#include "tests/app/dialog_driver.h"

namespace {

// The width and height of an icon's image; 0 x 0 for no icon.
std::pair<int, int> IconSize(HICON icon) {
  ICONINFO info = {};
  if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bitmap = {};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  const int height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;  // a mask-only icon is two high
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, height};
}

bool Greyed(HMENU menu, UINT command) {
  UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_GRAYED);
}

TEST(DialogTaskbar, TheHiddenWindowStandsForTheFormWhileItIsShown) {
  ScratchDialog run;
  TApplication& application = run.session.application;
  ASSERT_TRUE(run.session.Show());
  HWND form = run.form.Handle();
  HWND app = application.Handle();

  EXPECT_EQ(GetWindow(form, GW_OWNER), app);
  EXPECT_TRUE(IsWindowVisible(app));
  wchar_t title[64] = {};
  GetWindowTextW(app, title, 64);
  EXPECT_STREQ(title, L"Quarvelin v3");

  // Title bar, taskbar and Alt+Tab get the program's icon in an image made for
  // each size (this test program carries the same icon), not one scaled.
  const auto programIcon = [](int width, int height) {
    return reinterpret_cast<LONG_PTR>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                                 GetSystemMetrics(width), GetSystemMetrics(height),
                                                 LR_SHARED));
  };
  for (HWND window : {form, app}) {
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HICONSM), programIcon(SM_CXSMICON, SM_CYSMICON));
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HICON), programIcon(SM_CXICON, SM_CYICON));
    EXPECT_EQ(IconSize(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM))),
              std::make_pair(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
  }

  // Only the close item of the system menu works.
  HMENU menu = GetSystemMenu(form, FALSE);
  SendMessageW(form, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  EXPECT_TRUE(Greyed(menu, SC_MINIMIZE));
  EXPECT_TRUE(Greyed(menu, SC_MAXIMIZE));
  EXPECT_TRUE(Greyed(menu, SC_SIZE));
  EXPECT_FALSE(Greyed(menu, SC_CLOSE));

  // Minimising from the taskbar button takes the form with it; restoring brings it back.
  SendMessageW(app, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  run.session.Settle();
  EXPECT_TRUE(IsIconic(app));
  EXPECT_FALSE(IsWindowVisible(form));
  SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
  run.session.Settle();
  EXPECT_FALSE(IsIconic(app));
  EXPECT_TRUE(IsWindowVisible(form));

  // Its close item closes the form without saving, and the button goes with it.
  SendMessageW(app, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(run.session.PumpUntil([&] { return application.Terminated(); }));
  EXPECT_FALSE(IsWindowVisible(form));
  EXPECT_FALSE(IsWindowVisible(app));
  EXPECT_FALSE(PathExists(run.ini));
}

}  // namespace
