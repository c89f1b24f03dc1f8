#pragma once
// A program started by a test or a benchmark. Its process and thread handles are
// owned here, and a child still running when its owner goes is killed, so that a
// failing test leaves nothing behind.
#include <windows.h>

#include <string>
#include <vector>

#include "base/handles_win32.h"

class ChildProcess {
 public:
  // Created suspended, so that whatever watches it is in place before it runs.
  // Raises std::runtime_error when the program cannot be started.
  static ChildProcess StartSuspended(const std::wstring& commandLine);

  ChildProcess(ChildProcess&&) = default;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ~ChildProcess() { Kill(); }

  void Resume();
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_.Get(); }
  bool Running() const;
  // False when it is still running after timeoutMs.
  bool WaitForExit(DWORD timeoutMs) const;
  DWORD ExitCode() const;
  // Ends it at once if it is still running.
  void Kill();

 private:
  ChildProcess(HANDLE process, HANDLE thread, DWORD id) : process_(process), thread_(thread), id_(id) {}

  UniqueKernelHandle process_;
  UniqueKernelHandle thread_;
  DWORD id_;
};

// The file names of the libraries loaded in a running process, lower-cased.
std::vector<std::string> LoadedLibraries(DWORD processId);

// The Windows name under Wine (Z:\...) of a file named by its Unix path.
std::string WinePathOf(const std::string& unixPath);
