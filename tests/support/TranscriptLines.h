#pragma once
// A run's JSON-lines transcript, as far as the scenario tests read it: each line's game and real
// time, its kind and its text.
#include <fstream>
#include <string>
#include <vector>

namespace krl::test {

struct TranscriptLine {
  double game = 0;
  double real = 0;
  std::string kind;
  std::string text;
};

inline std::vector<TranscriptLine> ReadTranscript(const std::string& path) {
  std::vector<TranscriptLine> out;
  std::ifstream in(path);
  std::string s;
  auto field = [&](const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = s.find(key);
    if (at == std::string::npos) return std::string();
    std::size_t from = at + key.size();
    if (s[from] == '"') {
      const std::size_t to = s.find('"', from + 1);
      return s.substr(from + 1, to - from - 1);
    }
    const std::size_t to = s.find_first_of(",}", from);
    return s.substr(from, to - from);
  };
  while (std::getline(in, s))
    out.push_back(
        {std::stod(field("game")), std::stod(field("real")), field("kind"), field("text")});
  return out;
}

}  // namespace krl::test
