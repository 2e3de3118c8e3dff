#include "scenes/glue/LookSwitch.h"

#include <algorithm>
#include <cstring>

#include "frontend/MainMenu.h"
#include "match/GameManager.h"
#include "match/kernel/KnockDown.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"

namespace krl::scenes {

KRL_REFS_DEFINE(LookSwitch)

namespace {

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Robot keys are short: up to 16 letters they are compared as two words each, which overlap when
// the key is shorter than both together, so every letter is compared without a call.
template <class Word>
bool SameEnds(const char* a, const char* b, size_t n) {
  Word a0, b0, a1, b1;
  std::memcpy(&a0, a, sizeof a0);
  std::memcpy(&b0, b, sizeof b0);
  std::memcpy(&a1, a + n - sizeof a1, sizeof a1);
  std::memcpy(&b1, b + n - sizeof b1, sizeof b1);
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

[[gnu::always_inline]] inline bool SameText(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char *p = a.data(), *q = b.data();
  if (n >= 8) return n <= 16 ? SameEnds<uint64_t>(p, q, n) : std::memcmp(p, q, n) == 0;
  if (n >= 4) return SameEnds<uint32_t>(p, q, n);
  // One to three letters: the first, the middle and the last are all of them.
  return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

}  // namespace

void LookSwitch::Collect(GameObject& go) {
  for (Visual* v : go.GetComponents<Visual>()) looks_.push_back(v);
  for (TextMesh* t : go.GetComponents<TextMesh>()) looks_.push_back(t);
  for (Transform* c : go.transform().children())
    if (!c->gameObject().GetComponent<LookSwitch>()) Collect(c->gameObject());
}

// Painted as it comes on, not a frame later at its start: a picture switched on during a frame is
// drawn in its side's colours in that frame.
void LookSwitch::OnEnable() {
  if (!PaintsSides) return;
  if (looks_.empty()) Collect(gameObject());
  Paint(SideTag(SideOf.get()));
}

void LookSwitch::Start() {
  looks_.clear();
  Collect(gameObject());
  GameObject& states = StatesOf ? *StatesOf : gameObject();
  animator_ = states.GetComponent<Animator>();
  animations_.clear();
  for (Animation* a : states.GetComponents<Animation>()) animations_.push_back(a);
  world_ = &world();
  shown_ = ShownAtStart;
  applied_ = false;
  seen_ = {};
  live_.structure = 0;
  restColors_.clear();
  for (const Ref<Component>& c : looks_)
    if (auto* v = dynamic_cast<Visual*>(c.get())) restColors_.push_back(v->color);
  tinted_ = false;
  LateUpdate();
}

void LookSwitch::Relive() {
  live_.structure = world_->structureVersion();
  live_.animator = animator_.get();
  live_.animations.clear();
  for (const Ref<Animation>& a : animations_) live_.animations.push_back(a.get());
  live_.whileActive = WhileActive.get();
  live_.whileCounting = WhileCounting.get();
  live_.whileButtonsAct = WhileButtonsAct.get();
  live_.hiddenWhile.clear();
  for (const Ref<LookSwitch>& h : HiddenWhile)
    if (h) {
      live_.hiddenWhile.push_back(h.get());
      h->AddDependent(*this);
    }
  live_.onlyWith = OnlyWith.get();
  if (OnlyWith) OnlyWith->AddDependent(*this);
  live_.sideOf = SideOf.get();
  if (live_.whileActive)
    live_.mode = Mode::WhileActive;
  else if (live_.whileCounting)
    live_.mode = Mode::WhileCounting;
  else if (live_.whileButtonsAct)
    live_.mode = Mode::WhileButtonsAct;
  else if (!ShownIn.empty() || !HiddenIn.empty())
    live_.mode = Mode::States;
  else
    live_.mode = Mode::Always;
  // The animations are found once at the start, so their count stands until the next start.
  seen_.versions.resize(live_.animations.size(), ~0u);
}

// Whether a state started or stopped since the last answer: most frames nothing did.
bool LookSwitch::StatesChanged() {
  const Animator* animator = live_.animator;
  const bool hasAnimator = animator && animator->controller();
  const uint64_t animatorVersion = hasAnimator ? animator->stateVersion() : 0;
  // The switch's own state, whether it reads an animator and that animator's version, in one
  // number that no answer ever had before the first.
  const uint64_t key = animatorVersion << 2 | uint64_t{hasAnimator} << 1 | uint64_t{shown_};
  bool changed = key != seen_.key;
  seen_.key = key;
  const size_t n = live_.animations.size();
  for (size_t k = 0; k < n; ++k) {
    const Animation* a = live_.animations[k];
    const unsigned v = a ? a->playingVersion() : ~0u;
    changed |= seen_.versions[k] != v;
    seen_.versions[k] = v;
  }
  return changed;
}

// Asked once a frame: a clip that plays for a frame or longer is seen.
bool LookSwitch::StateSaysShown() {
  if (!StatesChanged()) return seen_.answer;
  // On its own the states' answer stands as the switch shows; beside an object's activity it
  // stands as the states last said, whatever the activity hid meanwhile.
  seen_.answer = ReadStates(live_.mode == Mode::States ? shown_ : seen_.answer);
  return seen_.answer;
}

bool LookSwitch::ReadStates(bool between) {
  if (Animator* animator = animator_.get(); animator && animator->controller()) {
    const std::string& state = animator->currentStateName();
    if (WhilePlaying) return animator->IsPlaying() && Listed(ShownIn, state);
    if (Listed(ShownIn, state)) return true;
    if (Listed(HiddenIn, state)) return false;
  }
  for (const Ref<Animation>& a : animations_) {
    if (!a) continue;
    if (WhilePlaying) {
      // A clip player switched off keeps its state but stands still: a timer that does not run
      // shows nothing.
      for (const std::string& n : ShownIn)
        if (a->IsPlaying(n) && a->enabled()) return true;
      continue;
    }
    for (const std::string& n : HiddenIn)
      if (a->IsPlaying(n)) return false;
    for (const std::string& n : ShownIn)
      if (a->IsPlaying(n)) return true;
  }
  return WhilePlaying ? false : between;
}

void LookSwitch::LateUpdate() {
  if (live_.structure != world_->structureVersion()) Relive();
  bool show = true;
  switch (live_.mode) {
    case Mode::WhileActive:
      // The states are read every frame, so that none of their changes goes unseen.
      show = (ShownIn.empty() || StateSaysShown()) && live_.whileActive->activeInHierarchy();
      break;
    case Mode::WhileCounting: {
      // A count starts at its full length; its first step writes "10".
      const GameManager* gm = live_.whileCounting;
      show = (gm->PlayerKD || gm->CPUKD) && gm->KDTimer < matchkernel::kKDCountStart;
      break;
    }
    case Mode::WhileButtonsAct:
      show = live_.whileButtonsAct->OnScreenButtonsAct();
      break;
    case Mode::States:
      show = StateSaysShown();
      break;
    case Mode::Always:
      break;
  }
  if (ClipsToBand) {
    const float y = transform().position().y;
    if (y < BandBottom || y > BandTop) show = false;
  }
  for (const LookSwitch* h : live_.hiddenWhile)
    if (h->shown()) show = false;
  if (live_.onlyWith && !live_.onlyWith->shown()) show = false;
  if (!applied_ || show != shown_) Apply(show);
  if (PaintsSides) {
    if (const GameManager* gm = live_.sideOf) {
      if (const TagKind side = SideOfKey(*gm); side != paintedKind_) Paint(NameOf(side));
    } else if (gameObject().tag != paintedTag_) {
      Paint(gameObject().tag);
    }
  }
  if (TintsWhenScaled) Tint();
}

void LookSwitch::Tint() {
  const bool focused = transform().localScale.x > 1.001f && LargestOfItsRow();
  if (focused == tinted_) return;
  tinted_ = focused;
  size_t i = 0;
  for (const Ref<Component>& c : looks_) {
    auto* v = dynamic_cast<Visual*>(c.get());
    if (!v) continue;
    // The tile's own quad: the marks on it (a lock, a notice) keep their colours.
    if (i < restColors_.size() && &v->gameObject() == &gameObject())
      v->color = focused ? FocusColor : restColors_[i];
    ++i;
  }
}

// The one tile of its row scaled up the most; of two alike, the first.
bool LookSwitch::LargestOfItsRow() const {
  const Transform* parent = transform().parent();
  if (!parent) return true;
  const float mine = transform().localScale.x;
  bool before = true;
  for (const Transform* c : parent->children()) {
    if (c == &transform()) {
      before = false;
      continue;
    }
    const LookSwitch* other = c->gameObject().GetComponent<LookSwitch>();
    if (!other || !other->TintsWhenScaled || !c->gameObject().activeSelf()) continue;
    const float theirs = c->localScale.x;
    if (theirs > mine || (before && theirs == mine)) return false;
  }
  return true;
}

void LookSwitch::Apply(bool show) {
  const bool changed = !applied_ || show != shown_;
  shown_ = show;
  applied_ = true;
  for (const Ref<Component>& c : looks_)
    if (c) c->SetEnabled(show);
  if (!changed || telling_ || dependents_.empty()) return;
  telling_ = true;
  // By place: one that answers may be found anew and join the list meanwhile.
  for (size_t i = 0; i < dependents_.size(); ++i)
    // Only one that has started and answers this frame: the others answer when they next run.
    if (LookSwitch* s = dependents_[i].get(); s && s->world_ && s->isActiveAndEnabled())
      s->LateUpdate();
  telling_ = false;
}

void LookSwitch::AddDependent(LookSwitch& d) {
  for (const Ref<LookSwitch>& k : dependents_)
    if (k.get() == &d) return;
  dependents_.push_back(&d);
}

std::string_view LookSwitch::SideTag(const GameManager* gm) const {
  return gm ? NameOf(SideOfKey(*gm)) : std::string_view(gameObject().tag);
}

// Apart from the frame's step, which most switches take without it.
[[gnu::noinline]] LookSwitch::TagKind LookSwitch::SideOfKey(const GameManager& gm) const {
  // The player's side first: in a match of a robot against itself both robots are its.
  if (SameText(SideKey, gm.iRobotOne)) return TagKind::Player;
  if (SameText(SideKey, gm.iRobotTwo)) return TagKind::Oponent;
  return TagKind::Empty;
}

std::string_view LookSwitch::NameOf(TagKind kind) {
  switch (kind) {
    case TagKind::Player:
      return "Player";
    case TagKind::Oponent:
      return "Oponent";
    default:
      return "";
  }
}

LookSwitch::TagKind LookSwitch::KindOf(std::string_view tag) {
  if (tag == "Player") return TagKind::Player;
  if (tag == "Oponent") return TagKind::Oponent;
  return tag.empty() ? TagKind::Empty : TagKind::Other;
}

void LookSwitch::Paint(std::string_view tag) {
  paintedTag_ = tag;
  paintedKind_ = KindOf(tag);
  Color body = PlainBody, fists = PlainFists;
  if (paintedTag_ == "Player") {
    body = PlayerBody;
    fists = PlayerFists;
  } else if (paintedTag_ == "Oponent") {
    body = OponentBody;
    fists = OponentFists;
  }
  for (const Ref<Component>& c : looks_) {
    auto* v = dynamic_cast<Visual*>(c.get());
    if (!v) continue;
    const std::string& t = v->gameObject().tag;
    v->color = (t == "FistCol" || t == "GrabCol" || t == "Fist") ? fists : body;
  }
}

}  // namespace krl::scenes
