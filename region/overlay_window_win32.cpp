#include "region/overlay_window_win32.h"

#include <cstring>
#include <vector>

#include "base/errors.h"
#include "base/messages.h"
#include "base/product.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "region/overlay_picture.h"

namespace {

// Windows 8.1 sends it as a window moves to a display of another scale, with
// a new size to take: the overlay keeps its own, every pixel 1:1.
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

struct DeleteRegion {
  void operator()(HRGN region) const { DeleteObject(region); }
};
using UniqueRegion = UniqueHandle<HRGN, DeleteRegion>;

Point CursorPoint() {
  POINT p = {0, 0};
  GetCursorPos(&p);
  return {p.x, p.y};
}

// The picture is read where the window lies, pixel for pixel.
const RegionScene& Fitting(const RegionScene& scene, const Rect& area) {
  if (scene.area.left != area.left || scene.area.top != area.top || scene.area.right != area.right ||
      scene.area.bottom != area.bottom || scene.picture.Width() != area.right - area.left ||
      scene.picture.Height() != area.bottom - area.top)
    throw ERangeError(messages::kRangeError);
  return scene;
}
}  // namespace

OverlayBuffers::OverlayBuffers(const Rect& area)
    : area(area),
      dimmed(area.right - area.left, area.bottom - area.top),
      back(dimmed.Pixels().width, dimmed.Pixels().height) {
  // Every page of both written once now, while the screen is copied: the
  // system's first touch of each costs more than the dimming, and the first
  // paint may compose most of the screen in the back buffer (the outline of a
  // large window under the pointer).
  for (const Canvas* canvas : {&dimmed.Pixels(), &back.Pixels()})
    std::memset(canvas->bits, 0, canvas->stride * static_cast<size_t>(canvas->height));
}

void OverlayBuffers::Dim(const RegionScene& scene) const {
  PaintDimmed(Fitting(scene, area).picture, dimmed.Pixels());
}

OverlayWindow::OverlayWindow(const WindowClass& windowClass, const OverlayBuffers& buffers)
    : area_(buffers.area),
      dimmed_(buffers.dimmed),
      back_(buffers.back),
      dimmedDC_(CreateCompatibleDC(nullptr)),
      backDC_(CreateCompatibleDC(nullptr)) {
  if (!dimmedDC_ || !backDC_) ThrowLastError();
  dimmedSelected_.emplace(dimmedDC_.Get(), dimmed_.Bitmap());
  backSelected_.emplace(backDC_.Get(), back_.Bitmap());
  CreateWindowOf(windowClass, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kProductName, WS_POPUP, area_.left, area_.top,
                 dimmed_.Pixels().width, dimmed_.Pixels().height, nullptr);
}

void OverlayWindow::Show(const RegionScene& scene) {
  scene_ = &Fitting(scene, area_);
  selection_.emplace(area_, scene.displays, scene.windows, CursorPoint(), GetSystemMetrics(SM_CXDRAG));
  ShowWindow(Window(), SW_SHOW);
  // The class's pointer shows at the mouse's next move; the crosshair at once.
  SetCursor(reinterpret_cast<HCURSOR>(GetClassLongPtrW(Window(), GCLP_HCURSOR)));
  SetForegroundWindow(Window());
  SetFocus(Window());
  UpdateWindow(Window());
}

bool OverlayWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
    case WM_KEYDOWN:
      OnInput(message, wParam, lParam);
      break;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_PAINT:
      Paint();
      break;
    case kDpiChanged:
      break;
    default:
      return false;
  }
  result = 0;
  return true;
}

void OverlayWindow::OnInput(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!selection_) return;  // not shown yet: nothing to select on
  const RegionView before = selection_->View();
  switch (message) {
    case WM_MOUSEMOVE:
      selection_->MoveTo(ScreenPoint(lParam));
      break;
    case WM_LBUTTONDOWN:
      SetCapture(Window());
      selection_->Press(ScreenPoint(lParam));
      break;
    case WM_LBUTTONUP:
      ReleaseCapture();
      selection_->Release(ScreenPoint(lParam));
      break;
    case WM_KEYDOWN:
      OnKey(wParam);
      break;
    default:  // the right button, Alt+F4
      selection_->Cancel();
      break;
  }
  if (!selection_->Finished()) Repaint(before);
}

void OverlayWindow::ReportException() noexcept {
  error_ = std::current_exception();
}

Point OverlayWindow::ScreenPoint(LPARAM lParam) const {
  // Signed: with the capture the pointer may be left of or above the window.
  return {static_cast<short>(LOWORD(lParam)) + area_.left, static_cast<short>(HIWORD(lParam)) + area_.top};
}

void OverlayWindow::OnKey(WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const Point before = selection_->Pointer();
  switch (key) {
    case VK_LEFT:
      selection_->Key(RegionKey::Left, shift);
      break;
    case VK_RIGHT:
      selection_->Key(RegionKey::Right, shift);
      break;
    case VK_UP:
      selection_->Key(RegionKey::Up, shift);
      break;
    case VK_DOWN:
      selection_->Key(RegionKey::Down, shift);
      break;
    case VK_SPACE:
      selection_->Key(RegionKey::Space, shift);
      break;
    case VK_RETURN:
      selection_->Key(RegionKey::Enter, shift);
      break;
    case VK_ESCAPE:
      selection_->Key(RegionKey::Escape, shift);
      break;
    default:
      return;
  }
  // The system's pointer follows the keys, so the next mouse move goes on from there.
  const Point after = selection_->Pointer();
  if (!selection_->Finished() && (after.x != before.x || after.y != before.y)) SetCursorPos(after.x, after.y);
}

