#include "platform/services/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/engine/RuntimeContext.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServiceOutcomes.h"

extern char** environ;

namespace krl {

namespace {

// xdg-open with the address as its one argument: no shell ever sees it. The game does not wait
// for it (some set-ups keep it running as long as the page is open); finished ones are reaped at
// the next call.
bool OpenWithSystem(const std::string& url) {
  static std::vector<pid_t> running;
  std::erase_if(running, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  running.push_back(pid);
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

Browser& Browser::Get() { return RuntimeContext::Current().Get<Browser>(); }

bool Browser::IsWebAddress(std::string_view url) {
  std::size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (char ch : url) {
    auto b = static_cast<unsigned char>(ch);
    if (b <= 0x20 || b == 0x7f) return false;
  }
  return true;
}

bool Browser::OpenURL(std::string_view url) {
  std::string address(url);
  if (!IsWebAddress(address)) {
    ServiceLog::Note("browser refused " + address + ": only http and https pages are opened");
    return false;
  }
  ServiceLog::Note("browser open " + address);
  if (!ServiceOutcomes::Get().interactiveSession) return true;  // headless: recorded only
  bool opened = opener_ ? opener_(address) : OpenWithSystem(address);
  if (!opened) ServiceLog::Note("browser could not open " + address);
  return opened;
}

}  // namespace krl
