// A damaged file the game keeps, with every name it could be kept aside under already taken: it
// is left as it is and nothing writes over it for the rest of the run, and the log says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/GameControlFV.h"
#include "core/SaveText.h"
#include "core/UserPref.h"
#include "frontend/IAPCenter.h"
#include "platform/engine/MainThread.h"
#include "platform/services/SimulatedPermissions.h"
#include "platform/services/SimulatedPurchases.h"
#include "platform/text/Utf8.h"

namespace krl {
namespace {

// Spliced into the expected log lines below, so it has to match the logged wording to the letter.
// Its 1000 is also the bound of the loop in TakeEveryName: a change of one needs the other.
constexpr const char* kAllTaken = "every name up to .damaged-1000 is taken";
constexpr const char* kLeft = "it is left as it is and not written this run";

class KeptFiles : public CoreTest {
 protected:
  // Pumps the queue four times in a row, which leaves room for work that is itself queued by a
  // pumped callback.
  static void Pump() {
    for (int i = 0; i < 4; ++i) MainThreadQueue::Get().Pump();
  }
  // Each call gives an equal purchase with the same transaction and receipt. The last test expects
  // it in the ledger as a line that starts with "owed citem1 ".
  static Product Bought() {
    Product p;
    p.id = p.storeSpecificId = IAPCenter::PRODUCT_6500_PACK;
    p.transactionId = "T-1";
    p.receipt = "R-1";
    return p;
  }
  // Every ".damaged-N" name of `path` taken, each by a file of its own.
  static void TakeEveryName(const std::string& path) {
    // The temporary stream closes at the end of the statement, so each file is on disk before the
    // next is opened. The one byte lets a test see later that a taken name was not reused. The
    // folder must exist already, because ofstream creates none.
    for (int n = 1; n <= 1000; ++n) std::ofstream(path + ".damaged-" + std::to_string(n)).put('x');
  }
};

// Completes every purchase handed over.
class Taker : public PurchaseListener {
 public:
  void OnInitialized(Purchases&) override {}
  void OnInitializeFailed(InitializationFailureReason) override {}
  // Complete leaves nothing pending on the listener's side, so the purchases' case depends on the
  // state file alone.
  PurchaseProcessingResult ProcessPurchase(const Product&) override {
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
};

// Runs one table over each kind of kept file: the damaged text is put in place, the thousand names
// are taken, then the case's own code reads the file and asks for a write. The checks afterwards
// are the same for each local file: the log lines appear, the damaged text is unchanged and the
// names still hold their own byte.
TEST_F(KeptFiles, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  UserPref donor;
  const std::string goodText = SaveText::Write(donor);
  // The text of a fresh record with all before its first bar replaced by "Maybe". The bar itself
  // stays, so the other fields keep their places and the cloud case can expect field 0 to be the
  // one named in the log.
  const std::string badText = "Maybe" + goodText.substr(goodText.find('|'));
  struct Case {
    const char* what;
    const char* file;  // in the data folder
    std::string damaged;
    std::function<void()> use;  // reads the file and asks for it to be written
    // The log lines, with "@" for the file's path.
    std::vector<std::string> logs;
  } cases[] = {
      {"preferences that are not JSON",
       "Preferences.json",
       "{",
       [] {
         // The store is a singleton that outlives a case, so it has to read the damaged file of
         // this folder before the write is tried. False from SetString reports that the value did
         // not reach the disk, although it can still be read back.
         Preferences::Get().Reload();
         EXPECT_FALSE(Preferences::Get().SetString("Select", "Return"));
         EXPECT_EQ(Preferences::Get().GetString("Select"), "Return") << "held for the run";
       },
       {"preferences: @ is damaged; it could not be kept aside (" + std::string(kAllTaken) + "); " +
            kLeft + "; starting with an empty store",
        "preferences: @ is not written this run: it was damaged and could not be kept aside"}},
      {"preferences with a damaged entry",
       "Preferences.json",
       R"({"format":"krl-preferences","version":1,"entries":[["Back","X"],"broken"]})",
       [] {
         // One entry is a proper pair and the other a bare string: the pair is still read, and the
         // log counts 1 damaged entry.
         Preferences::Get().Reload();
         EXPECT_EQ(Preferences::Get().GetString("Back"), "X");
         EXPECT_FALSE(Preferences::Get().SetString("Select", "Return"));
       },
       {"preferences: 1 damaged entries in @ were skipped; the file could not be copied aside (" +
            std::string(kAllTaken) + "); " + kLeft,
        "preferences: @ is not written this run: it was damaged and could not be kept aside"}},
      {"the local data",
       "KRLLocalData.dat",
       "not a record",
       [] {
         // The load comes first because it is what meets the damage; the save after it has a
         // changed value to write and must still leave the file alone.
         UserPref r;
         r.LocalLoad();
         r.ResSelected = "High";
         r.LocalSave();
       },
       {"local settings: @ cannot be read; it could not be kept aside (" + std::string(kAllTaken) +
            "); " + kLeft + "; using the defaults for this device",
        "local settings: @ is not written this run: it was damaged and could not be kept aside"}},
      {"the consent",
       "KRLData.Agreement.dat",
       "not a record",
       [] {
         World w;
         GameControlFV* fv = nullptr;
         w.Build([&] { fv = &w.CreateObject("FV").AddComponent<GameControlFV>(); });
         fv->Load();
         // An unreadable consent counts as not agreed, so the player is asked again rather than
         // taken to have accepted.
         EXPECT_EQ(fv->ConstantPrompt, PlayerDataFv::kNotAgreed);
         fv->ConstantPrompt = PlayerDataFv::kAgreed;
         fv->Save();
       },
       {"consent: @ cannot be read; it could not be kept aside (" + std::string(kAllTaken) + "); " +
            kLeft + "; asking again",
        "consent: @ is not written this run: it was damaged and could not be kept aside"}},
      // The paid pack it owes stays owed on the device, and the new purchase waits in the store.
      {"a ledger with a damaged line",
       "owed-credits.txt",
       "owed citem3 00000000000000aa\nnot a line\n",
       [] {
         // The credit cannot be written down, so the answer is Pending. The same purchase is
         // answered with Complete in the next test, where a name is free.
         EXPECT_EQ(IAPCenter::ProcessPurchase(Bought()), PurchaseProcessingResult::Pending);
         IAPCenter::Settle();
       },
       {"store: 1 damaged line(s) of the ledger skipped; it could not be kept aside (" +
            std::string(kAllTaken) + "); " + kLeft,
        "store: the ledger @ is not written this run: it was damaged and could not be kept "
        "aside"}},
      {"the purchases' state",
       "services/purchases.json",
       "{",
       [] {
         SimulatedPurchases store;
         store.Initialise({{IAPCenter::PRODUCT_6500_PACK, ProductType::Consumable, ""}},
                          std::make_shared<Taker>());
         Pump();
         store.Purchase(IAPCenter::PRODUCT_6500_PACK);
         Pump();
       },
       {"simulated store: @ is not written: it was damaged and could not be moved aside"}},
      {"the permissions' state",
       "services/permissions.json",
       "{",
       [] {
         // Set before the request, which names an Android permission. Both callbacks are empty,
         // since the case looks at the log and the file and not at the answer.
         ServiceOutcomes::Get().platform = PlatformKind::Android;
         SimulatedPermissions p;
         p.RequestPermission(
             "android.permission.READ_EXTERNAL_STORAGE", [](const std::string&) {},
             [](const std::string&) {});
         Pump();
       },
       {"simulated permissions: @ is not written: it was damaged and could not be moved aside"}},
      // The cloud copy is not replaced by the career the run started from.
      {"a damaged cloud copy",
       "KRL_Player1",
       badText,
       [this, badText] {
         // The damaged copy is placed in the simulated cloud, not on disk. The first OpenSave
         // reads it, the second asks for a write, and the order matters because the refusal rests
         // on the damage found by the read. A failed ASSERT in here leaves just the lambda, and
         // the loop's checks still run.
         SimulatedGameServices::StoredVersion v;
         v.data = text::EncodeUtf8(badText);
         ASSERT_TRUE(sim_->AddConflictingVersion(UserPref::kSaveSlot, v));
         World w;
         UserPref& r = MakeRecord(w);
         w.Frame();
         SignIn(w);
         r.OpenSave(false);
         w.RunFrames(4);
         ASSERT_TRUE(r.cloudCopyRead());
         r.OpenSave(true);
         w.RunFrames(4);
         EXPECT_EQ(Lines("service", "saved-games commit KRL_Player1: "), 0);
         EXPECT_EQ(text::DecodeUtf8(sim_->Stored(UserPref::kSaveSlot)->data), badText);
       },
       {"cloud save: the cloud copy is damaged: field 0 (BasicTC1Done) cannot be read; nothing "
        "was applied; it could not be kept aside (" +
            std::string(kAllTaken) + "); the cloud copy is left as it is and not written this run",
        "cloud save: KRL_Player1 is not written this run: its damaged cloud copy could not be kept "
        "aside"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's index in the table names its folder, so the first case works in root_ + "/0" and
    // no case meets the files of another.
    const std::string folder = root_ + "/" + std::to_string(&c - cases);
    NewDevice(folder);
    // Clears the store's state for the run, so that what one case left there does not decide the
    // next.
    IAPCenter::Run() = {};
    const std::string path = folder + "/" + c.file;
    // Some cases sit in a "services" subfolder, which has to exist before the damaged file and the
    // taken names can be written.
    ASSERT_TRUE(Files::MakeFolder(std::filesystem::path(path).parent_path().string()));
    // The cloud case has no local file to damage or compare; its path serves as the base of the
    // names a copy could be kept under.
    const bool cloud = std::string(c.file) == UserPref::kSaveSlot;
    if (!cloud) {
      ASSERT_TRUE(Files::WriteAtomic(path, c.damaged));
    }
    // Has to come before the case's code runs, or the first read would find a free name and move
    // the damaged file there.
    TakeEveryName(path);
    c.use();
    for (std::string line : c.logs) {
      // The line is a copy, so the path can be put in without touching the table. One "@" at most
      // is replaced, and a line without one is looked for as it stands.
      if (auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, path);
      EXPECT_GE(Lines("log", line), 1) << line;
    }
    if (!cloud) {
      EXPECT_EQ(test::ReadAll(path), c.damaged) << "left as it was";
    }
    // The first and last names still hold their own byte, and 1001 was not tried in their place,
    // so the search ends at 1000.
    EXPECT_EQ(test::ReadAll(path + ".damaged-1"), "x");
    EXPECT_EQ(test::ReadAll(path + ".damaged-1000"), "x");
    EXPECT_FALSE(Files::IsTaken(path + ".damaged-1001"));
  }
}

// With one name free the same files are kept aside and the run writes its own.
TEST_F(KeptFiles, OneFreeNameKeepsTheDamagedFileAndTheRunWritesItsOwn) {
  const std::string path = root_ + "/" + IAPCenter::kLedgerFile;
  const std::string damaged = "owed citem3 00000000000000aa\nnot a line\n";
  ASSERT_TRUE(Files::WriteAtomic(path, damaged));
  TakeEveryName(path);
  // Frees the last name of the range, so the search has to get past 999 taken ones to find it.
  ASSERT_TRUE(Files::Remove(path + ".damaged-1000"));
  EXPECT_EQ(IAPCenter::ProcessPurchase(Bought()), PurchaseProcessingResult::Complete);
  // The file kept aside is the whole damaged text, with the unreadable line in it.
  EXPECT_EQ(test::ReadAll(path + ".damaged-1000"), damaged);
  const std::string ledger = test::ReadAll(path);
  // A search from the back limited to position 0 is a test for a prefix. The new ledger carries
  // over the readable credit, drops the bad line and adds the new purchase; what follows "citem1 "
  // is not compared.
  EXPECT_EQ(ledger.rfind("owed citem3 00000000000000aa\nowed citem1 ", 0), 0u) << ledger;
}

}  // namespace
}  // namespace krl