void OverlayWindow::Repaint(const RegionView& before) {
  const Rect client = {0, 0, dimmed_.Pixels().width, dimmed_.Pixels().height};
  for (const Rect& changed : ChangedRects(before, selection_->View())) {
    const Rect r = Intersection({changed.left - area_.left, changed.top - area_.top,
                                 changed.right - area_.left, changed.bottom - area_.top},
                                client);
    if (IsEmpty(r)) continue;
    const RECT invalid = {r.left, r.top, r.right, r.bottom};
    InvalidateRect(Window(), &invalid, FALSE);
  }
}

// Each rectangle of the update region on its own: a change at one corner of
// the screen and one at the other repaint two small pieces, not the screen.
void OverlayWindow::Paint() {
  if (!selection_) {  // not shown yet: nothing of it is on the screen
    ValidateRect(Window(), nullptr);
    return;
  }
  UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
  if (!update) ThrowLastError();
  const bool hasUpdate = GetUpdateRgn(Window(), update.Get(), FALSE) > NULLREGION;
  PAINTSTRUCT paint;
  HDC target = BeginPaint(Window(), &paint);
  struct EndPaintGuard {
    HWND window;
    PAINTSTRUCT* paint;
    ~EndPaintGuard() { EndPaint(window, paint); }
  } endPaint{Window(), &paint};
  if (!target || !hasUpdate) return;
  const DWORD size = GetRegionData(update.Get(), 0, nullptr);
  std::vector<uint8_t> data(size);
  auto* region = reinterpret_cast<RGNDATA*>(data.data());
  if (size == 0 || GetRegionData(update.Get(), size, region) == 0) {
    PaintPart(target, paint.rcPaint, selection_->View());
    return;
  }
  const auto* parts = reinterpret_cast<const RECT*>(region->Buffer);
  const RegionView view = selection_->View();
  for (DWORD i = 0; i < region->rdh.nCount; ++i) PaintPart(target, parts[i], view);
}

// What lies outside everything drawn over the dimmed picture comes straight
// from the dimmed copy; only the rest is composed in the back buffer. So the
// first paint of the whole screen copies it once, not twice.
void OverlayWindow::PaintPart(HDC target, const RECT& part, const RegionView& view) {
  const Point origin = {area_.left, area_.top};
  const Rect screen = {part.left + origin.x, part.top + origin.y, part.right + origin.x,
                       part.bottom + origin.y};
  const Rect drawn = Intersection(screen, DrawnBounds(view));
  if (IsEmpty(drawn)) {
    BitBlt(target, part.left, part.top, part.right - part.left, part.bottom - part.top, dimmedDC_.Get(),
           part.left, part.top, SRCCOPY);
    return;
  }
  Compose(target, drawn, view);
  const Rect plain[] = {{screen.left, screen.top, screen.right, drawn.top},
                        {screen.left, drawn.bottom, screen.right, screen.bottom},
                        {screen.left, drawn.top, drawn.left, drawn.bottom},
                        {drawn.right, drawn.top, screen.right, drawn.bottom}};
  for (const Rect& r : plain)
    if (!IsEmpty(r))
      BitBlt(target, r.left - origin.x, r.top - origin.y, r.right - r.left, r.bottom - r.top, dimmedDC_.Get(),
             r.left - origin.x, r.top - origin.y, SRCCOPY);
}

void OverlayWindow::Compose(HDC target, const Rect& screen, const RegionView& view) {
  const Point origin = {area_.left, area_.top};
  const RECT part = {screen.left - origin.x, screen.top - origin.y, screen.right - origin.x,
                     screen.bottom - origin.y};
  // GDI's drawing into the back buffer must be done before it is written directly.
  GdiFlush();
  ComposeOverlay(scene_->picture, dimmed_.Pixels(), origin, view, screen, back_.Pixels());
  if (!IsEmpty(Intersection(screen, view.info))) {
    const Rect lines = MagnifierTextRect(view.info);
    RECT box = {lines.left - origin.x + 6, lines.top - origin.y + 2, lines.right - origin.x - 4,
                lines.bottom - origin.y};
    const SelectedObject font(backDC_.Get(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(backDC_.Get(), TRANSPARENT);
    constexpr uint32_t text = overlay_colours::kText;
    SetTextColor(backDC_.Get(), RGB(text >> 16 & 255, text >> 8 & 255, text & 255));
    for (const std::string& line : InfoLines(view)) {
      const std::wstring wide = Utf8ToWide(line);
      DrawTextW(backDC_.Get(), wide.c_str(), static_cast<int>(wide.size()), &box,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
      box.top += (lines.bottom - lines.top) / 2 - 1;
    }
  }
  BitBlt(target, part.left, part.top, part.right - part.left, part.bottom - part.top, backDC_.Get(),
         part.left, part.top, SRCCOPY);
}
