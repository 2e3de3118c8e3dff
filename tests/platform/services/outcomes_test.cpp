/*
 * Checks how a "key=value" text is parsed into a ServiceOutcomes, and how the Refusals counters
 * held there are used up. ParseServiceOption writes into the object it is given and returns an
 * error text, where "" means the option was taken. The tests call it directly on local objects, so
 * no store, permission or browser code runs here. Tables pair an option with a check or with part
 * of an error, and the help list is compared with the keys the parser accepts.
 */
#include <set>

#include "ServiceFixture.h"

namespace krl {
namespace {

using OutcomesTest = ServiceTest;

TEST_F(OutcomesTest, EachOptionSetsItsOutcome) {
  // A lambda without captures converts to a plain function pointer, so a row can carry its own
  // check; a lambda that captures would not compile here.
  struct Case {
    const char* option;
    bool (*check)(const ServiceOutcomes&);
  };
  const Case cases[] = {
      {"latency=7", [](const ServiceOutcomes& o) { return o.latencyFrames == 7; }},
      {"platform=android",
       [](const ServiceOutcomes& o) { return o.platform == PlatformKind::Android; }},
      {"account=known", [](const ServiceOutcomes& o) { return o.accountKnown == true; }},
      {"account=unknown", [](const ServiceOutcomes& o) { return o.accountKnown == false; }},
      {"signin=refuse",
       [](const ServiceOutcomes& o) {
         // The plain "signin" key sets both kinds of sign-in. With no ":N" after the word, the
         // count becomes kEvery.
         return o.silentSignIn.count == Refusals::kEvery &&
                o.interactiveSignIn.count == Refusals::kEvery;
       }},
      {"signin-interactive=refuse:3",
       [](const ServiceOutcomes& o) {
         // The longer key touches one kind alone: interactive gets 3 while silent keeps its
         // initial 0.
         return o.interactiveSignIn.count == 3 && o.silentSignIn.count == 0;
       }},
      {"signin-silent=refuse", [](const ServiceOutcomes& o) { return o.silentSignIn.count == -1; }},
      {"report=fail:2", [](const ServiceOutcomes& o) { return o.reports.count == 2; }},
      {"open=fail",
       [](const ServiceOutcomes& o) {
         // "fail" is a general word whose code depends on the key: InternalError for open,
         // PurchasingUnavailable for purchase-init, PaymentDeclined for purchase.
         return o.open.count == -1 && o.open.code == RequestStatus::InternalError;
       }},
      {"read=TimeoutError:2",
       [](const ServiceOutcomes& o) {
         // An exact code name can stand in place of "fail" and takes the same ":N" suffix, so both
         // count and code come from one value.
         return o.read.count == 2 && o.read.code == RequestStatus::TimeoutError;
       }},
      {"commit=AuthenticationError",
       [](const ServiceOutcomes& o) {
         return o.commit.code == RequestStatus::AuthenticationError;
       }},
      {"purchase-init=fail",
       [](const ServiceOutcomes& o) {
         return o.purchaseInit.count == -1 &&
                o.purchaseInit.code == InitializationFailureReason::PurchasingUnavailable;
       }},
      {"purchase-init=AppNotKnown:1",
       [](const ServiceOutcomes& o) {
         return o.purchaseInit.count == 1 &&
                o.purchaseInit.code == InitializationFailureReason::AppNotKnown;
       }},
      {"purchase=cancel",
       [](const ServiceOutcomes& o) {
         return o.purchase.code == PurchaseFailureReason::UserCancelled;
       }},
      {"purchase=fail:1",
       [](const ServiceOutcomes& o) {
         return o.purchase.count == 1 && o.purchase.code == PurchaseFailureReason::PaymentDeclined;
       }},
      {"purchase=SignatureInvalid",
       [](const ServiceOutcomes& o) {
         return o.purchase.code == PurchaseFailureReason::SignatureInvalid;
       }},
      {"permission=deny:2",
       [](const ServiceOutcomes& o) { return o.permissionDenials.count == 2; }},
      {"permission=deny", [](const ServiceOutcomes& o) { return o.permissionDenials.count == -1; }},
      {"permission=granted", [](const ServiceOutcomes& o) { return o.permissionGrantedBefore; }},
      {"permission-settings=grant", [](const ServiceOutcomes& o) { return o.settingsGrant; }},
      {"intent=fail:start", [](const ServiceOutcomes& o) { return o.intentFailStep == "start"; }},
  };
  for (const Case& c : cases) {
    // A new object for each row keeps a check from passing on what an earlier row set.
    ServiceOutcomes o;
    EXPECT_EQ(ParseServiceOption(c.option, o), "") << c.option;
    EXPECT_TRUE(c.check(o)) << c.option;
  }
}

TEST_F(OutcomesTest, OkPutsAnOutcomeBack) {
  ServiceOutcomes o;
  // These settings must succeed first, because the counts start at 0 and the zeros checked below
  // would otherwise prove nothing.
  for (const char* opt : {"signin=refuse", "open=fail", "purchase=cancel", "permission=deny",
                          "intent=fail:uri", "report=fail"})
    ASSERT_EQ(ParseServiceOption(opt, o), "");
  for (const char* opt :
       {"signin=ok", "open=ok", "purchase=ok", "permission=grant", "intent=ok", "report=ok"})
    ASSERT_EQ(ParseServiceOption(opt, o), "");
  EXPECT_EQ(o.silentSignIn.count, 0);
  EXPECT_EQ(o.interactiveSignIn.count, 0);
  EXPECT_EQ(o.open.count, 0);
  EXPECT_EQ(o.purchase.count, 0);
  // "permission=grant" clears the denials set by "permission=deny"; it is a different value from
  // "permission=granted", which marks the permission as held beforehand.
  EXPECT_EQ(o.permissionDenials.count, 0);
  EXPECT_EQ(o.reports.count, 0);
  EXPECT_EQ(o.intentFailStep, "");
}

TEST_F(OutcomesTest, BadOptionsAreNamedAndChangeNothing) {
  // The rows cover three kinds of error: text that is not key=value, an unknown key, and a value
  // refused by a known key. The word is checked before its count: "nope:0" is reported as an
  // unknown value, not as a count out of range.
  struct Case {
    const char* option;
    const char* message;  // part of the error
  };
  const Case cases[] = {
      {"signin", "is not key=value"},
      {"=refuse", "is not key=value"},
      {"sigin=refuse", "unknown service option 'sigin' (known: latency, platform, account"},
      {"signin=maybe", "signin: unknown value 'maybe'"},
      {"signin=refuse:0", "signin: the count of 'refuse:0' is out of its range (expected N from 1"},
      {"read=fail:1000001", "read: the count of 'fail:1000001' is out of its range"},
      {"read=TimeoutError:-2", "read: the count of 'TimeoutError:-2' is out of its range"},
      {"read=nope:0", "read: unknown value 'nope:0'"},
      {"signin=refuse:x", "unknown value 'refuse:x'"},
      {"signin=ok:2", "unknown value 'ok:2'"},
      {"latency=0", "from 1 to 100000"},
      {"latency=-3", "latency"},
      {"latency=2.5", "latency"},
      {"open=Success", "open: unknown value 'Success'"},
      {"open=timeouterror", "unknown value"},  // names are exact
      {"purchase=declined", "purchase: unknown value"},
      {"platform=ios", "desktop or android"},
      {"permission=maybe", "grant, deny, deny:N or granted"},
      {"intent=fail:everything", "intent: unknown value"},
      {"account=yes", "known or unknown"},
  };
  for (const Case& c : cases) {
    ServiceOutcomes o;
    // A known value is put in first so that a rejected latency can be seen to leave it alone:
    // "latency=0" returns its range error and the 4 stays.
    o.latencyFrames = 4;
    std::string err = ParseServiceOption(c.option, o);
    EXPECT_NE(err.find(c.message), std::string::npos) << c.option << " -> " << err;
    EXPECT_EQ(o.latencyFrames, 4);
    EXPECT_EQ(o.silentSignIn.count, 0);
    EXPECT_EQ(o.platform, PlatformKind::Desktop);
  }
}

TEST_F(OutcomesTest, HelpListsEveryOptionOnce) {
  std::set<std::string> keys;
  for (const ServiceOptionHelp& h : ServiceOptionList()) {
    // insert().second is false when the key is already in the set, which is how a key listed twice
    // is caught.
    EXPECT_TRUE(keys.insert(h.key).second) << h.key;
    EXPECT_NE(std::string(h.values), "");
    EXPECT_NE(std::string(h.meaning), "");
    // Each listed key is one the parser knows.
    ServiceOutcomes o;
    // The value "?" may well be refused; what matters is that the error is not the one for an
    // unknown key.
    EXPECT_EQ(ParseServiceOption(std::string(h.key) + "=?", o).find("unknown service option"),
              std::string::npos)
        << h.key;
  }
  // This is a sample of keys that must be listed, not the full list, so a new option does not
  // break it.
  for (const char* k : {"latency", "signin", "signin-interactive", "open", "read", "commit",
                        "purchase", "purchase-init", "permission", "platform"})
    EXPECT_EQ(keys.count(k), 1u) << k;
}

TEST_F(OutcomesTest, RefusalsCountDown) {
  // A positive count gives that many refusals: with 2, Take() is true twice and then false. kEvery
  // is not used up by taking.
  Refusals r{2};
  EXPECT_TRUE(r.Take());
  EXPECT_TRUE(r.Take());
  EXPECT_FALSE(r.Take());
  Refusals every{Refusals::kEvery};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(every.Take());
}

}  // namespace
}  // namespace krl
