/*
 * Builds a hold's HUD from quads, triggers, clips and visibility switches. On the reversal bar a
 * clip sweeps the handle while triggers on handle and safe zone sense their contact. The choice's
 * cards and highlights come from one table, which keeps each pair in the same place, and a timer's
 * clip shrinks its fill. Every switch built here takes the round's HUD path as its "OnlyWith"
 * reference.
 */
#include "scenes/HoldHud.h"

#include "fighter/GPUITriggers.h"
#include "platform/physics/Collider.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::hold {

namespace {

using P = CurveProperty;

// The bar's parts in its own units (before kBarScale).
constexpr Vec3 kTrack{2 * kHandleSweep + 0.1f, 0.24f, 1.0f};
constexpr Vec3 kSafeZone{0.3f, 0.2f, 1.0f};
constexpr Vec3 kHandle{0.05f, 0.3f, 1.0f};

constexpr Vec3 kCard{1.9f, 0.75f, 1.0f};
// Cards 1.9 wide stand 2.05 apart, leaving a gap of 0.15; a highlight reaches 0.08 past its card
// on each side.
constexpr float kCardStep = 2.05f;
constexpr float kHighlightMargin = 0.16f;

struct Choice {
  const char* icon;
  const char* card;
  float x;
  const char* caption;
};
// The stick's sideways push to the screen's left gives the DDT, to its right the power slam, and
// up the punch slam: the cards stand the same way.
constexpr Choice kChoices[] = {
    {"UiDDT", "CardDDT", -kCardStep, "DDT\nstick left"},
    {"UiPunch", "CardPunch", 0.0f, "PUNCH SLAM\nstick up"},
    {"UiSlam", "CardSlam", kCardStep, "POWER SLAM\nstick right"},
};

}  // namespace

ComponentDef ReversalTrack() { return look::QuadVisual(kTrack, look::kBarBack, look::kBack); }

ComponentDef BarShown(const char* hudPath) {
  return std::move(
      look::ShownWhileActive("./GrabBarHandle")
          .Set(&LookSwitch::ShownIn, std::vector<std::string>{"GrabUIIn"})
          .Set(&LookSwitch::HiddenIn, std::vector<std::string>{"GrabUIOut", "GrabUIReset"})
          .Ref("OnlyWith", hudPath));
}

// The trigger's width and height match the drawn zone. At scale 1 it overlaps the handle while
// their centres are less than 0.175 apart, half of 0.3 plus half of 0.05.
Obj SafeZone() {
  Obj safe("GrabBarSafe");
  safe.With(Comp<BoxCollider>()
                .Set(&BoxCollider::size, {0.3f, 0.2f, 0.2f})
                .Set(&Collider::isTrigger, true),
            Comp<GPUITriggers>(), look::QuadVisual(kSafeZone, look::kSafeZone, look::kMid));
  return safe;
}

Obj Handle(ComponentDef clips) {
  Obj handle("GrabBarHandle");
  handle.With(Comp<BoxCollider>()
                  .Set(&BoxCollider::size, {0.05f, 0.2f, 0.2f})
                  .Set(&Collider::isTrigger, true),
              look::QuadVisual(kHandle, look::kHandle, look::kTop), std::move(clips));
  return handle;
}

// One pass takes a second and PingPong plays it back again, so a full cycle lasts two seconds.
ClipDef HandleSweep() {
  return {"GrabHandle",
          1.0f,
          WrapMode::PingPong,
          {},
          {{"", P::LocalPositionX, {{0.0f, -kHandleSweep}, {1.0f, kHandleSweep}}}}};
}

ComponentDef ChoiceShown(const char* hudPath) {
  return std::move(look::ShownBetween({"ActionUIIn"}, {"ActionUIOut", "ActionUIReset"})
                       .Ref("OnlyWith", hudPath));
}

std::vector<Obj> ChoiceCards() {
  std::vector<Obj> out;
  for (const Choice& c : kChoices) {
    Obj card(c.card);
    card.At({c.x, 0.0f, 0.0f})
        .With(look::QuadVisual(kCard, look::kPanel, look::kMid),
              look::Caption(c.caption, look::kTextSmall, look::kTextGold));
    out.push_back(std::move(card));
  }
  // The lit card's frame, behind its card.
  for (const Choice& c : kChoices) {
    Obj icon(c.icon);
    icon.At({c.x, 0.0f, 0.0f})
        .With(look::QuadVisual({kCard.x + kHighlightMargin, kCard.y + kHighlightMargin, 1.0f},
                               look::kButtonHot, look::kBack));
    out.push_back(std::move(icon));
  }
  return out;
}

// The curve addresses its target by the path "Fill", so the object playing this clip needs a child
// of that name, as Timer() gives it.
ClipDef TimerClip(const std::string& name, std::vector<EventDef> events) {
  return {name,
          kTimerLength,
          WrapMode::Once,
          std::move(events),
          {{"Fill", P::LocalScaleX, {{0.0f, 1.0f}, {kTimerLength, 0.0f}}}}};
}

Obj Timer(const std::string& name, const char* hudPath, Vec3 at, float width, float height,
          std::vector<EventDef> events) {
  // The fill starts at the bar's left end, so it empties toward it.
  Obj fill("Fill");
  // The pivot sits at the left end and the quad is offset by half the width. For width 2 the pivot
  // is at -1: full scale covers -1 to 1, and half scale -1 to 0.
  fill.At({-width / 2.0f, 0.0f, 0.0f})
      .With(look::QuadVisual({width, height, 1.0f}, look::kNotice, look::kMid,
                             {width / 2.0f, 0.0f, 0.0f}));
  Obj o(name);
  // The object, its clip and the switch's watched clip share `name`; if they differed, the bar
  // would not show while its clip plays.
  o.At(at)
      .With(Clips({TimerClip(name, std::move(events))}),
            look::QuadVisual({width, height * 1.8f, 1.0f}, look::kBarBack, look::kBack),
            std::move(look::ShownWhilePlaying({name}).Ref("OnlyWith", hudPath)))
      .Holds({std::move(fill)});
  return o;
}

}  // namespace krl::scenes::hold
