#include "match/Equalizer.h"

#include <algorithm>
#include <cstring>

#include "fighter/CameraTarget.h"
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"

namespace krl {

namespace {

Color LerpColor(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void Equalizer::Start() {
  rend = gameObject().GetComponent<Visual>();
  Paint();
  World& w = world();
  if (GameObject* go = w.Find("Camera Switcher")) CT = go->GetComponent<CameraTarget>();
  if (GameObject* go = w.Find("GameManager")) gameManager = go->GetComponent<GameManager>();
}

Color Equalizer::RandomColor() {
  const float r = Random::Range(0.0f, 1.0f);
  const float b = Random::Range(0.0f, 1.0f);
  return {r, 1.0f, b, 1.0f};
}

void Equalizer::OnTriggerEnter(Collider& other) {
  const GameObject& o = other.gameObject();
  if (o.name == "EqualizerLimiter") Limited = true;
  if (o.CompareTag("Equalizer")) EnterTrigger();
}

void Equalizer::EnterTrigger() {
  // Only the first strike of a replay slows it: the camera's flag is spent here.
  if (CT && CT->DoTimeScale && gameManager && gameManager->ReplayTime) {
    CT->DoTimeScale = false;
    Time::SetTimeScale(kReplaySlowMotion);
  }
  newColor = RandomColor();
  if (!Limited)
    FinalYPos = Random::Range(Min, Max);
  else
    LimitedPos = Random::Range(kLowJumpMin, kLowJumpMax);
  Do = true;
  StopRoutines("WaitDo");
  StartRoutine(WaitDo(), "WaitDo");
}

void Equalizer::GetPos() {
  FinalYPos = Random::Range(Min, Max);
  Do = true;
}

Routine Equalizer::WaitDo() {
  co_await Seconds(Random::Range(0.05f, 0.35f));
  Do = false;
  Limited = false;
}

Routine Equalizer::WaitColorTime() {
  co_await RealSeconds(0.2);
  if (gameManager && gameManager->ColorTime) gameManager->ColorTime = false;
  ColorTime = false;
}

// Whether the bar's parents leave its world position equal to its local one: a chain of untouched
// transforms (at the origin, unturned, unscaled), the row as the arena builds it. Kept with the
// parent's pose version and worked out again only when a pose along the chain changes.
bool Equalizer::PlainParents(const Transform& parent) {
  plainVersion_ = parent.poseVersion();
  plain_ = true;
  for (const Transform* t = &parent; t; t = t->parent()) {
    const Vec3 pos = t->localPosition, scale = t->localScale;
    const Quat rot = t->localRotation;
    const Vec3 zero{}, one = Vec3::one();
    const Quat none{};
    if (std::memcmp(&pos, &zero, sizeof pos) != 0 || std::memcmp(&scale, &one, sizeof scale) != 0 ||
        std::memcmp(&rot, &none, sizeof rot) != 0)
      plain_ = false;
  }
  return plain_;
}

// Moves the bar's height toward `y`: in world space, or straight on the local position when the
// parents are plain, which gives the same bits without the trip through the parents' poses.
void Equalizer::Ease(float y, float t) {
  Transform& tr = transform();
  const Transform* parent = tr.parent();
  const bool plain =
      !parent || (parent->poseVersion() == plainVersion_ ? plain_ : PlainParents(*parent));
  if (!plain) {
    const Vec3 p = tr.position();
    tr.SetPosition(Vec3::Lerp(p, {p.x, y, p.z}, t));
    return;
  }
  // A plain parent's pose adds a zero, which turns a -0 into 0; with no parent nothing does.
  Vec3 p = tr.localPosition;
  if (parent) p = p + Vec3{};
  tr.localPosition = Vec3::Lerp(p, {p.x, y, p.z}, t);
}

void Equalizer::Update() {
  const float dt = Time::deltaTime();
  if (Do && !Limited) {
    const int k = Random::Range(3, 5);
    Ease(FinalYPos, dt * static_cast<float>(k));
    color = LerpColor(color, newColor, dt * 10.0f);
  } else if (Do) {
    const int k = Random::Range(4, 8);
    Ease(LimitedPos, dt * static_cast<float>(k));
    const int j = Random::Range(2, 10);
    color = LerpColor(color, newColor, dt * static_cast<float>(j));
  } else {
    const int k = Random::Range(2, 5);
    Ease(minH, dt * static_cast<float>(k));
    const float f = Random::Range(1.0f, 1.5f);
    color = LerpColor(color, Color::white(), dt * f);
  }

  if (gameManager && gameManager->ColorTime && !ColorTime) {
    newColor = RandomColor();
    color = newColor;
    StartRoutine(WaitColorTime(), "WaitColorTime");
    ColorTime = true;
  }
  Paint();
}

void Equalizer::Paint() {
  if (Visual* v = rend.get()) v->color = color;
}

}  // namespace krl
