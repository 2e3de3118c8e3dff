/*
 * Redraws one career card from the player record. ShowFightOffer hides the pictures, then the
 * card's flags choose what is drawn: an offer slot through a table of member pointers, the
 * upcoming fight's tile, or the match card. SetPic takes its name from OpponentName, so each
 * branch fills that field before calling it.
 */
#include "frontend/FightOfferSync.h"

#include "core/UserPref.h"
#include "frontend/MenuParts.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"

namespace krl {

KRL_REFS_DEFINE(FightOfferSync)

using namespace menu;

namespace {

// One offer slot of the record, field by field.
struct SlotFields {
  bool FightOfferSync::*shows;
  std::string UserPref::*opponent;
  std::string UserPref::*city;
  std::string UserPref::*difficulty;
  int32_t UserPref::*level;
  int32_t UserPref::*fee;
};
// Each row must keep its flag and its five record fields on the same slot, as the drawing loop
// trusts the pairing.
constexpr SlotFields kSlots[] = {
    {&FightOfferSync::FOI, &UserPref::FOIOpponent, &UserPref::FOICityName,
     &UserPref::FOIDifficaulty, &UserPref::FOIRequiredLevel, &UserPref::FOIEntryFee},
    {&FightOfferSync::FOII, &UserPref::FOIIOpponent, &UserPref::FOIICityName,
     &UserPref::FOIIDifficaulty, &UserPref::FOIIRequiredLevel, &UserPref::FOIIEntryFee},
    {&FightOfferSync::FOIII, &UserPref::FOIIIOpponent, &UserPref::FOIIICityName,
     &UserPref::FOIIIDifficaulty, &UserPref::FOIIIRequiredLevel, &UserPref::FOIIIEntryFee},
    {&FightOfferSync::FOIV, &UserPref::FOIVOpponent, &UserPref::FOIVCityName,
     &UserPref::FOIVDifficaulty, &UserPref::FOIVRequiredLevel, &UserPref::FOIVEntryFee},
};

}  // namespace

void FightOfferSync::ShowFightOffer() {
  // SetPic only turns a picture on, so without this the previous opponent's would stay visible. It
  // runs before the record check, so a card without a record shows no picture.
  for (const CardPicture& p : kCardPictures) Show(this->*p.pic, false);
  const UserPref* rec = UserPref::control.get();
  if (!rec) return;
  for (const SlotFields& s : kSlots) {
    if (!(this->*s.shows)) continue;
    const std::string& opponent = rec->*s.opponent;
    if (opponent.empty()) {
      // An empty slot keeps the texts it last showed, under its "not available" face.
      Show(Available, false);
      Show(NotAvailable, true);
      continue;
    }
    OpponentName = opponent;
    Show(Available, true);
    Show(NotAvailable, false);
    Text(City, rec->*s.city);
    Text(Name, OpponentName);
    Text(Mode, rec->*s.difficulty);
    Text(Level, text::FormatInt(rec->*s.level));
    Text(Fee, Credits(rec->*s.fee));
    SetPic();
  }
  if (UpcomingFight) {
    // The career tile shows only the opponent's picture.
    const bool held = !rec->UpcomingFighter.empty();
    // With no upcoming fighter the old name stays in OpponentName, but SetPic is skipped and no
    // picture returns.
    if (held) OpponentName = rec->UpcomingFighter;
    Show(Available, held);
    Show(NotAvailable, !held);
    if (held) SetPic();
  }
  if (VS) {
    // Copied even when empty; an empty name matches no picture row.
    OpponentName = rec->UpcomingFighter;
    Text(Name, OpponentName);
    SetPic();
  }
}

void FightOfferSync::SetPic() {
  for (const CardPicture& p : kCardPictures)
    if (p.name == OpponentName) Show(this->*p.pic, true);
}

}  // namespace krl
