/*
 * Turns "key=value" texts into settings for how the simulated services answer, such as latency,
 * refusals and failure codes. ParseServiceOption() finds the key in one table, whose row holds
 * both the help text and the function that checks and applies the value. Those functions share a
 * few helpers for words with an optional count, and report through a string: empty means success,
 * anything else is the message. Calls add up on the same ServiceOutcomes, so a later option
 * overrides an earlier one for the same setting.
 */
#include "platform/services/ServiceOutcomes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "platform/engine/RuntimeContext.h"

namespace krl {

// Answers whether this try is refused, and uses up one refusal. A count of 2 gives true, true,
// then false from there on. A negative count is never lowered, so it refuses every time.
bool Refusals::Take() {
  if (count == 0) return false;
  if (count > 0) --count;
  return true;
}

ServiceOutcomes& ServiceOutcomes::Get() { return RuntimeContext::Current().Get<ServiceOutcomes>(); }

namespace {

constexpr int kMaxCount = 1000000;
// The help text of "latency" spells this limit out as a literal, so change both together.
constexpr int kMaxLatency = 100000;

bool ParseCount(std::string_view text, int low, int high, int* out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // All of the text must be consumed, so "5x", " 5", "+5" and an empty text fail. *out is written
  // only on success, which lets callers keep a default in it.
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  *out = v;
  return true;
}

// Whole-number text, whatever its size: a number outside a range is a number, not an unknown
// word, and is answered so.
bool IsNumber(std::string_view text) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // On overflow from_chars still moves past all the digits, so the end check also holds for a
  // number too long for long long. "-5" counts as a number too.
  return !text.empty() && end == text.data() + text.size() &&
         (ec == std::errc() || ec == std::errc::result_out_of_range);
}

// "word" or "word:N": the word, and N (kEvery without one). False for a bad N.
bool SplitCount(std::string_view value, std::string_view* word, int* count) {
  auto colon = value.find(':');
  *word = value.substr(0, colon);
  *count = Refusals::kEvery;
  if (colon == std::string_view::npos) return true;
  return ParseCount(value.substr(colon + 1), 1, kMaxCount, count);
}

// Where a value may carry a count, the message says the counts it takes.
std::string BadValue(std::string_view key, std::string_view value, std::string_view expected) {
  std::string counts;
  // The range is added only if the expected text contains ":N", so that text also decides the
  // wording of the message.
  if (expected.find(":N") != std::string_view::npos)
    counts = ", N from 1 to " + std::to_string(kMaxCount);
  return "service option " + std::string(key) + ": unknown value '" + std::string(value) +
         "' (expected " + std::string(expected) + counts + ")";
}

// A known word whose count is a number outside 1 to kMaxCount.
std::string BadCount(std::string_view key, std::string_view value) {
  return "service option " + std::string(key) + ": the count of '" + std::string(value) +
         "' is out of its range (expected N from 1 to " + std::to_string(kMaxCount) + ")";
}

// The count of "word:N" is a number, but one the option does not take.
bool CountOutOfRange(std::string_view value) {
  auto colon = value.find(':');
  return colon != std::string_view::npos && IsNumber(value.substr(colon + 1));
}

// ok | <refuseWord>[:N]
std::string ApplyRefusals(std::string_view key, std::string_view value, const char* refuseWord,
                          Refusals* out) {
  std::string_view word;
  int count = 0;
  bool counted = SplitCount(value, &word, &count);
  // Testing the whole value keeps "ok:3" out, since success takes no count.
  if (word == "ok" && value == "ok") {
    *out = Refusals{};
    return {};
  }
  if (word == refuseWord && counted) {
    out->count = count;
    return {};
  }
  if (word == refuseWord && CountOutOfRange(value)) return BadCount(key, value);
  return BadValue(key, value, std::string("ok, ") + refuseWord + " or " + refuseWord + ":N");
}

// ok | fail | <code name>, each failure with an optional :N.
template <class Code, class Parse>
std::string ApplyFailures(std::string_view key, std::string_view value,
                          std::initializer_list<std::pair<const char*, Code>> words, Parse parse,
                          const char* expected, Failures<Code>* out) {
  if (value == "ok") {
    *out = Failures<Code>{};
    return {};
  }
  std::string_view word;
  int count = 0;
  // A bad count is reported as out of range only when the word itself is known. "fail:0" gets that
  // message, while "nonsense:0" is an unknown value.
  if (!SplitCount(value, &word, &count)) {
    const bool known =
        std::any_of(words.begin(), words.end(), [&](const auto& w) { return word == w.first; }) ||
        parse(word).has_value();
    return known && CountOutOfRange(value) ? BadCount(key, value) : BadValue(key, value, expected);
  }
  for (const auto& [name, code] : words) {
    if (word == name) {
      out->code = code;
      out->count = count;
      return {};
    }
  }
  if (auto code = parse(word)) {
    out->code = *code;
    out->count = count;
    return {};
  }
  return BadValue(key, value, expected);
}

std::optional<RequestStatus> FailureStatus(std::string_view name) {
  auto s = ParseRequestStatus(name);
  // An empty optional never equals Success, so an unknown name falls through and is returned as
  // nothing. "Success" is dropped as well, so it cannot be stored as a failure code.
  if (s == RequestStatus::Success) return std::nullopt;  // "ok" says that
  return s;
}

constexpr const char* kStatusValues =
    "ok, fail, TimeoutError, InternalError, AuthenticationError or BadInputError, each failure "
    "optionally :N";

using Apply = std::string (*)(std::string_view key, std::string_view value, ServiceOutcomes& o);

// One row of the option table. The apply function returns an empty string when it took the value,
// otherwise the message for the user.
struct Option {
  ServiceOptionHelp help;
  Apply apply;
};

// The order of the rows is the order of the help list and of the known keys in the error message.
// The array size must match the number of rows: one too large would leave a row with a null apply
// function.
const std::array<Option, 15> kOptions = {{
    {{"latency", "N (1-100000)", "frames from every service call to its answer"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) -> std::string {
       int n = 0;
       // 0 and 100001 are numbers and are called out of range; "fast" is called an unknown value.
       if (!ParseCount(value, 1, kMaxLatency, &n)) {
         return "service option " + std::string(key) + ": " +
                (IsNumber(value) ? std::string(value) + " is out of its range"
                                 : "unknown value '" + std::string(value) + "'") +
                " (expected a whole number of frames from 1 to " + std::to_string(kMaxLatency) +
                ")";
       }
       o.latencyFrames = n;
       return {};
     }},
    {{"platform", "desktop|android", "the platform kind (permissions are asked on android only)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) -> std::string {
       auto kind = ParsePlatformKind(value);
       if (!kind) return BadValue(key, value, "desktop or android");
       o.platform = *kind;
       return {};
     }},
    {{"account", "known|unknown",
      "whether this device already knows a signed-in account (silent sign-in needs one)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) -> std::string {
       if (value != "known" && value != "unknown") return BadValue(key, value, "known or unknown");
       o.accountKnown = value == "known";
       return {};
     }},
    {{"signin", "ok|refuse|refuse:N", "both silent and interactive sign-in (N: the first N tries)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) -> std::string {
       Refusals r;
       std::string err = ApplyRefusals(key, value, "refuse", &r);
       // Each kind of sign-in gets its own copy of the count, so using up refusals of one leaves
       // the other alone. A later "signin-silent" or "signin-interactive" can still change just
       // one of them.
       if (err.empty()) o.silentSignIn = o.interactiveSignIn = r;
       return err;
     }},
    {{"signin-silent", "ok|refuse|refuse:N", "silent sign-in only"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyRefusals(key, value, "refuse", &o.silentSignIn);
     }},
    {{"signin-interactive", "ok|refuse|refuse:N",
      "sign-in through the service's screen (refuse:N refuses the first N tries)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyRefusals(key, value, "refuse", &o.interactiveSignIn);
     }},
    {{"report", "ok|fail|fail:N", "achievement and leaderboard reports"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyRefusals(key, value, "fail", &o.reports);
     }},
    {{"open", "ok|fail|<status>[:N]", "opening a saved game (fail = InternalError)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyFailures<RequestStatus>(key, value, {{"fail", RequestStatus::InternalError}},
                                           FailureStatus, kStatusValues, &o.open);
     }},
    {{"read", "ok|fail|<status>[:N]", "reading a saved game (fail = InternalError)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyFailures<RequestStatus>(key, value, {{"fail", RequestStatus::InternalError}},
                                           FailureStatus, kStatusValues, &o.read);
     }},
    {{"commit", "ok|fail|<status>[:N]", "writing a saved game (fail = InternalError)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyFailures<RequestStatus>(key, value, {{"fail", RequestStatus::InternalError}},
                                           FailureStatus, kStatusValues, &o.commit);
     }},
    {{"purchase-init", "ok|fail|<reason>[:N]",
      "initialising purchases (fail = PurchasingUnavailable; reasons NoProductsAvailable, "
      "AppNotKnown)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyFailures<InitializationFailureReason>(
           key, value, {{"fail", InitializationFailureReason::PurchasingUnavailable}},
           ParseInitializationFailureReason,
           "ok, fail, PurchasingUnavailable, NoProductsAvailable or AppNotKnown, each optionally "
           ":N",
           &o.purchaseInit);
     }},
    {{"purchase", "ok|cancel|fail|<reason>[:N]",
      "purchases (cancel = UserCancelled, fail = PaymentDeclined)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) {
       return ApplyFailures<PurchaseFailureReason>(
           key, value,
           {{"cancel", PurchaseFailureReason::UserCancelled},
            {"fail", PurchaseFailureReason::PaymentDeclined}},
           ParsePurchaseFailureReason,
           "ok, cancel, fail or a failure reason such as PaymentDeclined, each optionally :N",
           &o.purchase);
     }},
    {{"permission", "grant|deny|deny:N|granted",
      "android permission requests (granted: held before the game asks)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) -> std::string {
       if (value == "granted") {
         // Clears denials left by an earlier "deny", so the last permission option decides alone.
         o.permissionDenials = Refusals{};
         o.permissionGrantedBefore = true;
         return {};
       }
       std::string err =
           ApplyRefusals(key, value == "grant" ? "ok" : value, "deny", &o.permissionDenials);
       // The helper's message would offer "ok", so it is replaced by one with this option's own
       // words.
       if (!err.empty()) return BadValue(key, value, "grant, deny, deny:N or granted");
       // Takes back an earlier "granted": with "grant" or "deny" the permission is no longer held
       // beforehand.
       o.permissionGrantedBefore = false;
       return {};
     }},
    {{"permission-settings", "grant|none",
      "whether the application's settings page switches the permissions on"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) -> std::string {
       if (value != "grant" && value != "none") return BadValue(key, value, "grant or none");
       o.settingsGrant = value == "grant";
       return {};
     }},
    {{"intent", "ok|fail:<step>",
      "the activity bridge (steps: activity, package, uri, intent, category, flags, start)"},
     [](std::string_view key, std::string_view value, ServiceOutcomes& o) -> std::string {
       if (value == "ok") {
         o.intentFailStep.clear();
         return {};
       }
       constexpr std::string_view kSteps[] = {"activity", "package", "uri",  "intent",
                                              "category", "flags",   "start"};
       // substr(0, 5) accepts shorter values, and substr(5) is reached only after the prefix
       // matched. A bare "fail:" leaves an empty step, which matches none and ends in the error.
       if (value.substr(0, 5) == "fail:")
         for (std::string_view step : kSteps)
           if (value.substr(5) == step) {
             o.intentFailStep = std::string(step);
             return {};
           }
       return BadValue(key, value, "ok or fail:activity|package|uri|intent|category|flags|start");
     }},
}};

}  // namespace

