#include "tests/shell/link_test_support_win32.h"

#include <shlobj.h>
#include <wrl/client.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "tests/support/test_files.h"

using Microsoft::WRL::ComPtr;

std::string FolderPath(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
    throw std::runtime_error("no path for folder " + std::to_string(csidl));
  return WideToUtf8(path);
}

std::set<std::string> ListFolder(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(Utf8ToWide(folder + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = WideToUtf8(entry.cFileName);
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return names;
}

std::string RunningExecutable() {
  wchar_t path[MAX_PATH];
  return WideToUtf8(std::wstring(path, GetModuleFileNameW(nullptr, path, MAX_PATH)));
}

LinkContents ReadLink(const std::string& linkPath) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(link.GetAddressOf()))))
    throw std::runtime_error("no shell link object");
  ComPtr<IPersistFile> file;
  if (FAILED(link.As(&file))) throw std::runtime_error("no IPersistFile");
  if (FAILED(file->Load(Utf8ToWide(linkPath).c_str(), STGM_READ)))
    throw std::runtime_error("cannot load " + linkPath);

  LinkContents contents;
  wchar_t text[MAX_PATH * 2];
  auto read = [&](HRESULT result) { return SUCCEEDED(result) ? WideToUtf8(text) : std::string("<failed>"); };
  contents.description = read(link->GetDescription(text, MAX_PATH * 2));
  // The target as the shell finds it, from the link's item list. (Wine keeps the
  // plain path only in the ANSI code page, so GetPath loses other characters.)
  contents.path = read(link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH));
  PIDLIST_ABSOLUTE list = nullptr;
  if (SUCCEEDED(link->GetIDList(&list)) && list) {
    std::vector<wchar_t> target(32768);
    if (SHGetPathFromIDListEx(list, target.data(), static_cast<DWORD>(target.size()), 0))
      contents.path = WideToUtf8(target.data());
    CoTaskMemFree(list);
  }
  contents.workDir = read(link->GetWorkingDirectory(text, MAX_PATH * 2));
  contents.arguments = read(link->GetArguments(text, MAX_PATH * 2));
  link->GetHotkey(&contents.hotKey);
  // Wine's Load leaves the show command at 1; the file's header holds it at 0x3C.
  std::vector<uint8_t> bytes = ReadBytes(linkPath);
  if (bytes.size() >= 0x40)
    contents.showCmd = bytes[0x3C] | bytes[0x3D] << 8 | bytes[0x3E] << 16 | bytes[0x3F] << 24;
  contents.iconPath = read(link->GetIconLocation(text, MAX_PATH * 2, &contents.iconIndex));
  return contents;
}

namespace {
auto Fields(const LinkContents& c) {
  return std::tie(c.description, c.path, c.workDir, c.arguments, c.hotKey, c.showCmd, c.iconPath,
                  c.iconIndex);
}
}  // namespace

bool operator==(const LinkContents& a, const LinkContents& b) {
  return Fields(a) == Fields(b);
}

std::ostream& operator<<(std::ostream& out, const LinkContents& c) {
  return out << "{description \"" << c.description << "\", path \"" << c.path << "\", workDir \"" << c.workDir
             << "\", arguments \"" << c.arguments << "\", hotKey 0x" << std::hex << c.hotKey << std::dec
             << ", showCmd " << c.showCmd << ", icon \"" << c.iconPath << "\"," << c.iconIndex << "}";
}
