// "quarvelin.exe /s" taken apart: the program's own start-up and one capture of
// the screen into a numbered file, the same calls in the same order as the
// program makes them (app/main.cpp, TfrmMain's silent run, CaptureAndSave), with
// the performance counter read between the steps into the shared memory that
// silent_run_bench names. It carries the program's resources (its manifest and
// icon) and reads its settings beside itself, as the program does: its copy is
// installed beside the program's with the same INI file under its own name.
//   staged_silent_run /s MAPPING_NAME
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/capture_system_win32.h"
#include "app/command_line.h"
#include "app/fMain.h"
#include "base/checked_math.h"
#include "base/dpi_awareness_win32.h"
#include "base/executable_path.h"
#include "base/product.h"
#include "base/system_dlls_win32.h"
#include "base/text.h"
#include "bench/silent_run_marks.h"
#include "hdr/hdr_copy.h"
#include "pictures/lFileFuncs.h"
#include "pictures/picture_formats.h"
#include "screen_copy/capture_areas.h"
#include "settings/settings_file.h"
#include "winui/application.h"

namespace {
using namespace silent_run_marks;

LONGLONG marks[kCount];

void MarkAt(Mark mark) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  marks[mark] = now.QuadPart;
}

// The readings into silent_run_bench's block; the last one as WinMain returns.
void Report(const std::string& mappingName) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, Utf8ToWide(mappingName).c_str());
  if (!mapping) return;
  if (auto* block = static_cast<Block*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Block)))) {
    for (int i = 0; i < kCount; ++i) block->at[i] = marks[i];
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    block->returning = now.QuadPart;
    UnmapViewOfFile(block);
  }
  CloseHandle(mapping);
}

// CaptureAndSave's steps for the primary screen into a numbered file, without
// the pointer, in its order of acquiring and releasing.
void CaptureScreen(const CaptureSettings& settings) {
  Win32CaptureSystem system;
  const CaptureSystem parts = system.Parts();
  MarkAt(kCaptureSystem);
  parts.feedback.ShowBusyCursor();
  MarkAt(kBusyCursor);
  const CaptureArea area = PrimaryScreenArea(parts.screen);
  const ScreenDC dc = parts.screen.AcquireScreenDC();
  const int32_t width = checked::Sub(area.place.right, area.place.left);
  const int32_t height = checked::Sub(area.place.bottom, area.place.top);
  MarkAt(kSource);
  parts.clock.Now();
  const std::unique_ptr<WorkCrew> crew = MakeWriterCrew(FormatOf(settings), width, height);
  std::unique_ptr<SurfaceBitmap> image = parts.screen.CreateImage(width, height);
  parts.screen.CopyPixels(dc, area.place.left, area.place.top, *image);
  MarkAt(kCopy);
  CopyHdrDisplaysOver(parts.hdr, area.place, *image);
  MarkAt(kHdrLookUp);
  const PictureFormatInfo& format = FormatInfo(FormatOf(settings));
  const std::string name = FirstSerialFileName(settings.FPath, settings.FPrefix, format.extension);
  MarkAt(kNaming);
  // As every picture is saved: written unnamed, then named once whole.
  OutputFile file = OutputFile::CreateUnnamed(name);
  format.write(*image, file, crew.get());
  ClaimSerialFile(file, name, settings.FPath, settings.FPrefix, format.extension);
  file = OutputFile();
  MarkAt(kWrite);
  image.reset();  // declared last in CaptureAndSave: the first to go
  parts.screen.ReleaseScreenDC(dc);
  if (settings.FBeep) parts.feedback.Beep();
  parts.feedback.ShowDefaultCursor();
  MarkAt(kFinish);
}
}  // namespace

#if defined(__MINGW32__)
// The entry point before the C runtime's, which marks where the loader let go.
extern "C" int WinMainCRTStartup();
extern "C" int StagedEntry() {
  MarkAt(kEntry);
  return WinMainCRTStartup();
}
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  MarkAt(kWinMain);
#if !defined(__MINGW32__)
  marks[kEntry] = marks[kWinMain];
#endif
  std::string mappingName;
  {
    LoadDllsFromSystemFolderOnly();
    std::vector<std::string> arguments = ProgramArguments(ExecutablePath(), WideToUtf8(GetCommandLineW()));
    if (arguments.size() < 3 || !IsSilentRun(arguments)) return 2;
    mappingName = arguments[2];
    MarkAt(kArguments);
    Win32DpiAwarenessCalls dpiCalls;
    SetDpiAwarenessForRun(arguments, dpiCalls);
    MarkAt(kDpiAwareness);
    TApplication application(instance);
    application.SetTitle(kProductName);
    MarkAt(kApplication);
    {
      TfrmMain frmMain(application, std::move(arguments), SettingsFileName());
      MarkAt(kMainForm);
      const CaptureSettings settings = LoadSettings(SettingsFileName());
      MarkAt(kSettings);
      application.ShowMainForm = false;
      CaptureScreen(settings);
      application.Terminate();
      application.Run();
      MarkAt(kEventLoop);
    }
  }
  MarkAt(kTornDown);
  Report(mappingName);
  return 0;
}
