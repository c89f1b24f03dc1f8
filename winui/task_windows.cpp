/*
 * Collects the calling thread's visible, enabled windows and disables them on construction;
 * destruction enables those that still exist and restores the active window.
 */
#include "winui/task_windows.h"

#include "base/errors.h"
#include "base/messages.h"

namespace {
struct Collection {
  std::vector<HWND>* windows;
  bool outOfMemory = false;
};

// Called by Windows: nothing may leave it by an exception.
BOOL CALLBACK Collect(HWND window, LPARAM param) noexcept {
  auto* collection = reinterpret_cast<Collection*>(param);
  // Windows already disabled are left out, so the destructor does not enable them.
  if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  try {
    collection->windows->push_back(window);
  } catch (...) {
    collection->outOfMemory = true;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

DisabledTaskWindows::DisabledTaskWindows() : active_(GetActiveWindow()) {
  Collection collection{&windows_};
  EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&collection));
  // Thrown before the first EnableWindow, because no destructor runs after a throwing constructor.
  if (collection.outOfMemory) throw EOutOfMemory(messages::kOutOfMemory);
  for (HWND window : windows_) EnableWindow(window, FALSE);
}

DisabledTaskWindows::~DisabledTaskWindows() {
  for (HWND window : windows_)
    if (IsWindow(window)) EnableWindow(window, TRUE);
  // Comes last because a disabled window cannot be activated.
  if (active_ && IsWindow(active_)) SetActiveWindow(active_);
}
