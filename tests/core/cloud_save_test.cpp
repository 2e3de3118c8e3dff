// The cloud save flow on the simulated services, frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/text/Utf8.h"
#include "support/CloudCopy.h"

namespace krl {
namespace {

class CloudSave : public CoreTest {
 protected:
  // A career saved by an earlier run: 777 credits and a nickname.
  void StoreCareer(int wealth = 777) {
    UserPref donor;
    donor.UserWealth = wealth;
    donor.UserName = "Kat";
    ASSERT_TRUE(test::StoreCloudCopy(*sim_, donor));
  }
  std::string StoredText() {
    auto v = sim_->Stored("KRL_Player1");
    return v ? text::DecodeUtf8(v->data) : std::string("<none>");
  }
  static int StoredWealth(const std::string& save) {
    UserPref r;
    SaveText::Apply(r, save);
    return r.UserWealth;
  }
  // A record that has started and a player who has signed in.
  UserPref& Ready(World& w) {
    UserPref& r = MakeRecord(w);
    w.Frame();
    SignIn(w);
    return r;
  }
  // Reads the cloud copy once, as the start-up portal does.
  void FirstRead(World& w, UserPref& r) {
    r.OpenSave(false);
    w.RunFrames(4);
    ASSERT_TRUE(r.cloudCopyRead());
  }
  static int Commits() { return Lines("service", "saved-games commit KRL_Player1: "); }
  static int Reads() { return Lines("service", "saved-games read KRL_Player1: "); }
  static int Opens() { return Lines("service", "saved-games open KRL_Player1 ("); }
};

TEST_F(CloudSave, SignedOutSendsNothing) {
  World w;
  UserPref& r = MakeRecord(w);
  w.Frame();
  r.OpenSave(true);
  r.OpenSave(false);
  w.RunFrames(5);
  EXPECT_EQ(Opens(), 0);
  EXPECT_FALSE(r.isSavingRequest());
  EXPECT_FALSE(r.writeHeld()) << "a write while signed out is not remembered";
  EXPECT_EQ(Lines("log", ""), 0);
}

TEST_F(CloudSave, ReadAppliesTheCloudCareer) {
  StoreCareer();
  World w;
  UserPref& r = Ready(w);
  r.AtMyCareer = true;
  FirstRead(w, r);
  EXPECT_EQ(r.UserWealth, 777);
  EXPECT_EQ(r.UserName, "Kat");
  EXPECT_TRUE(r.AtMyCareer);
  EXPECT_EQ(Lines("log", ""), 0) << "reads are silent";
}

TEST_F(CloudSave, FailedOpenOrReadLeavesTheRecord) {
  struct Case {
    const char* option;
    const char* log;
  } cases[] = {
      {"open=TimeoutError:1",
       "cloud save: the cloud copy could not be read (TimeoutError); trying again in 2 s"},
      {"read=InternalError:1",
       "cloud save: the cloud copy could not be read (InternalError); trying again in 2 s"},
  };
  for (const auto& c : cases) {
    NewDevice(root_ + "/" + c.option);
    StoreCareer();
    ASSERT_EQ(ParseServiceOption(c.option), "");
    {
      World w;
      UserPref& r = Ready(w);
      r.OpenSave(false);
      w.RunFrames(5);
      EXPECT_EQ(r.UserWealth, 12500) << c.option;
      EXPECT_FALSE(r.cloudCopyRead()) << c.option;
      // The first read of the run is the one the career waits for: the log says it goes again.
      EXPECT_EQ(Lines("log", ""), 1) << c.option;
      EXPECT_EQ(Lines("log", c.log), 1) << c.option;
    }
  }
}

TEST_F(CloudSave, ADamagedCloudCopyIsKeptAsideBeforeTheNextSaveReplacesIt) {
  UserPref donor;
  donor.UserWealth = 777;
  donor.UserName = "Kat";
  donor.UserLevel = 4;
  donor.ContractName = "KRL tournament";
  const std::string good = SaveText::Write(donor);
  auto withField = [&good](int index, const std::string& value) {
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
      size_t end = good.find('|', at);
      fields.push_back(good.substr(at, end == std::string::npos ? end : end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    fields[static_cast<size_t>(index)] = value;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "|" : "") + fields[i];
    return out;
  };
  struct Case {
    const char* what;
    std::string text;
    int wealth;  // what the record holds after the read
    std::string log;
  } cases[] = {
      {"field 0", withField(0, "Maybe"), 12500,
       "field 0 (BasicTC1Done) cannot be read; nothing was applied"},
      {"field 36", withField(36, "abc"), 12500,
       "field 36 (UserWealth) cannot be read; fields 0 to 35 were applied"},
      {"field 38", withField(38, "abc"), 777,
       "field 38 (UserLevel) cannot be read; fields 0 to 37 were applied"},
      {"cut short", good.substr(0, good.find("|KRL tournament")), 777,
       "it ends after 91 of 97 fields; fields 0 to 90 were applied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = root_ + "/" + c.what;
    NewDevice(folder);
    SimulatedGameServices::StoredVersion v;
    v.data = text::EncodeUtf8(c.text);
    ASSERT_TRUE(sim_->AddConflictingVersion("KRL_Player1", v));
    const std::string kept = folder + "/KRL_Player1.damaged-1";
    {
      World w;
      UserPref& r = Ready(w);
      FirstRead(w, r);
      EXPECT_EQ(r.UserWealth, c.wealth) << "applied up to the bad field";
      EXPECT_EQ(
          Lines("log", "cloud save: the cloud copy is damaged: " + c.log + "; kept the text as " +
                           kept + " before the next save replaces it"),
          1);
      r.OpenSave(false);  // the same copy read again is not kept twice
      w.RunFrames(4);
      r.OpenSave(true);
      w.RunFrames(4);
      EXPECT_EQ(StoredText(), SaveText::Write(r)) << "the cloud copy is replaced";
    }
    // The next start: the copy is there, whole, for a person to mend and put back.
    EXPECT_FALSE(Files::IsTaken(folder + "/KRL_Player1.damaged-2"));
    std::optional<Bytes> copy = Files::ReadAll(kept);
    ASSERT_TRUE(copy);
    EXPECT_EQ(text::DecodeUtf8(*copy), c.text);
    // What the record could not take is still in it: the name and the contract after field 36.
    EXPECT_NE(text::DecodeUtf8(*copy).find("|Kat|"), std::string::npos);
  }
  // A sound copy and a slot never written keep nothing.
  NewDevice(root_ + "/sound");
  StoreCareer();
  World w;
  UserPref& r = Ready(w);
  FirstRead(w, r);
  EXPECT_EQ(Lines("log", "damaged"), 0);
  EXPECT_FALSE(Files::IsTaken(root_ + "/sound/KRL_Player1.damaged-1"));
}

TEST_F(CloudSave, NeverWrittenSlotCountsAsReadAndChangesNothing) {
  World w;
  UserPref& r = Ready(w);
  r.UserWealth = 5;
  FirstRead(w, r);
  EXPECT_EQ(r.UserWealth, 5);
  EXPECT_TRUE(r.cloudCopyRead());
}

TEST_F(CloudSave, WriteTakesTheTextWhenTheSlotOpens) {
  World w;
  UserPref& r = Ready(w);
  FirstRead(w, r);
  w.RunFor(2.0);
  r.OpenSave(true);
  EXPECT_TRUE(r.isSavingRequest());
  r.UserWealth = 4321;  // changed after the call, before the slot has opened
  w.Frame();            // the slot opens in this frame: the text and the metadata are taken
  const double played = w.time.time * 60.0;
  w.RunFrames(3);
  EXPECT_EQ(StoredWealth(StoredText()), 4321);
  auto v = sim_->Stored("KRL_Player1");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->description, "Saved Game at 12/18/2026 2:05:09 PM");
  // Seconds since the scene was loaded, counted as minutes.
  EXPECT_NEAR(v->playedSeconds, played, 1e-2);
  ASSERT_TRUE(v->cover);
  EXPECT_EQ(Lines("log", "Success"), 1);
}

TEST_F(CloudSave, FailedCommitIsLoggedByName) {
  World w;
  UserPref& r = Ready(w);
  FirstRead(w, r);
  ASSERT_EQ(ParseServiceOption("commit=TimeoutError:1"), "");
  r.OpenSave(true);
  w.RunFrames(4);
  EXPECT_EQ(Lines("log", "TimeoutError"), 1);
  EXPECT_FALSE(sim_->Stored("KRL_Player1"));
  EXPECT_EQ(Commits(), 1) << "not retried";
}

TEST_F(CloudSave, EarlyWriteWaitsForTheFirstRead) {
  StoreCareer(777);
  World w;
  UserPref& r = Ready(w);
  // A purchase before the start-up read has answered, on top of the start values.
  r.UserWealth += 6500;
  r.UserName = "Bo";
  r.OpenSave(true);
  EXPECT_TRUE(r.writeHeld());
  w.RunFrames(6);
  EXPECT_FALSE(r.writeHeld());
  EXPECT_EQ(Reads(), 1) << "the write fetched the cloud copy first";
  EXPECT_EQ(Commits(), 1);
  // The cloud career wins, in the record and in the cloud; what the run had changed is in the log.
  EXPECT_EQ(r.UserWealth, 777);
  EXPECT_EQ(r.UserName, "Kat");
  EXPECT_EQ(StoredWealth(StoredText()), 777) << "the career was not replaced by start values";
  EXPECT_EQ(Lines("log", ""), 2);  // this line and the commit's status
  EXPECT_EQ(Lines("log",
                  "cloud save: the cloud copy has been read and applied; it replaced this run's "
                  "unsaved changes: UserWealth 19000 -> 777, UserName \"Bo\" -> \"Kat\""),
            1);
}

TEST_F(CloudSave, EarlyWriteAlongsideTheStartUpRead) {
  StoreCareer(777);
  World w;
  UserPref& r = Ready(w);
  r.OpenSave(false);
  r.OpenSave(true);  // asked while the read is on its way: no second read
  w.RunFrames(6);
  EXPECT_EQ(Reads(), 1);
  EXPECT_EQ(Commits(), 1);
  EXPECT_EQ(StoredWealth(StoredText()), 777);
}

TEST_F(CloudSave, AFailedFirstReadIsTriedAgainOnItsOwn) {
  StoreCareer(777);
  ASSERT_EQ(ParseServiceOption("read=InternalError:3"), "");
  World w;
  UserPref& r = Ready(w);
  r.UserWealth += 6500;
  r.OpenSave(true);
  w.RunFrames(6);
  EXPECT_EQ(Commits(), 0);
  EXPECT_TRUE(r.writeHeld());
  EXPECT_EQ(StoredWealth(StoredText()), 777);
  EXPECT_EQ(Lines("log",
                  "cloud save: the cloud copy could not be read (InternalError); trying "
                  "again in 2 s; the held save waits for it"),
            1);
  // Nothing else asks: the read goes again by itself, on real time (a paused game included),
  // each delay twice the last, until it answers.
  w.SetTimeScale(0);
  const double failed = w.time.realTime;
  ASSERT_TRUE(w.RunUntil([&] { return r.cloudCopyRead(); }, 30));
  EXPECT_NEAR(w.time.realTime - failed, 2 + 4 + 8, 0.3);
  EXPECT_EQ(Lines("log", "trying again in 4 s;"), 1);
  EXPECT_EQ(Lines("log", "trying again in 8 s;"), 1);
  EXPECT_EQ(Opens(), 4 + 1);  // four reads, then the held write
  w.RunFrames(6);
  EXPECT_FALSE(r.writeHeld());
  EXPECT_EQ(Commits(), 1);
  EXPECT_EQ(r.UserWealth, 777);
  EXPECT_EQ(StoredWealth(StoredText()), 777);
  EXPECT_EQ(Lines("log",
                  "cloud save: the cloud copy has been read and applied; it replaced this run's "
                  "unsaved changes: UserWealth 19000 -> 777"),
            1);

  // Once the career is in, a failed read is silent and not tried again.
  Transcript::Get().Clear();
  ASSERT_EQ(ParseServiceOption("read=InternalError:1"), "");
  r.OpenSave(false);
  w.RunFor(10);
  EXPECT_EQ(Opens(), 1);
  EXPECT_EQ(Lines("log", ""), 0);
}

TEST_F(CloudSave, ARetriedReadThatFindsNothingToReplaceSaysSo) {
  StoreCareer(777);
  ASSERT_EQ(ParseServiceOption("open=TimeoutError:1"), "");
  World w;
  UserPref& r = Ready(w);
  r.OpenSave(false);  // the start-up read, with the network down
  ASSERT_TRUE(w.RunUntil([&] { return r.cloudCopyRead(); }, 5));
  EXPECT_EQ(r.UserWealth, 777);
  EXPECT_EQ(Lines("log",
                  "cloud save: the cloud copy has been read and applied; this run had no unsaved "
                  "changes"),
            1);
}

TEST_F(CloudSave, OverlappingRequestsKeepTheirOwnKind) {
  struct Case {
    const char* what;
    bool firstSaving;
  } cases[] = {{"read, then write", false}, {"write, then read", true}};
  for (const auto& c : cases) {
    NewDevice(root_ + "/" + std::to_string(c.firstSaving));
    StoreCareer(777);
    {
      World w;
      UserPref& r = Ready(w);
      FirstRead(w, r);
      Transcript::Get().Clear();
      r.UserWealth = 500;
      r.OpenSave(c.firstSaving);
      r.OpenSave(!c.firstSaving);
      EXPECT_EQ(r.isSavingRequest(), !c.firstSaving) << "the latest kind";
      w.RunFrames(6);
      EXPECT_EQ(Opens(), 2) << c.what;
      EXPECT_EQ(Reads(), 1) << c.what;
      EXPECT_EQ(Commits(), 1) << c.what;
      // The write carries the record as its slot opened; neither request took the other's kind.
      EXPECT_EQ(StoredWealth(StoredText()), 500) << c.what;
    }
  }
}

TEST_F(CloudSave, TwoWritesCarryTheSameCover) {
  World w;
  UserPref& r = Ready(w);
  FirstRead(w, r);
  r.OpenSave(true);
  w.RunFrames(4);
  auto first = sim_->Stored("KRL_Player1");
  ASSERT_TRUE(first && first->cover);
  ASSERT_NE(r.screenImage(), nullptr);
  EXPECT_EQ(r.screenImage()->width(), 64);

  Screen::SetSize(128, 96);  // a fresh capture would differ
  r.OpenSave(true);
  w.RunFrames(4);
  auto second = sim_->Stored("KRL_Player1");
  ASSERT_TRUE(second && second->cover);
  EXPECT_EQ(Commits(), 2);
  EXPECT_EQ(*second->cover, *first->cover);
  EXPECT_EQ(r.screenImage()->width(), 64);
}

TEST_F(CloudSave, DebugLogNeverShowsAccountSecrets) {
  StoreCareer();
  sim_->SetDebugLog(true);
  World w;
  UserPref& r = Ready(w);
  r.OpenSave(true);
  w.RunFrames(6);
  r.UnlockAchievement("CgkI_krl_game_on");
  r.OpenSave(false);
  w.RunFrames(6);
  ASSERT_FALSE(sim_->AccountId().empty());
  ASSERT_FALSE(sim_->SessionToken().empty());
  EXPECT_GT(Lines("log", "[game services]"), 0);
  for (const auto& e : Transcript::Get().Entries()) {
    EXPECT_EQ(e.text.find(sim_->AccountId()), std::string::npos) << e.kind << ": " << e.text;
    EXPECT_EQ(e.text.find(sim_->SessionToken()), std::string::npos) << e.kind << ": " << e.text;
  }
}

TEST_F(CloudSave, AnswersAfterTheRecordIsGoneAreDropped) {
  StoreCareer(777);
  ASSERT_EQ(ParseServiceOption("latency=5"), "");
  World w;
  UserPref& r = Ready(w);
  r.OpenSave(false);
  w.Destroy(r.gameObject());
  w.Frame();
  ASSERT_FALSE(UserPref::control);
  // A record made afterwards is not the one that asked: the old request's answers reach nobody.
  UserPref& next = MakeRecord(w, "Next");
  w.RunFrames(12);
  EXPECT_EQ(Lines("service", "saved-games open KRL_Player1: Success"), 1);
  EXPECT_EQ(Lines("service", "saved-games read KRL_Player1"), 0) << "nobody asked for the data";
  EXPECT_EQ(next.UserWealth, 12500);
  EXPECT_FALSE(next.cloudCopyRead());
}

}  // namespace
}  // namespace krl
