#pragma once
// The career's tests share the menu built in code and a few readings: the cloud commits, the
// achievements answered, and the record as the last commit holds it.
#include <memory>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "core/KRLIds.h"
#include "core/SaveText.h"
#include "platform/engine/Random.h"
#include "platform/text/Utf8.h"

namespace krl::menutest {

class CareerTest : public MenuTest {
 protected:
  void TearDown() override {
    Random::ClearScript();
    MenuTest::TearDown();
  }
  // A new data folder and services server, for each case of a table that saves.
  void FreshDevice() { NewDevice(root_ + "/case" + std::to_string(++devices_)); }
  int Commits() { return Lines("service", "saved-games commit KRL_Player1: "); }
  // Signed in, with the run's first cloud read answered, so that writes go out.
  void Online() {
    SignIn(*w);
    rec->OpenSave(false);
    w->RunFor(1.5);
  }
  // The achievements the services accepted, in order.
  static std::vector<std::string> Achievements() {
    std::vector<std::string> out;
    static constexpr std::string_view kHead = "game-services achievement ";
    for (const auto& e : Transcript::Get().Entries()) {
      if (e.kind != "service" || !e.text.starts_with(kHead) || !e.text.ends_with(": ok")) continue;
      const std::string rest = e.text.substr(kHead.size());
      out.push_back(rest.substr(0, rest.find(' ')));
    }
    return out;
  }
  // The record the cloud slot holds now.
  std::unique_ptr<UserPref> Saved() {
    auto saved = std::make_unique<UserPref>();
    if (auto stored = sim_->Stored("KRL_Player1"))
      SaveText::Apply(*saved, text::DecodeUtf8(stored->data));
    return saved;
  }
  // One offer slot as "Opponent City Difficulty Level Fee", or "" when empty.
  std::string SlotOf(int k) const {
    const std::string* opp[] = {&rec->FOIOpponent, &rec->FOIIOpponent, &rec->FOIIIOpponent,
                                &rec->FOIVOpponent};
    const std::string* city[] = {&rec->FOICityName, &rec->FOIICityName, &rec->FOIIICityName,
                                 &rec->FOIVCityName};
    const std::string* mode[] = {&rec->FOIDifficaulty, &rec->FOIIDifficaulty,
                                 &rec->FOIIIDifficaulty, &rec->FOIVDifficaulty};
    const int level[] = {rec->FOIRequiredLevel, rec->FOIIRequiredLevel, rec->FOIIIRequiredLevel,
                         rec->FOIVRequiredLevel};
    const int fee[] = {rec->FOIEntryFee, rec->FOIIEntryFee, rec->FOIIIEntryFee, rec->FOIVEntryFee};
    if (opp[k]->empty() && city[k]->empty() && level[k] == 0 && fee[k] == 0) return "";
    return *opp[k] + " " + *city[k] + " " + *mode[k] + " " + std::to_string(level[k]) + " " +
           std::to_string(fee[k]);
  }
  int devices_ = 0;
  void EmptySlots() {
    for (std::string* s : {&rec->FOIOpponent, &rec->FOIIOpponent, &rec->FOIIIOpponent,
                           &rec->FOIVOpponent, &rec->UpcomingFighter})
      s->clear();
  }
};

}  // namespace krl::menutest
