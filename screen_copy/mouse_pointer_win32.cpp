#include "screen_copy/mouse_pointer_win32.h"

#include <windows.h>

#include "base/handles_win32.h"

namespace {
// CURSOR_SUPPRESSED, which Windows 8 and later set.
constexpr DWORD kCursorSuppressed = 0x00000002;

// The two bitmaps GetIconInfo makes for the caller.
class IconBitmaps {
 public:
  explicit IconBitmaps(const ICONINFO& info) : mask_(info.hbmMask), colour_(info.hbmColor) {}

 private:
  UniqueBitmap mask_;
  UniqueBitmap colour_;
};

// While a program starts, Windows shows the arrow with a busy circle
// (IDC_APPSTARTING) for it. A capture from a shortcut's hot key runs then, and
// that pointer is this program's start, standing for the arrow the user had
// before pressing the key. Looked for only in a shape that could be copied:
// under Wine, where another program's shape cannot be, loading the animated
// shape would cost a silent run for nothing.
bool IsStartingPointer(HCURSOR shown) {
  return shown == LoadCursorW(nullptr, MAKEINTRESOURCEW(32650));  // IDC_APPSTARTING
}
}  // namespace

bool Win32MousePointer::Position(Point& position) {
  POINT at = {};
  if (!GetCursorPos(&at)) return false;
  position = {at.x, at.y};
  return true;
}

bool Win32MousePointer::Take(Shot& shot) {
  CURSORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info) || !info.hCursor) return false;
  // Hidden (no flag), or not drawn because touch or pen is in use.
  if (!(info.flags & CURSOR_SHOWING) || (info.flags & kCursorSuppressed)) return false;
  // A copy, so that the shape stays whatever its owner does with it meanwhile.
  // Under Wine the shape of another process cannot be copied (or drawn).
  UniqueIcon shape(CopyIcon(info.hCursor));
  if (shape && IsStartingPointer(info.hCursor))
    shape.Reset(CopyIcon(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))));  // IDC_ARROW
  ICONINFO parts = {};
  if (!shape || !GetIconInfo(shape.Get(), &parts)) return false;
  IconBitmaps bitmaps(parts);
  shot.shape = PointerShape::Of(shape.Abandon());
  shot.left = info.ptScreenPos.x - static_cast<int32_t>(parts.xHotspot);
  shot.top = info.ptScreenPos.y - static_cast<int32_t>(parts.yHotspot);
  return true;
}

void Win32MousePointer::Release(PointerShape shape) {
  DestroyIcon(shape.As<HICON>());
}

void Win32MousePointer::Draw(PointerShape shape, int32_t left, int32_t top, SurfaceBitmap& image) {
  UniqueMemoryDC surface(CreateCompatibleDC(nullptr));
  if (!surface) return;
  SelectedObject selected(surface.Get(), image.Surface().As<HGDIOBJ>());
  // At the shape's own size, its mask and colour as the system combines them
  // on the screen (an inverting I-beam inverts). Windows documents no way to
  // learn the size at which it shows a pointer (on a display of another scale,
  // or with a larger pointer chosen in its accessibility settings), so none is
  // guessed.
  DrawIconEx(surface.Get(), left, top, shape.As<HICON>(), 0, 0, 0, nullptr, DI_NORMAL);
  GdiFlush();  // the writers read the bits right after
}
