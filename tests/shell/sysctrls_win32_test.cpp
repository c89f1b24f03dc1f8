// The order of the calls on the link object and the release of every reference
// cannot be seen in a written file, so a recording link object stands in here.
#include "shell/SysCtrls_win32.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/system_error_win32.h"
#include "base/text.h"
#include "shell/shell_link_error.h"

namespace {

class RecordingShellLink : public IShellLinkW, public IPersistFile {
 public:
  bool hasPersistFile = true;
  HRESULT saveResult = S_OK;
  std::vector<std::string> calls;
  ULONG references = 1;  // the test's own

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown) *out = static_cast<IShellLinkW*>(this);
    if (iid == IID_IShellLinkW) *out = static_cast<IShellLinkW*>(this);
    if (iid == IID_IPersistFile && hasPersistFile) *out = static_cast<IPersistFile*>(this);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
  STDMETHODIMP_(ULONG) Release() override { return --references; }

  // IShellLinkW
  STDMETHODIMP SetDescription(LPCWSTR text) override { return Record("SetDescription", WideToUtf8(text)); }
  STDMETHODIMP SetPath(LPCWSTR text) override { return Record("SetPath", WideToUtf8(text)); }
  STDMETHODIMP SetWorkingDirectory(LPCWSTR text) override {
    return Record("SetWorkingDirectory", WideToUtf8(text));
  }
  STDMETHODIMP SetArguments(LPCWSTR text) override { return Record("SetArguments", WideToUtf8(text)); }
  STDMETHODIMP SetHotkey(WORD key) override { return Record("SetHotkey", std::to_string(key)); }
  STDMETHODIMP SetShowCmd(int show) override { return Record("SetShowCmd", std::to_string(show)); }
  STDMETHODIMP SetIconLocation(LPCWSTR path, int index) override {
    return Record("SetIconLocation", WideToUtf8(path) + "," + std::to_string(index));
  }
  STDMETHODIMP GetPath(LPWSTR, int, WIN32_FIND_DATAW*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDList(PIDLIST_ABSOLUTE*) override { return E_NOTIMPL; }
  STDMETHODIMP SetIDList(PCIDLIST_ABSOLUTE) override { return E_NOTIMPL; }
  STDMETHODIMP GetDescription(LPWSTR, int) override { return E_NOTIMPL; }
  STDMETHODIMP GetWorkingDirectory(LPWSTR, int) override { return E_NOTIMPL; }
  STDMETHODIMP GetArguments(LPWSTR, int) override { return E_NOTIMPL; }
  STDMETHODIMP GetHotkey(WORD*) override { return E_NOTIMPL; }
  STDMETHODIMP GetShowCmd(int*) override { return E_NOTIMPL; }
  STDMETHODIMP GetIconLocation(LPWSTR, int, int*) override { return E_NOTIMPL; }
  STDMETHODIMP SetRelativePath(LPCWSTR, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP Resolve(HWND, DWORD) override { return E_NOTIMPL; }

  // IPersistFile
  STDMETHODIMP Save(LPCOLESTR path, BOOL remember) override {
    Record("Save", WideToUtf8(path) + "," + std::to_string(remember));
    return saveResult;
  }
  STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
  STDMETHODIMP IsDirty() override { return E_NOTIMPL; }
  STDMETHODIMP Load(LPCOLESTR, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP SaveCompleted(LPCOLESTR) override { return E_NOTIMPL; }
  STDMETHODIMP GetCurFile(LPOLESTR*) override { return E_NOTIMPL; }

 private:
  HRESULT Record(const char* call, const std::string& value) {
    calls.push_back(std::string(call) + "(" + value + ")");
    return S_OK;
  }
};

const ShellLinkValues kValues{"Quarvelin v3", "C:\\Tools\\cap.exe", "C:\\Tools", "", 0x372, 6};

TEST(WriteShellLink, SetsEveryValueInOrderThenSaves) {
  RecordingShellLink object;
  WriteShellLink(&object, kValues, "C:\\Desk\\cap.lnk");
  const std::vector<std::string> expected = {
      "SetDescription(Quarvelin v3)",
      "SetPath(C:\\Tools\\cap.exe)",
      "SetWorkingDirectory(C:\\Tools)",
      "SetArguments()",  // an empty value is passed, not left out
      "SetHotkey(882)",
      "SetShowCmd(6)",
      "SetIconLocation(C:\\Tools\\cap.exe,0)",
      "Save(C:\\Desk\\cap.lnk,1)",
  };
  EXPECT_EQ(object.calls, expected);
  EXPECT_EQ(object.references, 1u);
}

TEST(WriteShellLink, FailuresReleaseEveryReference) {
  const struct {
    const char* what;
    bool hasPersistFile;
    HRESULT saveResult;
    size_t callsMade;
    std::string message;
  } cases[] = {
      {"no IPersistFile", false, S_OK, 0, "Error in QueryInterface"},
      // The link's path and the system's reason: a Win32 error's own text.
      {"Save is refused", true, E_ACCESSDENIED, 8,
       "Error in Save: C:\\Desk\\cap.lnk: " + SystemErrorText(ERROR_ACCESS_DENIED)},
      {"Save fails", true, STG_E_MEDIUMFULL, 8,
       "Error in Save: C:\\Desk\\cap.lnk: " + OleErrorMessage(STG_E_MEDIUMFULL)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingShellLink object;
    object.hasPersistFile = c.hasPersistFile;
    object.saveResult = c.saveResult;
    try {
      WriteShellLink(&object, kValues, "C:\\Desk\\cap.lnk");
      ADD_FAILURE() << "no error";
    } catch (const EShellLinkError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(object.calls.size(), c.callsMade);
    EXPECT_EQ(object.references, 1u);
  }
}

// A link object made without IShellLinkW is the interface-cast error, not a
// COM error: the message the user has always seen then.
TEST(CheckShellLinkCreated, NamesWhatFailed) {
  EXPECT_NO_THROW(CheckShellLinkCreated(S_OK));
  try {
    CheckShellLinkCreated(E_NOINTERFACE);
    ADD_FAILURE() << "no error";
  } catch (const EIntfCastError& e) {
    EXPECT_EQ(e.Message(), "インターフェイスはサポートされていません");
  }
  try {
    CheckShellLinkCreated(REGDB_E_CLASSNOTREG);
    ADD_FAILURE() << "no error";
  } catch (const EIntfCastError&) {
    ADD_FAILURE() << "the COM error was taken for a cast error";
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.Message(), OleErrorMessage(REGDB_E_CLASSNOTREG));
  }
}

}  // namespace
