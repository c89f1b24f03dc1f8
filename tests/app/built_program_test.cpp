// The manifest, icon and machine type built into quarvelin.exe, read back from
// the file: Windows refuses to start a 64-bit program whose manifest names x86.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <regex>
#include <set>
#include <stdexcept>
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

// The bytes of one resource of the built program; empty when it has none.
std::string EmbeddedResource(const wchar_t* name, const wchar_t* type) {
  const std::string exe = WinePathOf(QV_QUARVELIN_EXE);
  UniqueModule module(
      LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) return std::string();
  HRSRC found = FindResourceW(module.Get(), name, type);
  if (!found) return std::string();
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(module.Get(), found)));
  return bytes ? std::string(bytes, SizeofResource(module.Get(), found)) : std::string();
}

std::string EmbeddedManifest() {
  return EmbeddedResource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
}

TEST(BuiltProgram, IconHasAnImageForEverySizeInFullColourWithAlpha) {
  const std::string group = EmbeddedResource(L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_GE(group.size(), 6u) << "no icon";
  const auto byte = [&group](size_t at) { return static_cast<uint8_t>(group[at]); };
  const size_t count = byte(4) | byte(5) << 8;
  ASSERT_EQ(group.size(), 6 + 14 * count);
  std::set<int> sizes;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 14 * i;
    const int width = byte(entry) ? byte(entry) : 256, height = byte(entry + 1) ? byte(entry + 1) : 256;
    EXPECT_EQ(width, height);
    EXPECT_EQ(byte(entry + 6) | byte(entry + 7) << 8, 32) << width << " px";  // bits per pixel
    sizes.insert(width);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

TEST(BuiltProgram, ManifestNamesNoFixedProcessor) {
  const std::string manifest = EmbeddedManifest();
  ASSERT_NE(manifest.find("<assembly"), std::string::npos) << "no manifest resource";
  EXPECT_TRUE(std::regex_search(manifest, std::regex("name=\"Microsoft\\.Windows\\.Common-Controls\""
                                                     "[^>]*processorArchitecture=\"\\*\"")))
      << manifest;
  const std::regex architecture("processorArchitecture=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), architecture);
       it != std::sregex_iterator(); ++it)
    EXPECT_EQ((*it)[1].str(), "*") << manifest;
}

TEST(BuiltProgram, ManifestDeclaresWindows7Through11) {
  const std::string manifest = EmbeddedManifest();
  for (const char* system : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",   // 7
                             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",   // 8
                             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",   // 8.1
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})  // 10 and 11
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + system + "\"/>"), std::string::npos)
        << system;
}

// The program sets its own DPI awareness at start, per-monitor for the silent
// run and system-aware for the configuration window: an awareness the manifest
// declared would make those calls fail, and leave both runs with that one.
TEST(BuiltProgram, ManifestLeavesTheDpiAwarenessToTheProgram) {
  const std::string manifest = EmbeddedManifest();
  ASSERT_NE(manifest.find("<assembly"), std::string::npos) << "no manifest resource";
  EXPECT_FALSE(std::regex_search(manifest, std::regex("<([A-Za-z0-9]+:)?dpiAware(ness)?[ >]"))) << manifest;
  EXPECT_EQ(manifest.find("windowsSettings"), std::string::npos) << manifest;
}

// The COFF file header that follows the "PE" signature.
IMAGE_FILE_HEADER FileHeader() {
  const std::vector<uint8_t> exe = ReadBytes(WinePathOf(QV_QUARVELIN_EXE));
  IMAGE_FILE_HEADER header = {};
  if (exe.size() < 0x40) {
    ADD_FAILURE() << "no program";
    return header;
  }
  const uint32_t at = exe[0x3C] | exe[0x3D] << 8 | exe[0x3E] << 16 | uint32_t{exe[0x3F]} << 24;
  if (at + 4 + sizeof header > exe.size() ||
      std::string(reinterpret_cast<const char*>(&exe[at]), 4) != std::string("PE\0\0", 4)) {
    ADD_FAILURE() << "no PE header";
    return header;
  }
  std::memcpy(&header, &exe[at + 4], sizeof header);
  return header;
}

// The libraries the program's import table names, in lower case: the ones
// Windows loads before the program runs.
std::set<std::string> ImportedLibraries() {
  const std::vector<uint8_t> exe = ReadBytes(WinePathOf(QV_QUARVELIN_EXE));
  std::set<std::string> names;
  auto read32 = [&exe](size_t at) -> uint32_t {
    if (at + 4 > exe.size()) throw std::runtime_error("past the end of the program");
    return exe[at] | exe[at + 1] << 8 | exe[at + 2] << 16 | uint32_t{exe[at + 3]} << 24;
  };
  const size_t header = read32(0x3C) + 4;  // the COFF file header, past "PE\0\0"
  IMAGE_FILE_HEADER file = {};
  std::memcpy(&file, &exe.at(header), sizeof file);
  const size_t optional = header + sizeof file;
  const bool pe32plus = (exe.at(optional) | exe.at(optional + 1) << 8) == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
  const size_t directories = optional + (pe32plus ? 112 : 96);
  const uint32_t imports = read32(directories + 8 * IMAGE_DIRECTORY_ENTRY_IMPORT);
  const size_t sections = optional + file.SizeOfOptionalHeader;
  // A virtual address as a place in the file, through the section that holds it.
  auto inFile = [&](uint32_t address) -> size_t {
    for (size_t i = 0; i < file.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section = {};
      std::memcpy(&section, &exe.at(sections + i * sizeof section), sizeof section);
      if (address >= section.VirtualAddress && address < section.VirtualAddress + section.SizeOfRawData)
        return address - section.VirtualAddress + section.PointerToRawData;
    }
    throw std::runtime_error("an address in no section");
  };
  for (size_t entry = inFile(imports);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const uint32_t name = read32(entry + 12);  // IMAGE_IMPORT_DESCRIPTOR::Name
    if (name == 0) break;
    std::string library(reinterpret_cast<const char*>(&exe.at(inFile(name))));
    for (char& c : library) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.insert(library);
  }
  return names;
}

// DXGI and Direct3D serve only a capture of a display with HDR on, and are
// loaded from the system folder then: the program's import table names neither
// (nor COM, the shell or the common controls, which only the configuration
// window needs).
TEST(BuiltProgram, ImportsNeitherDxgiNorDirect3D) {
  const std::set<std::string> imported = ImportedLibraries();
  EXPECT_EQ(imported.count("user32.dll"), 1u);
  EXPECT_EQ(imported.count("gdi32.dll"), 1u);
  for (const char* late : {"dxgi.dll", "d3d11.dll", "ole32.dll", "shell32.dll", "comctl32.dll"})
    EXPECT_EQ(imported.count(late), 0u) << late;
}

TEST(BuiltProgram, MachineTypeIsThatOfThisBuild) {
  EXPECT_EQ(FileHeader().Machine, sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386);
}

// The picture and a JPEG reservation of about its size each need one unbroken run
// of address space: on 64-bit Windows a 32-bit program gets 4 GB of it instead
// of 2 only when its header says so (a 64-bit one always does).
TEST(BuiltProgram, MayUseAddressesAbove2GB) {
  EXPECT_TRUE(FileHeader().Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
}

}  // namespace
