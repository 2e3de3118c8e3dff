// The player record: engine settings, the one live record, its scene start, unlocks and reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/KRLIds.h"
#include "core/UserPref.h"
#include "platform/media/QualitySettings.h"
#include "platform/media/ScreenSettings.h"

namespace krl {
namespace {

// Exercises UserPref as a live component inside a World and, where no scene is needed, as a plain
// object. Most world tests create a record with MakeRecord() and run a frame so that its scene
// start happens before they look at the result. Calls to the services are judged by counting log
// lines with Lines() and by asking the simulated service, sim_. Scramble() and
// ExpectEngineSettings() work as a pair around the creation of a record.
class Record : public CoreTest {};

// Each value differs from the one ExpectEngineSettings() wants (60 against 30, 2 and 4 against 0,
// the system's sleep timeout against never), so that check can pass only if something set all four
// again.
void Scramble() {
  Application::SetTargetFrameRate(60);
  QualitySettings::SetVSyncCount(2);
  QualitySettings::SetAntiAliasing(4);
  ScreenSettings::SetSleepTimeout(ScreenSettings::SystemSetting);
}

void ExpectEngineSettings() {
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
  EXPECT_EQ(ScreenSettings::sleepTimeout(), ScreenSettings::NeverSleep);
}

// No World is involved, so these are the values before any scene start has run. The empty name and
// the 0 condition are what a new object holds, not what a started game shows.
TEST_F(Record, StartValuesMatchTheirTranscription) {
  UserPref r;
  EXPECT_EQ(r.UserWealth, 12500);
  EXPECT_EQ(r.OverallDifficalty, "Normal");
  EXPECT_EQ(r.ContractName, "No signed Contract");
  EXPECT_EQ(r.ResSelected, "Normal");
  EXPECT_EQ(r.RTAA, 2);
  EXPECT_EQ(r.UserCurrentPH, 0.0f);
  EXPECT_EQ(r.UserName, "");
  EXPECT_FALSE(r.isSavingRequest());
  EXPECT_EQ(r.screenImage(), nullptr);
}

TEST_F(Record, FirstRecordIsKeptAndADuplicateGoes) {
  World w;
  Scramble();
  UserPref& first = MakeRecord(w, "First");
  ExpectEngineSettings();
  EXPECT_EQ(UserPref::control.get(), &first);
  EXPECT_TRUE(first.gameObject().kept());
  w.Frame();
  // Values that differ from the start values, so the checks at the end would show if the duplicate
  // had replaced or reset the first record.
  first.UserWealth = 99;
  first.UserName = "Kat";

  Scramble();
  UserPref& second = MakeRecord(w, "Second");
  // Tests false once the object is destroyed, which the plain reference can't tell. After the next
  // frame, second must no longer be used.
  Ref<UserPref> secondRef(second);
  ExpectEngineSettings();  // a duplicate still applies them before it goes
  w.Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(w.Find("Second"), nullptr);
  EXPECT_EQ(UserPref::control.get(), &first);
  EXPECT_EQ(first.UserWealth, 99);
  EXPECT_EQ(first.UserName, "Kat");
  // Only the first record started the services client.
  EXPECT_EQ(Lines("service", "game-services initialise"), 1);
}

TEST_F(Record, SceneStartInitialisesServicesFillsEmptyTextsAndLoadsTheSettings) {
  // The scene start fills an empty difficulty and an empty graphics key with "Normal", then
  // loads the local settings, which set the graphics key on every path: the key the record ends
  // with is the device's, never the fill's.
  struct Case {
    const char* name;
    int megabytes;
    const char* savedKey;  // a settings file saved earlier with this key and 4 samples, or none
    const char* difficulty;
    const char* resultKey;
    int resultSamples;
    const char* resultDifficulty;
  } cases[] = {
      {"no file, plenty of memory", 8192, nullptr, "", "Normal", 2, "Normal"},
      {"no file, little memory", 4200, nullptr, "", "Low", 2, "Normal"},
      {"saved settings", 3000, "High", "", "High", 4, "Normal"},
      {"a difficulty already chosen", 8192, nullptr, "Hard", "Normal", 2, "Hard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, numbered by its position in the array, so the settings saved
    // by one case can't be loaded by the next. The loop must take c by reference, or the pointer
    // subtraction would be meaningless.
    NewDevice(root_ + "/" + std::to_string(&c - cases));
    SystemInfo::SetSystemMemorySize(c.megabytes);
    // Writes the settings file through a separate record that is gone before the World exists, as
    // an earlier run would have left it. With 3000 MB and a saved "High", the case expects "High"
    // and 4 samples: the file wins over the memory size.
    if (c.savedKey) {
      UserPref earlier;
      earlier.ResSelected = c.savedKey;
      earlier.RTAA = 4;
      earlier.LocalSave();
    }
    World w;
    UserPref& r = MakeRecord(w);
    // Both texts are emptied or set before the first frame, because the scene start that fills
    // them runs in that frame.
    r.OverallDifficalty = c.difficulty;
    r.ResSelected = "";
    w.Frame();
    EXPECT_EQ(Lines("service", "game-services initialise (saved games on)"), 1);
    EXPECT_EQ(Lines("service", "game-services activate"), 1);
    EXPECT_EQ(sim_->DefaultLeaderboard(), KRLIds::leaderboard_krl_rankings);
    EXPECT_EQ(r.OverallDifficalty, c.resultDifficulty);
    EXPECT_EQ(r.ResSelected, c.resultKey);
    EXPECT_EQ(r.RTAA, c.resultSamples);
  }
}

TEST_F(Record, CheckUnlockablesTable) {
  using Flag = bool UserPref::*;
  // All 14 unlock flags are compared for each case, so a fighter or city that opens something
  // extra fails as well as one that opens too little.
  const Flag kAll[] = {
      &UserPref::PurpleUnlocked,    &UserPref::RhynoUnlocked,      &UserPref::SomanUnlocked,
      &UserPref::SonicUnlocked,     &UserPref::ShawoUnlocked,      &UserPref::BlueUnlocked,
      &UserPref::BusterUnlocked,    &UserPref::WhiteUnlocked,      &UserPref::RebelUnlocked,
      &UserPref::PiretUnlocked,     &UserPref::ExhibitionUnlocked, &UserPref::CalgaryUnlocked,
      &UserPref::VancouverUnlocked, &UserPref::MontrealUnlocked,
  };
  struct Case {
    const char* fighter;
    const char* city;
    std::vector<Flag> before;  // already set
    // For "Soman" in "Vancouver" three flags are expected: the fighter, the exhibition and the
    // city. With SomanUnlocked already set and no city, only that one flag remains.
    std::vector<Flag> after;   // set afterwards (the flags before included)
  } cases[] = {
      {"Pelog", "Calgary", {}, {&UserPref::PurpleUnlocked, &UserPref::CalgaryUnlocked}},
      {"Wreck", "Montreal", {}, {&UserPref::WhiteUnlocked, &UserPref::MontrealUnlocked}},
      {"Soman",
       "Vancouver",
       {},
       {&UserPref::SomanUnlocked, &UserPref::ExhibitionUnlocked, &UserPref::VancouverUnlocked}},
      // Already unlocked: the exhibition flag is not touched.
      {"Soman", "", {&UserPref::SomanUnlocked}, {&UserPref::SomanUnlocked}},
      {"Blue", "", {}, {&UserPref::BlueUnlocked}},
      {"Buster", "", {}, {&UserPref::BusterUnlocked}},
      {"Sonic", "", {}, {&UserPref::SonicUnlocked}},
      {"Rebel", "", {}, {&UserPref::RebelUnlocked}},
      {"Shawo", "", {}, {&UserPref::ShawoUnlocked}},
      {"Piret", "", {}, {&UserPref::PiretUnlocked}},
      {"Rhyno", "", {}, {&UserPref::RhynoUnlocked}},
      {"iRobo", "Toronto", {}, {}},  // the player's own robot and the always-open city
      {"", "", {}, {}},
      {"Purple", "calgary", {}, {}},  // keys and other letter cases match nothing
      {"soman", "", {}, {}},
  };
  for (const auto& c : cases) {
    UserPref r;
    for (Flag f : c.before) r.*f = true;
    r.UpcomingFighter = c.fighter;
    r.UCFCityName = c.city;
    r.UCFDifficaulty = "Hard";
    r.UCFEntryFee = 900;
    r.UCFRequiredLevel = 4;
    r.EntryFeeVoided = true;
    r.CheckUnlockables();
    for (Flag f : kAll) {
      bool want = std::find(c.after.begin(), c.after.end(), f) != c.after.end();
      EXPECT_EQ(r.*f, want) << c.fighter << " / " << c.city;
    }
    // The upcoming fight is cleared in every case, also when its names match nothing, so a second
    // call would find no fighter or city to unlock. EntryFeeVoided isn't part of that clearing and
    // must stay set.
    EXPECT_EQ(r.UpcomingFighter, "");
    EXPECT_EQ(r.UCFCityName, "");
    EXPECT_EQ(r.UCFDifficaulty, "");
    EXPECT_EQ(r.UCFEntryFee, 0);
    EXPECT_EQ(r.UCFRequiredLevel, 0);
    EXPECT_TRUE(r.EntryFeeVoided);
  }
}

TEST_F(Record, ReportsOnlyWhileSignedIn) {
  World w;
  UserPref& r = MakeRecord(w);
  w.Frame();
  EXPECT_FALSE(r.Authenticated());
  r.UnlockAchievement(KRLIds::achievement_game_on);
  r.ReportScore(420, KRLIds::leaderboard_krl_rankings);
  // Gives a wrongly sent report time to reach the service before the sign-in.
  w.RunFrames(3);
  SignIn(w);
  EXPECT_TRUE(r.Authenticated());
  w.RunFrames(3);
  // Dropped, not queued: the later sign-in sends nothing either.
  EXPECT_EQ(Lines("service", "game-services achievement"), 0);
  EXPECT_EQ(Lines("service", "game-services score"), 0);
  EXPECT_FALSE(sim_->IsUnlocked(KRLIds::achievement_game_on));

  // Uses another achievement than the one dropped above, so its progress of 100 can only come from
  // this call.
  r.UnlockAchievement(KRLIds::achievement_all_in);
  r.ReportScore(420, KRLIds::leaderboard_krl_rankings);
  w.RunFrames(3);
  EXPECT_EQ(sim_->Progress(KRLIds::achievement_all_in), 100.0);
  EXPECT_EQ(sim_->BestScore(KRLIds::leaderboard_krl_rankings), 420);
}

TEST_F(Record, IdentifiersAreDistinctAndUsable) {
  auto ids = KRLIds::All();
  ASSERT_EQ(ids.size(), 11u);
  // Compares each pair once, 55 pairs for 11 identifiers, and by their characters, not by pointer.
  // Two entries with the same text would send their reports to the same target.
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j)
      EXPECT_STRNE(ids[i].id, ids[j].id) << ids[i].name << " " << ids[j].name;
}

}  // namespace
}  // namespace krl
