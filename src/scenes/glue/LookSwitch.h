#pragma once
// Shows an object's look (the boxes, quads and texts of it and its children) only while the game
// shows it, for objects the game shows by playing clips that move nothing: a panel is shown from
// one of its "in" states until one of its "out" states, a bar's track while the bar's handle is
// active. With colours for a robot's two sides, it also paints a robot by the tag the fight's
// set-up gives it. It reads the game's state and writes only looks. A switch on a child object
// (a panel's button shown only with its question) rules that child's looks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Color.h"

namespace krl {
class GameManager;
class MainMenu;
class Animation;
class Animator;
class GameObject;
class World;
}  // namespace krl

namespace krl::scenes {

class LookSwitch : public Component {
 public:
  // Switched on during a frame, it shows or hides its looks before that frame is drawn.
  LookSwitch() { StartBeforeDrawn(); }

  // Shown from a state (an Animator's, or a clip of an Animation on this object) in ShownIn until
  // one in HiddenIn plays; hidden at first unless ShownAtStart.
  std::vector<std::string> ShownIn;
  std::vector<std::string> HiddenIn;
  bool ShownAtStart = false;
  // Shown only while a state in ShownIn plays (a flash).
  bool WhilePlaying = false;
  // The object whose states are read; this one when unset.
  Ref<GameObject> StatesOf;
  // Or: shown while this object is active; with states in ShownIn too, only while the states
  // also say so (a hold's bar: its handle is switched on before any hold, and the bar shows only
  // from its coming in until it goes out).
  Ref<GameObject> WhileActive;
  // Or: shown while this director counts a robot down, once the count has written its first
  // number (the count's text keeps the last count's number after a get-up or a retry).
  Ref<GameManager> WhileCounting;
  // Or: shown while this menu's on-screen select and back buttons act (not while the after-match
  // panel or a contract's notice holds the menu, each taking only its own OK and the select key).
  Ref<MainMenu> WhileButtonsAct;
  // And in any case hidden while any of these other switches shows (the show's skip under the
  // round's HUD or after it was used), or while that one hides (a hold's bar, only within the
  // round's HUD).
  std::vector<Ref<LookSwitch>> HiddenWhile;
  Ref<LookSwitch> OnlyWith;

  // Side colours, by this object's tag ("Player", "Oponent", any other): the body's colour, and
  // the colour of the parts on objects tagged "FistCol" or "GrabCol".
  bool PaintsSides = false;
  // A robot the fight's set-up does not tag (the entrance show's, the studio's) takes its side
  // from this director instead: the side whose robot key is SideKey.
  Ref<GameManager> SideOf;
  std::string SideKey;
  Color PlayerBody, PlayerFists, OponentBody, OponentFists, PlainBody, PlainFists;

  // Focus by size: the object's own quads take FocusColor while the game scales the object up (a
  // chosen row) more than any of its siblings that tint the same way, and their own colour again
  // otherwise: a row that shrinks back after the focus moved on is not a second focus.
  bool TintsWhenScaled = false;
  Color FocusColor;

  // A window: shown only while the object's world height lies within [BandBottom, BandTop] (a
  // sliding column shows the rows inside its frame).
  bool ClipsToBand = false;
  float BandBottom = 0, BandTop = 0;

  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

  bool shown() const { return shown_; }

  KRL_REFS(LookSwitch, Component, KRL_OPT(StatesOf), KRL_OPT(WhileActive), KRL_OPT(WhileCounting),
           KRL_OPT(WhileButtonsAct), KRL_OPT(HiddenWhile), KRL_OPT(OnlyWith), KRL_OPT(SideOf))

 private:
  void Collect(GameObject& go);
  bool StateSaysShown();
  void Apply(bool show);
  void AddDependent(LookSwitch& d);
  std::string_view SideTag(const GameManager* sideOf) const;
  void Paint(std::string_view tag);
  void Tint();
  bool LargestOfItsRow() const;

  // The looks it switches: its object's and its children's, but not those under another switch.
  std::vector<Ref<Component>> looks_;
  // Whose states it reads, found once at the start. It looks at them again only when one of
  // them started or stopped a state since the last answer (or the switch's own state changed).
  Ref<Animator> animator_;
  std::vector<Ref<Animation>> animations_;
  struct Seen {
    // shown_ when it answered, whether there was an animator with a controller, and its state
    // version: (version << 2 | animator << 1 | shown); none such before the first answer.
    uint64_t key = ~uint64_t{0};
    bool answer = false;
    std::vector<unsigned> versions;  // each animation's playingVersion, ~0u for one gone
  };
  Seen seen_;
  // What decides whether it shows, in the order they are asked: an object's activity, a count,
  // the menu's buttons, the states, or nothing (always shown).
  enum class Mode : uint8_t { WhileActive, WhileCounting, WhileButtonsAct, States, Always };
  // The handles' targets as of the world's structure version `liveStructure_`: targets go only
  // with a destroy, which changes that version, so while it stands no handle needs asking.
  struct Live {
    uint64_t structure = 0;  // 0: never looked
    Mode mode = Mode::Always;
    Animator* animator = nullptr;
    std::vector<Animation*> animations;
    GameObject* whileActive = nullptr;
    const GameManager* whileCounting = nullptr;
    const MainMenu* whileButtonsAct = nullptr;
    std::vector<const LookSwitch*> hiddenWhile;
    const LookSwitch* onlyWith = nullptr;
    const GameManager* sideOf = nullptr;
  };
  Live live_;
  const World* world_ = nullptr;  // its world, asked every frame for the structure's version
  void Relive();
  bool StatesChanged();
  // What the states say; `between` when none of them plays (the answer stands until one does).
  bool ReadStates(bool between);
  bool shown_ = false;
  bool applied_ = false;
  // The switches hidden while this one shows, or shown only with it: each answers again as this
  // one changes, so that whichever of them the frame asks first, none is drawn a frame behind it.
  std::vector<Ref<LookSwitch>> dependents_;
  bool telling_ = false;             // telling them now: a ring of switches asks each once
  std::string paintedTag_ = "\x01";  // no tag yet painted
  // The painted tag as the side it names: a director's side (always one of the first three) is
  // compared by this, with no string.
  enum class TagKind : uint8_t { Player, Oponent, Empty, Other };
  static TagKind KindOf(std::string_view tag);
  static std::string_view NameOf(TagKind kind);  // "" for a tag neither side's
  TagKind SideOfKey(const GameManager& sideOf) const;
  TagKind paintedKind_ = TagKind::Other;
  std::vector<Color> restColors_;  // the quads' own colours, for TintsWhenScaled
  bool tinted_ = false;
};

}  // namespace krl::scenes
