// The manifest and machine type built into quarvelin.exe, read back from the
// file: Windows refuses to start a 64-bit program whose manifest names x86.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "tests/app/process_child.h"
#include "tests/support/test_files.h"

namespace {

struct FreeLibraryRelease {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueModule = UniqueHandle<HMODULE, FreeLibraryRelease>;

std::string EmbeddedManifest(const std::string& exe) {
  UniqueModule module(
      LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) return std::string();
  HRSRC found = FindResourceW(module.Get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  if (!found) return std::string();
  const char* text = static_cast<const char*>(LockResource(LoadResource(module.Get(), found)));
  return text ? std::string(text, SizeofResource(module.Get(), found)) : std::string();
}

TEST(BuiltProgram, ManifestNamesNoFixedProcessor) {
  const std::string manifest = EmbeddedManifest(WinePathOf(QV_QUARVELIN_EXE));
  ASSERT_NE(manifest.find("<assembly"), std::string::npos) << "no manifest resource";
  EXPECT_TRUE(std::regex_search(manifest, std::regex("name=\"Microsoft\\.Windows\\.Common-Controls\""
                                                     "[^>]*processorArchitecture=\"\\*\"")))
      << manifest;
  const std::regex architecture("processorArchitecture=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), architecture);
       it != std::sregex_iterator(); ++it)
    EXPECT_EQ((*it)[1].str(), "*") << manifest;
}

TEST(BuiltProgram, MachineTypeIsThatOfThisBuild) {
  const std::vector<uint8_t> exe = ReadBytes(WinePathOf(QV_QUARVELIN_EXE));
  ASSERT_GT(exe.size(), 0x40u);
  const uint32_t header = exe[0x3C] | exe[0x3D] << 8 | exe[0x3E] << 16 | uint32_t{exe[0x3F]} << 24;
  ASSERT_LT(header + 6, exe.size());
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(&exe[header]), 4), std::string("PE\0\0", 4));
  const uint16_t machine = static_cast<uint16_t>(exe[header + 4] | exe[header + 5] << 8);
  EXPECT_EQ(machine, sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386);
}

}  // namespace
