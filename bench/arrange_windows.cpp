// Lays the windows on the desktop out in columns (two, or as many as the first
// argument says: one for each display of a wide desktop), each in a cell of its
// own and those below a little to the right, as a user with several programs
// open might have them: the desktop pictures of the PNG benchmark.
//   arrange_windows [COLUMNS]
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
BOOL CALLBACK CollectProgramWindows(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION &&
      !GetWindow(window, GW_OWNER))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<HWND> windows;
  EnumWindows(CollectProgramWindows, reinterpret_cast<LPARAM>(&windows));
  if (windows.empty()) return 1;
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int count = static_cast<int>(windows.size());
  const int columns = std::max(1, std::min(count, argc > 1 ? std::atoi(argv[1]) : 2));
  const int rows = (count + columns - 1) / columns;
  const int width = (area.right - area.left) / columns, height = (area.bottom - area.top) / rows;
  for (int i = 0; i < count; ++i)
    MoveWindow(windows[i], area.left + (i % columns) * width + 20 * (i / columns),
               area.top + (i / columns) * height, width, height, TRUE);
  return 0;
}
