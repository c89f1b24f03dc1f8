// Lays the windows on the desktop out in two columns, each in a cell of its own
// and those below a little to the right, as a user with several programs open
// might have them: the desktop picture of the PNG benchmark.
#include <windows.h>

#include <vector>

namespace {
BOOL CALLBACK CollectProgramWindows(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION &&
      !GetWindow(window, GW_OWNER))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}
}  // namespace

int main() {
  std::vector<HWND> windows;
  EnumWindows(CollectProgramWindows, reinterpret_cast<LPARAM>(&windows));
  if (windows.empty()) return 1;
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int count = static_cast<int>(windows.size()), columns = count > 1 ? 2 : 1;
  const int rows = (count + columns - 1) / columns;
  const int width = (area.right - area.left) / columns, height = (area.bottom - area.top) / rows;
  for (int i = 0; i < count; ++i)
    MoveWindow(windows[i], area.left + (i % columns) * width + 20 * (i / columns),
               area.top + (i / columns) * height, width, height, TRUE);
  return 0;
}
