#include "app/command_line.h"

#include "base/messages.h"
#include "base/text.h"

namespace {
bool IsSeparator(char c) {
  unsigned char code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// Reads one word from text at position at; returns false when none is left.
bool NextWord(const std::string& text, size_t& at, std::string& word) {
  for (;;) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    if (at + 1 < text.size() && text[at] == '"' && text[at + 1] == '"') {
      at += 2;
      continue;
    }
    break;
  }
  if (at >= text.size() || text[at] == '\0') return false;
  word.clear();
  while (at < text.size() && text[at] != '\0' && !IsSeparator(text[at])) {
    if (text[at] == '"') {
      ++at;
      while (at < text.size() && text[at] != '\0' && text[at] != '"') word += text[at++];
      if (at < text.size() && text[at] == '"') ++at;
    } else {
      word += text[at++];
    }
  }
  return true;
}
}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  size_t at = 0;
  while (NextWord(text, at, word)) words.push_back(word);
  return words;
}

std::vector<std::string> ProgramArguments(const std::string& executablePath, const std::string& commandLine) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty()) arguments.emplace_back();
  arguments[0] = executablePath;
  return arguments;
}

bool IsSilentRun(const std::vector<std::string>& arguments) {
  return arguments.size() > 1 && AsciiLowerCase(arguments[1]) == "/s";
}

std::optional<CaptureSource> SilentRunSource(const std::vector<std::string>& arguments) {
  // A word that is no switch is no kind either: "/s foo" has always been the
  // silent run, the word ignored.
  if (arguments.size() < 3 || arguments[2].empty() || arguments[2][0] != '/') return std::nullopt;
  static const struct {
    const char* word;
    CaptureSource source;
  } kWords[] = {
      {"/region", CaptureSource::Region},         {"/lastregion", CaptureSource::LastRegion},
      {"/screen", CaptureSource::Screen},         {"/window", CaptureSource::Window},
      {"/allscreens", CaptureSource::AllScreens}, {"/underpointer", CaptureSource::ScreenUnderPointer},
  };
  const std::string word = AsciiLowerCase(arguments[2]);
  for (const auto& known : kWords)
    if (word == known.word) return known.source;
  throw EUnknownArgument(messages::Format(messages::kUnknownArgument, arguments[2]));
}

void SetDpiAwarenessForRun(const std::vector<std::string>& arguments, DpiAwarenessCalls& calls) {
  SetProcessDpiAwareness(IsSilentRun(arguments) ? DpiAwareness::PerMonitor : DpiAwareness::System, calls);
}
