#include "app/Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "platform/engine/World.h"
#include "platform/services/ServiceOutcomes.h"

namespace krl::app {

std::string SceneList() {
  std::string list;
  for (auto& n : SceneRegistry::Names()) list += (list.empty() ? "" : ", ") + n;
  return list;
}

std::optional<text::DateTimeFields> ParseDeviceDate(const std::string& s) {
  text::DateTimeFields f;
  char extra = 0;
  if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &f.year, &f.month, &f.day, &f.hour, &f.minute,
                  &f.second, &extra) != 6)
    return std::nullopt;
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 ||
      f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
    return std::nullopt;
  return f;
}

bool ParseUntil(const std::string& text, RunOptions& o, std::string& why) {
  auto eq = text.find('=');
  if (eq == std::string::npos) {
    why = "expected scene=NAME or time=SECONDS";
    return false;
  }
  std::string key = text.substr(0, eq), val = text.substr(eq + 1);
  if (key == "scene") {
    if (val.empty()) {
      why = "scene= needs a scene name";
      return false;
    }
    o.untilScene = val;
    return true;
  }
  if (key == "time") {
    char* end = nullptr;
    double t = std::strtod(val.c_str(), &end);
    if (val.empty() || *end != '\0' || !std::isfinite(t) || t <= 0) {
      why = "time= needs a positive number of seconds";
      return false;
    }
    o.untilTime = t;
    return true;
  }
  why = "expected scene=NAME or time=SECONDS, not " + key + "=";
  return false;
}

std::optional<int> CheckRunOptions(const RunOptions& o, std::ostream& err) {
  if (!o.scene.empty() && !SceneRegistry::Find(o.scene)) {
    err << "krl: --scene " << o.scene << ": no such scene (" << SceneList() << ")\n";
    return 2;
  }
  if (!o.untilScene.empty() && !SceneRegistry::Find(o.untilScene)) {
    err << "krl: --until scene=" << o.untilScene << ": no such scene (" << SceneList() << ")\n";
    return 2;
  }
  if (!o.date.empty() && !ParseDeviceDate(o.date)) {
    err << "krl: --date " << o.date << ": expected \"YYYY-MM-DD HH:MM:SS\"\n";
    return 2;
  }
  ServiceOutcomes probe;
  for (const auto& s : o.services) {
    std::string why = ParseServiceOption(s, probe);
    if (!why.empty()) {
      err << "krl: --service " << s << ": " << why << "\n";
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace krl::app
