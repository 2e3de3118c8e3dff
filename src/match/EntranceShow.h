#pragma once
// The match director's entrance show, on the object "GameManager" beside the director: before
// the first round the two robots enter one after the other. Each is first its entrance robot
// (walking in on its own clips), with its name plate on the overlay "Transition"; then its
// studio robot idles on its own camera while the second robot enters; a versus transition ends
// the show, and the overlay's fight transition sets up the fighters.
//
// The show is a chain of operations, reached by name from the clip events of the overlay and of
// the entrance robots (messages to "GameManager" reach them here), and of game-time waits started
// and stopped by name. Each step comes as a pair: the plain one for the player-first order, the
// one with the suffix B for the opponent-first order (the director's `RnadomEntrance`), with the
// two robots exchanged and the B names of the waits.
//
// The skip opens 3 s after the show starts and closes at the versus transition or when used
// (the director's `SkipDemoButtonTouched`); every step that brings a robot in tests it first.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class GameManager;
class StudioManager;
class TransitionScreen;
class iRobotIdle;

class EntranceShow : public Component {
 public:
  Ref<GameManager> gameManager;            // the director on this object (or "GameManager")
  Ref<TransitionScreen> transitionScreen;  // the overlay on "Transition", at scene start
  Ref<Animation> TransitionScreenAnim;     // the overlay's clip player ("LogoTransition")
  Ref<StudioManager> SM;                   // the music director on "AudioListiner"

  // The show's waits, in game seconds.
  static constexpr double kSkipOpens = 3.0;
  static constexpr double kFirstRobotLeaves = 1.3;
  static constexpr double kStudioIdleAfter = 3.0;
  static constexpr double kSecondRobotAfter = 7.5;
  static constexpr double kSkipCut = 0.5;

  void Start() override;

  // --- Clip events (through the relays) ---------------------------------------------------------
  void ChangeView();
  void StartTheShow();
  void StartTheShowB();
  void TransitFirstEnterance();
  void TransitFirstEnteranceB();
  void Next();
  void NextB();
  void VSTransition();
  void SkipDemo();
  // Ends the show's music and hides every entrance and studio robot that shows.
  void Deactivation();
  // The match input's skip.
  void SkipTheDemo();

  // --- Waits started by name --------------------------------------------------------------------
  Routine WaitSkipButton();
  Routine WaitFirstEnterancePart1();
  Routine WaitFirstEnterancePart2();
  Routine WaitFirstEnterancePart3();
  Routine WaitFirstEnterancePart1B();
  Routine WaitFirstEnterancePart2B();
  Routine WaitFirstEnterancePart3B();
  Routine WaitSkipDemo();
  // Started by no operation: the intro camera off after 0.5 s, and the loading screen ended
  // after 1 s as the scene start's own wait does after 0.15 s.
  Routine WaitDC();
  Routine WaitStartEndLoad();

  // One robot key's show references on the director, in the order the show hides them.
  struct Robot {
    std::string_view key;
    Ref<Animation> GameManager::*demo;
    Ref<krl::iRobotIdle> GameManager::*idle;
  };
  static const Robot* RobotOf(std::string_view key);

  KRL_OPS(EntranceShow, Component, KRL_OP(EntranceShow, ChangeView),
          KRL_OP(EntranceShow, StartTheShow), KRL_OP(EntranceShow, StartTheShowB),
          KRL_OP(EntranceShow, TransitFirstEnterance), KRL_OP(EntranceShow, TransitFirstEnteranceB),
          KRL_OP(EntranceShow, Next), KRL_OP(EntranceShow, NextB),
          KRL_OP(EntranceShow, VSTransition), KRL_OP(EntranceShow, SkipDemo),
          KRL_OP(EntranceShow, Deactivation), KRL_OP(EntranceShow, SkipTheDemo),
          KRL_OP(EntranceShow, WaitSkipButton), KRL_OP(EntranceShow, WaitFirstEnterancePart1),
          KRL_OP(EntranceShow, WaitFirstEnterancePart2),
          KRL_OP(EntranceShow, WaitFirstEnterancePart3),
          KRL_OP(EntranceShow, WaitFirstEnterancePart1B),
          KRL_OP(EntranceShow, WaitFirstEnterancePart2B),
          KRL_OP(EntranceShow, WaitFirstEnterancePart3B), KRL_OP(EntranceShow, WaitSkipDemo),
          KRL_OP(EntranceShow, WaitDC), KRL_OP(EntranceShow, WaitStartEndLoad))

 private:
  // One order of the show: the first and second robot's keys and the names of its waits.
  struct Order {
    const std::string& first;
    const std::string& second;
    std::string_view part1, part2, part3;
    bool reversed;
  };
  Order OrderOf(bool reversed) const;
  void Bind();
  bool SkipClosed() const;
  void ShowStart(bool reversed);
  void FirstEntrance(bool reversed);
  void SecondEntrance(bool reversed);
  Routine Part1(bool reversed);
  Routine Part2(bool reversed);
  Routine Part3(bool reversed);
  void StopPlainWaits();
  // The key's entrance robot or studio robot on; nothing for a text that is no key.
  void EntranceRobot(const std::string& key, bool on);
  krl::iRobotIdle* StudioRobot(const std::string& key);
  void Plates(const std::string& key);
  bool bound_ = false;
};

}  // namespace krl
