#pragma once
// A small training scene built in code: the director on "GameManager", the result panel on
// "ResultPannelNew", two training fighters, the HUD texts the director writes, and a signed-in
// player record whose cloud saves are counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/UserPref.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/TextMesh.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"
#include "training/TCGM.h"
#include "training/TrainingResultPannl.h"
#include "training/iRobotControllerTC.h"

namespace krl {

class TrainingTest : public test::DataFolderTest {
 protected:
  TrainingTest() : DataFolderTest("krl-training") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    auto sim = std::make_unique<SimulatedGameServices>();
    sim_ = sim.get();
    GameServices::Install(std::move(sim));
  }
  void TearDown() override {
    world_.reset();
    MainThreadQueue::Get().Clear();
    GameServices::Install(nullptr);
    ServiceOutcomes::Reset();
  }

  Ref<TextMesh> Text(GameObject& on) { return &on.AddComponent<TextMesh>(); }

  // The scene for a visit that starts at session `tcnum`, with the record's flags set by `prep`.
  template <class Prep>
  void Build(int tcnum, Prep prep) {
    world_.reset();  // one world is current at a time
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] { record_ = &w.CreateObject("UserPref").AddComponent<UserPref>(); });
    w.Frame();
    record_ = UserPref::control.get();
    ASSERT_NE(record_, nullptr);
    bool signedIn = false;
    sim_->Authenticate(SignInMode::Interactive, [&](bool ok) { signedIn = ok; });
    w.RunFrames(3);
    ASSERT_TRUE(signedIn);
    record_->OpenSave(false);  // this run's first read, as the start-up does
    w.RunFrames(4);
    ASSERT_TRUE(record_->cloudCopyRead());
    // The read brings back what an earlier case of the test saved: the case's own fields go in
    // after it, as the training desk writes them before the scene is loaded.
    for (int n = 1; n <= 36; ++n) *TCGM::DoneFlag(*record_, n) = false;
    record_->WeeklyCostPayed = false;
    record_->UserLevel = 0;
    record_->UserWealth = 12500;
    record_->AtContract = false;
    record_->TCnum = tcnum;
    record_->UserName = "Kat";
    prep(*record_);
    w.Build([&] {
      GameObject& g = w.CreateObject("GameManager");
      gm_ = &g.AddComponent<TCGM>();
      GameObject& texts = w.CreateObject("Texts");
      gm_->ObjectiveText = Text(w.CreateObject("ObjectiveText", &texts.transform()));
      gm_->DoText = Text(w.CreateObject("DoText", &texts.transform()));
      gm_->DoNum = Text(w.CreateObject("DoNum", &texts.transform()));
      gm_->DontText = Text(w.CreateObject("DontText", &texts.transform()));
      gm_->DontNum = Text(w.CreateObject("DontNum", &texts.transform()));
      gm_->TimerText = Text(w.CreateObject("TimerText", &texts.transform()));
      gm_->TrainingTitleLevel = Text(w.CreateObject("TTL", &texts.transform()));
      gm_->WeekText = Text(w.CreateObject("WeekText", &texts.transform()));
      gm_->TrainingDetailCurrent = Text(w.CreateObject("TDC", &texts.transform()));
      gm_->TrainingDetail = Text(w.CreateObject("TD", &texts.transform()));
      gm_->PMCurrentText = Text(w.CreateObject("PMC", &texts.transform()));
      gm_->PMObjectiveText = Text(w.CreateObject("PMO", &texts.transform()));
      gm_->UserWealth1 = Text(w.CreateObject("UW1", &texts.transform()));
      gm_->UserWealth2 = Text(w.CreateObject("UW2", &texts.transform()));
      gm_->LvLNum1 = Text(w.CreateObject("LV1", &texts.transform()));
      gm_->PayMoneyText = Text(w.CreateObject("PayText", &texts.transform()));
      gm_->DoHolder = &w.CreateObject("DoHolder");
      gm_->DontHolder = &w.CreateObject("DontHolder");
      gm_->Flash = &w.CreateObject("Flash");
      gm_->CurrentCom = &w.CreateObject("CurrentCom");
      gm_->NextCom = &w.CreateObject("NextCom");
      gm_->Flash->SetActive(false);
      gm_->CurrentCom->SetActive(false);
      gm_->NextCom->SetActive(false);
      gm_->ActionUITimerAnim = &w.CreateObject("ActionTimer").AddComponent<Animation>();
      gm_->GrabUITimerAnim = &w.CreateObject("GrabTimer").AddComponent<Animation>();
      gm_->PlayerHealth = &w.CreateObject("PlayerHealth").transform();
      gm_->CPUHealth = &w.CreateObject("CPUHealth").transform();
      gm_->PlayerSTA = &w.CreateObject("PlayerSTA").transform();
      gm_->CPUSTA = &w.CreateObject("CPUSTA").transform();
      GameObject& p = w.CreateObject("Player");
      gm_->FinalPlayer = &p.AddComponent<iRobotControllerTC>();
      GameObject& o = w.CreateObject("Oponent");
      gm_->FinalOponent = &o.AddComponent<iRobotControllerTC>();
      GameObject& panelGo = w.CreateObject("ResultPannelNew");
      Animation& panelClips = panelGo.AddComponent<Animation>();
      // As in the scene: the panel takes input once it has come in, none once it goes out.
      auto in = AnimationClip::Make("TCResultPannel", 0.2f);
      in->AddEvent(0.2f, "MakeAvailable");
      auto out = AnimationClip::Make("TCResultPannelOut", 0.2f);
      out->AddEvent(0.2f, "MakeUnavailable");
      panelClips.AddClip(in);
      panelClips.AddClip(out);
      panel_ = &panelGo.AddComponent<TrainingResultPannl>();
      panel_->QestioneText = Text(w.CreateObject("Question", &texts.transform()));
      panel_->NotText = Text(w.CreateObject("NotText", &texts.transform()));
    });
    w.Frame();
  }
  void Build(int tcnum) {
    Build(tcnum, [](UserPref&) {});
  }

  static std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text() : "<none>"; }
  static int Saves() {
    return Transcript::Get().Count("service", "saved-games open KRL_Player1 (");
  }

  SimulatedGameServices* sim_ = nullptr;
  std::unique_ptr<World> world_;
  UserPref* record_ = nullptr;
  TCGM* gm_ = nullptr;
  TrainingResultPannl* panel_ = nullptr;
};

}  // namespace krl
