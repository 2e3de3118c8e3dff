#pragma once
// One card of the career: an offer slot, the upcoming fight, or the opponent's side of the match
// card. The menu reads its clip animation: a card takes no input while its "Synchronizing" plays,
// and that clip's events (through `SyncCal`) are the only thing that refreshes the card from the
// player record.
#include <string>
#include <string_view>

#include "core/RobotNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneRefs.h"

namespace krl {

class Animation;
class GameObject;
class TextMesh;

class FightOfferSync : public Component {
 public:
  bool FOI = false, FOII = false, FOIII = false, FOIV = false;  // the offer slot shown
  bool UpcomingFight = false;  // the career tile of the upcoming fight
  bool VS = false;             // the opponent's side of the career match card
  Ref<GameObject> PelogPic, WreckPic, RhynoPic, SomanPic, SonicPic, ShawoPic, RebelPic, BusterPic,
      BluePic, PiretPic;
  Ref<TextMesh> Name, City, Fee, Mode, Level;
  Ref<GameObject> Available, NotAvailable;
  std::string OpponentName;
  Ref<Animation> SyncAnim;  // "Synchronizing", whose events refresh the card

  // Redraws the card from the record: picture, texts and availability.
  void ShowFightOffer();
  // Shows the picture of `OpponentName` (none for a name it does not know).
  void SetPic();

  KRL_OPS(FightOfferSync, Component, KRL_OP(FightOfferSync, ShowFightOffer),
          KRL_OP(FightOfferSync, SetPic))
  KRL_REFS(FightOfferSync, Component, KRL_REF(PelogPic), KRL_REF(WreckPic), KRL_REF(RhynoPic),
           KRL_REF(SomanPic), KRL_REF(SonicPic), KRL_REF(ShawoPic), KRL_REF(RebelPic),
           KRL_REF(BusterPic), KRL_REF(BluePic), KRL_REF(PiretPic), KRL_REF(Name), KRL_REF(City),
           KRL_REF(Fee), KRL_REF(Mode), KRL_REF(Level), KRL_REF(Available), KRL_REF(NotAvailable),
           KRL_REF(SyncAnim), KRL_PLAYS(SyncAnim, "Synchronizing"))
};

// The robots a card can show, each by the display name the record's opponents carry and the
// card's picture of it (the scene names the picture objects after the names too): every robot
// but the player's own, each once.
struct CardPicture {
  std::string_view name;
  Ref<GameObject> FightOfferSync::*pic;
};
inline constexpr CardPicture kCardPictures[] = {
    {"Pelog", &FightOfferSync::PelogPic}, {"Wreck", &FightOfferSync::WreckPic},
    {"Rhyno", &FightOfferSync::RhynoPic}, {"Soman", &FightOfferSync::SomanPic},
    {"Sonic", &FightOfferSync::SonicPic}, {"Shawo", &FightOfferSync::ShawoPic},
    {"Rebel", &FightOfferSync::RebelPic}, {"Buster", &FightOfferSync::BusterPic},
    {"Blue", &FightOfferSync::BluePic},   {"Piret", &FightOfferSync::PiretPic}};
static_assert(RobotNames::ListsEachOpponentOnce(
    kCardPictures, [](const CardPicture& row) consteval->const RobotName& {
      return RobotNames::OfName(row.name);
    }));

}  // namespace krl
