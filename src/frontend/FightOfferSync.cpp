#include "frontend/FightOfferSync.h"

namespace krl {

// The career's offers fill both in.
void FightOfferSync::ShowFightOffer() {}
void FightOfferSync::SetPic() {}

}  // namespace krl
