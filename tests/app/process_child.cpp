#include "tests/app/process_child.h"

// After windows.h, which it relies on.
#include <tlhelp32.h>

#include <cctype>
#include <stdexcept>
#include <vector>

#include "tests/support/time_scale.h"

ChildProcess ChildProcess::StartSuspended(const std::wstring& commandLine) {
  std::vector<wchar_t> text(commandLine.begin(), commandLine.end());
  text.push_back(L'\0');  // CreateProcessW may write into the command line
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(nullptr, text.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &info))
    throw std::runtime_error("CreateProcess failed with error " + std::to_string(GetLastError()));
  return ChildProcess(info.hProcess, info.hThread, info.dwProcessId);
}

void ChildProcess::Resume() {
  ResumeThread(thread_.Get());
}

bool ChildProcess::Running() const {
  return process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs) const {
  return WaitForSingleObject(process_.Get(), ScaledMs(timeoutMs)) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.Get(), &code);
  return code;
}

void ChildProcess::Kill() {
  if (!Running()) return;
  TerminateProcess(process_.Get(), 1);
  WaitForSingleObject(process_.Get(), ScaledMs(10000));
}

std::string WinePathOf(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::vector<std::string> LoadedLibraries(DWORD processId) {
  UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
  if (snapshot.Get() == INVALID_HANDLE_VALUE) {
    snapshot.Abandon();
    throw std::runtime_error("no list of the process's modules: error " + std::to_string(GetLastError()));
  }
  std::vector<std::string> names;
  MODULEENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot.Get(), &entry); more; more = Module32Next(snapshot.Get(), &entry)) {
    std::string name = entry.szModule;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(name);
  }
  return names;
}