// Returns an empty string on success, otherwise a message, with into left unchanged.
std::string ParseServiceOption(std::string_view text, ServiceOutcomes& into) {
  // Splits at the first '=', so further ones belong to the value. An empty key is refused here; an
  // empty value goes on to the option, and no option accepts it.
  auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0)
    return "service option '" + std::string(text) + "' is not key=value";
  std::string_view key = text.substr(0, eq);
  std::string_view value = text.substr(eq + 1);
  for (const Option& opt : kOptions) {
    if (key != opt.help.key) continue;
    ServiceOutcomes changed = into;  // applied only when the whole option is good
    std::string err = opt.apply(key, value, changed);
    if (err.empty()) into = changed;
    return err;
  }
  std::string known;
  for (const Option& opt : kOptions)
    known += (known.empty() ? "" : ", ") + std::string(opt.help.key);
  return "unknown service option '" + std::string(key) + "' (known: " + known + ")";
}

std::span<const ServiceOptionHelp> ServiceOptionList() {
  // Built once, at the first call. It has to be static because the returned span only points at
  // the array, which must outlive the call.
  static const auto list = [] {
    std::array<ServiceOptionHelp, kOptions.size()> out{};
    for (std::size_t i = 0; i < kOptions.size(); ++i) out[i] = kOptions[i].help;
    return out;
  }();
  return list;
}

}  // namespace krl
