#include <cstring>

#include "tests/support/debug_output.h"

namespace {
constexpr DWORD kBufferSize = 4096;  // a process id, then the text
}  // namespace

DebugOutputListener::DebugOutputListener() {
  buffer_ =
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferSize, L"DBWIN_BUFFER");
  if (!buffer_ || GetLastError() == ERROR_ALREADY_EXISTS) return;
  bufferReady_ = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY");
  dataReady_ = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
  view_ = static_cast<const char*>(MapViewOfFile(buffer_, FILE_MAP_READ, 0, 0, kBufferSize));
  if (!bufferReady_ || !dataReady_ || !view_) return;
  listening_ = true;
  thread_ = std::thread([this] { Listen(); });
}

DebugOutputListener::~DebugOutputListener() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (view_) UnmapViewOfFile(view_);
  for (HANDLE handle : {dataReady_, bufferReady_, buffer_})
    if (handle) CloseHandle(handle);
}

void DebugOutputListener::Listen() {
  while (!stop_) {
    SetEvent(bufferReady_);
    if (WaitForSingleObject(dataReady_, 50) != WAIT_OBJECT_0) continue;
    DWORD process;
    std::memcpy(&process, view_, sizeof process);
    std::string text(view_ + sizeof process, strnlen(view_ + sizeof process, kBufferSize - sizeof process));
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.emplace_back(process, std::move(text));
  }
}

std::string DebugOutputListener::WrittenBy(DWORD processId) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string written;
  for (const auto& line : lines_)
    if (line.first == processId) written += line.second;
  return written.empty() ? "(none)" : written;
}
