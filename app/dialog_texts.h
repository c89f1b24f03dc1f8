#pragma once
// What the configuration dialog shows, in one place. "&" puts the access key
// under the letter after it.
namespace dialog_texts {
inline constexpr const char* kCaptionAfterProduct = " Configuration";
inline constexpr const char* kCapture = "Capture...";
inline constexpr const char* kScreen = "&Screen";
inline constexpr const char* kWindow = "&Window";
inline constexpr const char* kAllScreens = "&All Screens";
inline constexpr const char* kScreenUnderPointer = "Screen &Under Pointer";
inline constexpr const char* kRegion = "Re&gion";
inline constexpr const char* kAs = "As...";
inline constexpr const char* kBmpFormat = "&BMP Format";
inline constexpr const char* kJpegFormat = "&JPEG Format";
inline constexpr const char* kPngFormat = "&PNG Format";
inline constexpr const char* kWebPFormat = "WebP For&mat";
inline constexpr const char* kToDirectory = "To Directory...";
inline constexpr const char* kBrowse = "B&rowse...";
inline constexpr const char* kFilenamePrefix = "&Filename Prefix";
inline constexpr const char* kNameByDateTime = "Name by Date and &Time";
inline constexpr const char* kOptions = "Options...";
inline constexpr const char* kCopyToClipboard = "C&lipboard";
inline constexpr const char* kCopyPath = "Copy Pat&h";
inline constexpr const char* kCapturePointer = "&Include Mouse Pointer";
inline constexpr const char* kBeep = "Beep When Do&ne";
inline constexpr const char* kHotKey = "Hot &Key";
inline constexpr const char* kDelay = "&Delay";
inline constexpr const char* kSeconds = "seconds";
inline constexpr const char* kCreateShortcut = "Cr&eate Shortcut";
inline constexpr const char* kOK = "&OK";
inline constexpr const char* kCancel = "&Cancel";
inline constexpr const char* kPickFolder = "Select directory to save captured images in...";
}  // namespace dialog_texts
