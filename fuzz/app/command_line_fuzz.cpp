// The command-line splitter on any text: its words, each put in quotes and
// joined by blanks, split back to the same words.
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/support/property.h"

namespace {
std::string Quoted(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += "\"" + word + "\" ";
  return text;
}

// A quote left open at the very end is the one way to spell an empty word.
void Resplit(const std::string& text) {
  std::vector<std::string> words = SplitCommandLine(text);
  for (size_t i = 0; i < words.size(); ++i) {
    Require(words[i].find_first_of(std::string("\"\0", 2)) == std::string::npos,
            "a word holds no quote and no zero byte", text);
    Require(!words[i].empty() || i + 1 == words.size(), "only the last word can be empty", text);
  }
  if (!words.empty() && words.back().empty()) words.pop_back();
  Require(SplitCommandLine(Quoted(words)) == words, "quoted words split back to themselves", text);
  std::vector<std::string> both = words;
  const std::vector<std::string> again = SplitCommandLine(text);
  both.insert(both.end(), again.begin(), again.end());
  Require(SplitCommandLine(Quoted(words) + text) == both, "quoted words before a command line come first",
          text);
}

// Any words without quotes and zero bytes, whatever blanks and controls they hold.
void WordsRoundTrip(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + std::string(1, '\0')) {
    if (c != '\0' && c != '"') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  Require(SplitCommandLine(Quoted(words)) == words, "any words, quoted, split back to themselves", text);
  std::vector<std::string> arguments{"C:\\qv.exe"};
  arguments.insert(arguments.end(), words.begin(), words.end());
  Require(ProgramArguments("C:\\qv.exe", "qv.exe " + Quoted(words)) == arguments,
          "argument 0 is the executable, the words follow", text);
  Require(IsSilentRun(ProgramArguments("C:\\qv.exe", "qv.exe /S " + text)),
          "/s as the first argument is the silent run, whatever follows", text);
}

// After "/s", the word that follows chooses a kind or is named in the error,
// whatever its letter case and whatever follows it.
void KindOfSilentRun(const std::string& text) {
  const std::vector<std::string> arguments = ProgramArguments("C:\\qv.exe", "qv.exe /s " + text);
  std::optional<CaptureSource> source;
  bool known = true;
  try {
    source = SilentRunSource(arguments);
  } catch (const EUnknownArgument& error) {
    known = false;
    Require(arguments.size() > 2 && error.Message().find(arguments[2]) != std::string::npos,
            "an unknown word is named", text);
  }
  const bool aSwitch = arguments.size() > 2 && !arguments[2].empty() && arguments[2][0] == '/';
  Require(known || aSwitch, "no switch is no error", text);
  Require(source.has_value() == (known && aSwitch), "a known switch chooses a kind", text);
  if (arguments.size() < 3) return;
  std::vector<std::string> upper = {arguments[0], arguments[1], arguments[2], "more"};
  for (char& c : upper[2])
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::optional<CaptureSource> upperSource;
  bool upperKnown = true;
  try {
    upperSource = SilentRunSource(upper);
  } catch (const EUnknownArgument&) {
    upperKnown = false;
  }
  Require(upperKnown == known && upperSource == source, "the word's letter case does not count", text);
}
}  // namespace

void CheckProperties(const std::string& text) {
  Resplit(text);
  WordsRoundTrip(text);
  KindOfSilentRun(text);
}
