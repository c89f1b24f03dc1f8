// The command-line splitter on any text: its words, each put in quotes and
// joined by blanks, split back to the same words.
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
}  // namespace

void CheckProperties(const std::string& text) {
  Resplit(text);
  WordsRoundTrip(text);
}
