/*
 * Gives the menu tests a fixture that wires a whole menu by hand, drives it with simulated input
 * and reads back what it did. Build drops the former world, clears the transcript, fills the
 * menu's references through pointers to members and runs one frame, so it must come before the
 * input helpers, which all step that world. The builders run in a chain, from the world to the
 * desk to the career, and the later ones dereference objects the earlier ones stored in the menu.
 * Results are read as flags, through the access struct and its tables, or as line counts in the
 * shared transcript. The input system and the transcript are global, so a test starts by resetting
 * the one and a build by clearing the other.
 */
#pragma once
// A main menu built in code: the menu with every reference it reads (holders, tiles with their
// focus effects, bounds, pickers, texts, sounds, clip animations with the clips the menu plays,
// the fourteen touch buttons and the camera), the rebinding screen, the nickname relay, the store
// object, the offer cards, and the kept objects of a run (the player record, the bindings, the
// loading screen and, on a first visit, the logo screen). A fresh data folder and simulated game
// services come from the core fixture.
//
// The touch buttons sit on the plane z = 0, 10 units in front of the menu's camera, whose view is
// 10 units high there on the 1920 x 1080 screen: one unit is 108 pixels and the plane's origin is
// the screen's centre. The swipe area lies behind them (z = 1) over the middle of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "core/LogoScreen.h"
#include "core/UserPref.h"
#include "frontend/ControlsMenu.h"
#include "frontend/FightOfferSync.h"
#include "frontend/IAPCenter.h"
#include "frontend/MainMenu.h"
#include "frontend/NickNameInput.h"
#include "frontend/SyncCal.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "support/SceneScope.h"

namespace krl {

// The menu's private fields, for the tests to read and set.
struct MainMenuTestAccess {
  using M = MainMenu;
  // The accessors that return a plain reference let a test force a state as well as read it. The
  // reference points into the menu, so it must not be kept across another Build.
  static bool& AtAM(M& m) { return m.AtAM; }
  static bool& AtNickName(M& m) { return m.AtNickName; }
  static bool& AtLoan1(M& m) { return m.AtLoan1; }
  static bool& AtLoan(M& m) { return m.AtLoan; }
  static bool& CanSelect(M& m) { return m.CanSelect; }
  static bool& CanBack(M& m) { return m.CanBack; }
  static bool& CanType(M& m) { return m.CanType; }
  static bool& YesNoQ(M& m) { return m.YesNoQ; }
  static bool& sceneWaitPending(M& m) { return m.sceneWaitPending_; }
  static std::string& ExPlayer(M& m) { return m.ExPlayer; }
  static std::string& ExCPU(M& m) { return m.ExCPU; }
  static std::string& ExCity(M& m) { return m.ExCity; }
  static std::string& LastFo(M& m) { return m.LastFo; }
  static std::shared_ptr<TouchScreenKeyboard>& keyboard(M& m) { return m.keyboard; }
  // The card references are read-only here, unlike the flags. The builders put the cards on their
  // tiles but assign none of these references, so what a test finds in one was not placed there by
  // the fixture.
  static const Ref<FightOfferSync>& UpSync(M& m) { return m.UpSync; }
  static const Ref<FightOfferSync>& FOISync(M& m) { return m.FOISync; }
  static const Ref<FightOfferSync>& FOIISync(M& m) { return m.FOIISync; }
  static const std::string& MoreGamesURL(M& m) { return m.MoreGamesURL; }
  static const std::string& SupportURL(M& m) { return m.SupportURL; }
  static const std::string& ComunityURL(M& m) { return m.ComunityURL; }
  static void OpenYesNo(M& m, const std::string& text, int cost) { m.OpenYesNo(text, cost); }
  static void OpenAcceptCancel(M& m, const std::string& tag) { m.OpenAcceptCancel(tag); }
  static void OpenNotice(M& m, const std::string& text) { m.OpenNotice(text); }
  static int& MembershipCost(M& m) { return m.MembershipCost; }
  static int& PayReceived(M& m) { return m.PayReceived; }
  static bool& OnOk(M& m) { return m.OnOk; }
  // Leaves out OnOk, the fifth flag of the question list. A test can thus show that Ok alone holds
  // the focus by finding OnOk true and this false.
  static bool AnyAnswerButOk(M& m) { return m.OnQYes || m.OnQNo || m.OnAccept || m.OnCancel; }
  // --- the career's
  static bool& AtStatusReport(M& m) { return m.AtStatusReport; }
  static int& XPReceived(M& m) { return m.XPReceived; }
  static bool& OnQYes(M& m) { return m.OnQYes; }
  static bool& OnQNo(M& m) { return m.OnQNo; }
  static bool& OnAccept(M& m) { return m.OnAccept; }
  static bool& OnUpcomingFightIndex(M& m) { return m.OnUpcomingFightIndex; }
  static const Ref<FightOfferSync>& FOIIISync(M& m) { return m.FOIIISync; }
  static const Ref<FightOfferSync>& FOIVSync(M& m) { return m.FOIVSync; }

  // --- exhibition, store and desk
  static bool& NotificationIAPEarn(M& m) { return m.NotificationIAPEarn; }
  static bool& OnCancel(M& m) { return m.OnCancel; }
  static bool& OnTorontoIndex(M& m) { return m.OnTorontoIndex; }
  static bool& OnCalgaryIndex(M& m) { return m.OnCalgaryIndex; }
  static bool& OnMontrealIndex(M& m) { return m.OnMontrealIndex; }
  static bool& OnVancouverIndex(M& m) { return m.OnVancouverIndex; }
  // The slot number counts from 1, and whatever is neither 1 nor 2 falls through to the third
  // slot: 0 and 4 both give OnStoreSlot3.
  static bool& OnStoreSlot(M& m, int k) {
    return k == 1 ? m.OnStoreSlot1 : k == 2 ? m.OnStoreSlot2 : m.OnStoreSlot3;
  }

  // The touch latches, in the order of the menu's table.
  static constexpr bool M::*kLatches[] = {
      &M::SelectButtonTouched,
      &M::BackButtonTouched,
      &M::AcceptButtonTouched,
      &M::CancelButtonTouched,
      &M::Swiping,
      &M::AfterMatchButtonTouched,
      &M::ConfirmNameButtonTouched,
      &M::TextBoxButtonTouched,
      &M::AtLoanButtonTouched,
      &M::AtLoanButtonTouched1,
      &M::ST1ButtonTouched,
      &M::ST2ButtonTouched,
      &M::ST3ButtonTouched,
  };
  // These are pointers to members, not references, so they need no menu to exist and are applied
  // as menu.*pointer. They name single entries of the latch table for a test that follows one
  // latch.
  static constexpr bool M::*SelectButtonTouched = &M::SelectButtonTouched;
  static constexpr bool M::*BackButtonTouched = &M::BackButtonTouched;
  static constexpr bool M::*AcceptButtonTouched = &M::AcceptButtonTouched;
  static constexpr bool M::*CancelButtonTouched = &M::CancelButtonTouched;
  static constexpr bool M::*Swiping = &M::Swiping;
  static constexpr bool M::*AfterMatchButtonTouched = &M::AfterMatchButtonTouched;
  static constexpr bool M::*ST1ButtonTouched = &M::ST1ButtonTouched;

  // Every focus list, in navigation order, written out here and not taken from the menu.
  static constexpr bool M::*kMainMenu[] = {
      &M::OnMyCareerIndex, &M::OnExhibitionIndex, &M::OnMMTrainingIndex,  &M::OnTournomentIndex,
      &M::OnExtrasIndex,   &M::OnSettingsIndex,   &M::OnAchievementsIndex};
  // The position in a list is the number that FocusOf returns and SetFocus takes: here 0 is the
  // upcoming fight and 2 the fight offers. Reordering a list changes the meaning of the indices in
  // the tests that use it.
  static constexpr bool M::*kCareer[] = {&M::OnUpcomingFightIndex, &M::OnMCTraningIndex,
                                         &M::OnFightOffersIndex,   &M::OnMyRankIndex,
                                         &M::OnContractIndex,      &M::OnMCStoreIndex};
  static constexpr bool M::*kOffers[] = {&M::OnFOIIndex, &M::OnFOIIIndex, &M::OnFOIIIIndex,
                                         &M::OnFOIVIndex};
  static constexpr bool M::*kExtras[] = {&M::OnMoreGamesIndex, &M::OnCommunityIndex,
                                         &M::OnExStoreIndex, &M::OnSupportIndex};
  // Vancouver comes second, so index 1 is Vancouver and index 2 Calgary. The single accessors
  // above name the cities in another order and give no hint of the index.
  static constexpr bool M::*kCities[] = {&M::OnTorontoIndex, &M::OnVancouverIndex,
                                         &M::OnCalgaryIndex, &M::OnMontrealIndex};
  static constexpr bool M::*kSettings[] = {&M::OnGraphicsIndex, &M::OnGameplayIndex,
                                           &M::OnControlsIndex};
  static constexpr bool M::*kShop[] = {&M::OnCreditIndex, &M::OnAvatarIndex, &M::OnDLCIndex};
  // Index and slot number differ by one: OnTCSlot1 is at index 0 and OnTCSlot12 at index 11.
  static constexpr bool M::*kDesk[] = {
      &M::OnTCSlot1, &M::OnTCSlot2, &M::OnTCSlot3, &M::OnTCSlot4,  &M::OnTCSlot5,  &M::OnTCSlot6,
      &M::OnTCSlot7, &M::OnTCSlot8, &M::OnTCSlot9, &M::OnTCSlot10, &M::OnTCSlot11, &M::OnTCSlot12};
  static constexpr bool M::*kStore[] = {&M::OnStoreSlot1, &M::OnStoreSlot2, &M::OnStoreSlot3};
  static constexpr bool M::*kGraphics[] = {&M::OnLow, &M::OnMedium, &M::OnHigh};
  static constexpr bool M::*kDifficulty[] = {&M::OnEasy, &M::OnNormal, &M::OnHard};
  // The order runs down the rebinding screen, whose rows BuildWorld sets at y = 2, 1, 0, -1 and
  // -2, so the row of index i lies at y = 2 - i.
  static constexpr bool M::*kControls[] = {&M::OnSelectB, &M::OnBackB, &M::OnReverseB, &M::OnPauseB,
                                           &M::OnRTD};
  // The answers of three kinds of panel share one list: yes and no, accept and cancel, and ok. If
  // flags of two panels were set together, FocusOf would report -2 and not hide the second one.
  static constexpr bool M::*kQuestion[] = {&M::OnQYes, &M::OnQNo, &M::OnAccept, &M::OnCancel,
                                           &M::OnOk};

  // The first-block screen flags.
  static constexpr bool M::*kScreens[] = {&M::AtMainMenu,
                                          &M::AtMyCareer,
                                          &M::AtFightOffers,
                                          &M::AtExtras,
                                          &M::AtMMTrainingCenter,
                                          &M::AtMCTrainingCenter,
                                          &M::AtExShop,
                                          &M::AtMCShop,
                                          &M::AtExStore,
                                          &M::AtMCStore,
                                          &M::AtExhibitionPlayer,
                                          &M::AtExhibitionCPU,
                                          &M::AtExhibitionCity,
                                          &M::AtExhibitionPlay,
                                          &M::AtSettings,
                                          &M::AtGraphics,
                                          &M::AtGamePlay,
                                          &M::AtControls,
                                          &M::AtVS};
};

namespace menutest {

using A = MainMenuTestAccess;

inline constexpr KeyCode kSelect = KeyCode::JoystickButton0;  // the default bindings
inline constexpr KeyCode kBack = KeyCode::JoystickButton1;
// Comes from 1080 pixels over a view 10 units high, and so holds for the plane z = 0 only. It has
// to change together with the camera's position and field of view in BuildWorld and with the
// screen size in SetUp.
inline constexpr float kPixelsPerUnit = 108.0f;
inline constexpr float kSyncLength = 0.5f;  // "Synchronizing"

// Counts the names of the operations that reach an object.
class OpSpy : public Component {
 public:
  std::vector<std::string> calls;
};

// Left at its defaults, it describes a later visit on a device with a keyboard, with a record
// changed in nothing but the user name.
struct MenuSetUp {
  // Runs right after the record is made and named, so it may replace the name. The bindings, the
  // loading screen and the menu of this build do not exist yet, so it must work on its argument
  // and not on the fixture's other pointers. An empty function is skipped.
  std::function<void(UserPref&)> record;  // set before the scene starts
  bool firstVisit = false;                // the logo screen covers the view, not the loading screen
  // Handed to the input system before the world is built, so the answer is already in place when
  // the first frame runs.
  bool keyboard = true;                   // the platform has an on-screen keyboard
};

// A derived fixture that overrides SetUp or TearDown has to call the version here, since the test
// library runs just the most derived one.
class MenuTest : public CoreTest {
 protected:
  test::SceneScope scenes_;  // the stand-ins for the scenes the menu loads
  // Owns all objects of the scene. The raw pointers below are borrowed from it: they are null
  // before the first Build and dangle once the world is reset, so a test must read them anew after
  // building again.
  std::unique_ptr<World> w;
  MainMenu* mm = nullptr;
  UserPref* rec = nullptr;
  LoadingManager* loading = nullptr;
  // Assigned only by a build with firstVisit set, so use it only after such a build.
  LogoScreen* logo = nullptr;
  InputManager* im = nullptr;
  ControlsMenu* cm = nullptr;
  NickNameInput* nick = nullptr;
  IAPCenter* iap = nullptr;

  // Button positions on the plane.
  static constexpr Vec3 kSelectAt{6.0f, -4.0f, 0.0f};
  static constexpr Vec3 kBackAt{-6.0f, -4.0f, 0.0f};
  static constexpr Vec3 kAcceptAt{-2.0f, -2.5f, 0.0f};
  static constexpr Vec3 kCancelAt{2.0f, -2.5f, 0.0f};
  static constexpr Vec3 kAfterMatchAt{0.0f, 3.5f, 0.0f};
  static constexpr Vec3 kConfirmNameAt{3.0f, 0.0f, 0.0f};
  static constexpr Vec3 kTextBoxAt{-3.0f, 0.0f, 0.0f};
  static constexpr Vec3 kLoanAt{-7.0f, 3.0f, 0.0f};
  static constexpr Vec3 kLoan1At{7.0f, 3.0f, 0.0f};
  // The three slot buttons are stacked one unit apart and are 0.8 high, which leaves a gap of 0.2
  // between them. A tap on one centre therefore cannot touch its neighbour.
  static constexpr Vec3 kST1At{-7.5f, 0.0f, 0.0f};
  static constexpr Vec3 kST2At{-7.5f, -1.0f, 0.0f};
  static constexpr Vec3 kST3At{-7.5f, -2.0f, 0.0f};
  static constexpr Vec3 kSkipCAt{0.0f, -4.0f, 0.0f};
  // Some buttons, such as the name confirmation at (3, 0), lie in front of the swipe area. The ray
  // through such a button meets the button at z = 0 before the area at z = 1.
  static constexpr Vec3 kSwipeAt{0.0f, 1.5f, 1.0f};  // the middle of the swipe area
  // Falls on pixel (1824, 1026), which is still on the screen. It is right of the swipe area and
  // clear of the nearest button, the one at (7, 3), whose box ends at x = 7.5 and y = 3.4.
  static constexpr Vec3 kNothingAt{8.0f, 4.5f, 0.0f};

  // Local x of the bounds: the rows start at 0 and end at these.
  static constexpr Vec3 kLeftBound{0.0f, 0.25f, 0.5f};
  static constexpr float kMainMenuRight = -3.015f;  // five tiles of 0.603
  // Four tiles of 0.603. The main, career and extras rows end at two steps fewer than they have
  // tiles: 7 tiles give 5 steps, 6 give 4, and 4 give 2.
  static constexpr float kCareerRight = -2.412f;
  static constexpr float kExtraRight = -1.206f;
  // Does not follow the 0.603 step of the other rows, so it cannot be worked out from the number
  // of offers.
  static constexpr float kOffersRight = -3.0f;

  // The size is set for Pixel, which takes (960, 540) as the screen's centre. The reset drops
  // keys, axes and touches that an earlier test left in the global input system, and the
  // transcript must keep its entries or there would be nothing for Lines to count.
  void SetUp() override {
    CoreTest::SetUp();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    InputSystem::Get().Reset();
    Transcript::Get().SetKeep(true);
    // A scene that is already registered is left alone, and the missing ones get an empty builder.
    // This gives the menu's scene loads a name to find without building a real stage.
    for (const char* scene : {"MainMenu", "LoadEmpty", "TorontoStage", "CalgaryStage",
                              "MontrealStage", "VancouverStage", "TrainingCenter"})
      if (!SceneRegistry::Find(scene)) scenes_.Add(scene, [](World&) {});
  }
  void TearDown() override {
    // The world goes first, so that its objects are destroyed while the input system and the base
    // fixture are still set up.
    w.reset();
    InputSystem::Get().Reset();
    CoreTest::TearDown();
  }

  // Builds the menu with its kept objects and runs the first frame (the scene start).
  void Build(const MenuSetUp& s = {}) {
    // The old world is destroyed before the transcript is cleared, so lines it writes on its way
    // out are wiped too. Counts therefore start from zero at each Build and include what the build
    // and its first frame write.
    w.reset();
    Transcript::Get().Clear();
    w = std::make_unique<World>();
    InputSystem::Get().SetKeyboardSupported(s.keyboard);
    // The references are filled inside the world's own build step, so the menu has all of them
    // before the frame below starts the scene.
    w->Build([&] { BuildWorld(s); });
    w->Frame();
  }

  // --- input -----------------------------------------------------------------------------------
  void Down(KeyCode k) {
    // The key stays held until Up is called, so a test can run more frames in between to simulate
    // a long press.
    InputSystem::Get().PressKey(k);
    w->Frame();
  }
  void Up(KeyCode k) {
    InputSystem::Get().ReleaseKey(k);
    w->Frame();
  }
  // Down in one frame, up in the next, and one frame more.
  void Press(KeyCode k) {
    // Takes three frames in all, which matters to a test that counts frames or time around it.
    Down(k);
    Up(k);
    w->Frame();
  }
  void Push(const char* axis, float v) {
    // The axis is pushed for one frame and centred for the next. Without the centred frame, two
    // calls in a row would look like one stick held over, not like two separate moves.
    InputSystem::Get().SetAxis(axis, v);
    w->Frame();
    InputSystem::Get().SetAxis(axis, 0.0f);
    w->Frame();
  }
  void Right() { Push("Horizontal", 1.0f); }
  void Left() { Push("Horizontal", -1.0f); }
  void UpKey() { Push("Vertical", 1.0f); }
  void DownKey() { Push("Vertical", -1.0f); }

  // Pixel y grows upward, so kSelectAt (6, -4) becomes (1608, 108). The depth is ignored: kSwipeAt
  // gives (960, 702), whose ray has spread to y = 1.65 when it reaches z = 1, still well inside an
  // area that spans -1.5 to 4.5.
  static ScreenPoint Pixel(Vec3 at) {
    return {960.0f + at.x * kPixelsPerUnit, 540.0f + at.y * kPixelsPerUnit};
  }
  // Queues the event and runs no frame, so the caller has to step the world. That also allows
  // events of several fingers to be put into the same frame.
  void Touch(int finger, TouchPhase phase, Vec3 at) {
    InputSystem::Get().TouchEvent(finger, phase, Pixel(at));
  }
  // A touch that begins in one frame and ends in the next, then a frame with no touch.
  void Tap(Vec3 at) {
    // Begins and ends on the same pixel, so the touch has no length and differs from a swipe by
    // that alone.
    Touch(0, TouchPhase::Began, at);
    w->Frame();
    Touch(0, TouchPhase::Ended, at);
    w->Frame();
    w->Frame();
  }
  // A touch from one pixel to another: it begins, then ends `frames` frames later.
  void SwipePixels(ScreenPoint from, ScreenPoint to, int frames) {
    // No movement is reported in between; the finger jumps to its end point with the last event.
    // With frames = 3 the touch begins in one frame, rests for two and ends in the next, and one
    // frame without touch follows, five in all. A value below 1 acts like 1.
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, from);
    w->Frame();
    for (int i = 1; i < frames; ++i) w->Frame();
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, to);
    w->Frame();
    w->Frame();
  }

  // --- reading ----------------------------------------------------------------------------------
  static int Lines(const std::string& kind, const std::string& text) {
    return Transcript::Get().Count(kind, text);
  }
  static int ClipLines(const std::string& objectAndClip) { return Lines("clip", objectAndClip); }
  // The trailing space closes the name: without it a count for "IndexFx" would also take in the
  // lines of "IndexFx1".
  static int Sounds(const std::string& source) { return Lines("sound", source + " "); }
  // A missing reference counts as hidden. What is read is the object's own flag, so a tile can
  // count as shown while the holder above it is off; test the holder as well when visibility
  // matters.
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
  static bool Shown(const Ref<Transform>& t) { return t && t->gameObject().activeSelf(); }
  // The placeholder keeps a reference that was not wired apart from a text that is empty.
  static std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text() : "<none>"; }
  // Searches the world for the exact name and returns the first match, or null when there is none.
  // Names should stay unique, or a later object of the same name cannot be reached this way.
  GameObject* Obj(const std::string& name) {
    for (const auto& o : w->objects())
      if (o->name == name) return o.get();
    return nullptr;
  }

  // The index of the one set flag of a list, -1 for none, -2 for more than one.
  template <size_t N>
  int FocusOf(bool MainMenu::*const (&list)[N]) const {
    // The length comes from the array's type, so it cannot disagree with the list. Flags {0, 1, 0}
    // give 1; flags {1, 0, 1} set at to 0 and then return -2 at the third, so a double focus is
    // not mistaken for a valid one.
    int at = -1;
    for (size_t i = 0; i < N; ++i) {
      if (!(mm->*list[i])) continue;
      if (at != -1) return -2;
      at = static_cast<int>(i);
    }
    return at;
  }
  template <size_t N>
  void SetFocus(bool MainMenu::*const (&list)[N], int k) {
    // Clears the rest of the list as it sets one, and an index outside the list, such as -1,
    // clears them all. The flags are written directly, so no focus effect or sound comes from the
    // call itself.
    for (size_t i = 0; i < N; ++i) mm->*list[i] = static_cast<int>(i) == k;
  }
  // The screen flags set, by name.
  std::vector<std::string> Screens() const;
  // Every first-block flag cleared, then this one set.
  void OnlyScreen(bool MainMenu::*flag) {
    // Changes flags and nothing else: the holders stay shown or hidden as they were. Flags outside
    // the table, such as AtNickName or AtStatusReport, are not cleared, and one passed here would
    // also survive the next call.
    for (bool MainMenu::*f : A::kScreens) mm->*f = false;
    mm->*flag = true;
  }

 private:
  // The position is local to the parent, or to the scene when there is none. The world owns the
  // object, so storing its address in the menu is sound for as long as that world lives.
  GameObject& Make(const std::string& name, GameObject* parent = nullptr, Vec3 at = {}) {
    GameObject& go = w->CreateObject(name, parent ? &parent->transform() : nullptr);
    go.transform().localPosition = at;
    return go;
  }
  // Takes finished clips, for those that need events, a wrap mode or a length of their own.
  // Automatic play is off, so a clip of such an object runs only when something asks for it, and
  // the transcript's clip lines reflect those requests.
  Animation& Clips(GameObject& go, std::initializer_list<std::shared_ptr<AnimationClip>> clips) {
    Animation& a = go.AddComponent<Animation>();
    a.playAutomatically = false;
    for (const auto& c : clips) a.AddClip(c);
    return a;
  }
  // The short form for plain clips that share one length; a list of string literals selects it
  // over the form that takes clips.
  Animation& Clips(GameObject& go, std::initializer_list<const char*> names, float length = 0.5f) {
    Animation& a = go.AddComponent<Animation>();
    a.playAutomatically = false;
    for (const char* n : names) a.AddClip(AnimationClip::Make(n, length));
    return a;
  }
  Ref<TextMesh> Text(const std::string& name, GameObject* parent = nullptr) {
    return &Make(name, parent).AddComponent<TextMesh>();
  }
  // The clip bears the name of its source and lasts 0.2 seconds. The source sits on a child
  // object, so one parent can carry several.
  Ref<AudioSource> Sound(GameObject& parent, const std::string& name) {
    return &Make(name, &parent).AddComponent<AudioSource>(AudioClip::Create(name, 0.2f));
  }
  // The default box covers 108 by 86.4 pixels on the plane z = 0. It is thin in depth, which keeps
  // it apart from the swipe area one unit behind.
  Ref<BoxCollider> Button(const std::string& name, Vec3 at, GameObject* parent = nullptr,
                          Vec3 size = {1.0f, 0.8f, 0.1f}) {
    GameObject& go = Make(name, parent, at);
    BoxCollider& b = go.AddComponent<BoxCollider>();
    b.size = size;
    return &b;
  }
  // A tile with its focus effect, under its holder.
  void Tile(GameObject& holder, const std::string& name, Ref<Transform> MainMenu::*index,
            Ref<Animation> MainMenu::*effect, float x = 0.0f) {
    // Writes through the menu pointer, so the menu must exist already.
    GameObject& go = Make(name, &holder, {x, 0.0f, 0.0f});
    // Matches IndexScaleOut, so each tile starts at the size of one without focus.
    go.transform().localScale = {1.0f, 1.0f, 1.0f};
    mm->*index = &go.transform();
    // Store and desk slots pass null here and get no effect animation, which leaves them with
    // their scale as the sign of focus.
    if (effect) mm->*effect = &Clips(go, {"RedEffectIn", "RedEffectOut"});
  }
  GameObject& Holder(const std::string& name, Ref<Transform> MainMenu::*field, bool shown) {
    // The field may be null for an object whose reference is stored by the caller, as with
    // VSIndex.
    GameObject& go = Make(name);
    if (field) mm->*field = &go.transform();
    go.SetActive(shown);
    return go;
  }
  // The caller must set one of the card's flags afterwards to tell it which fight it shows. The
  // tile ends up with two animations, the focus effect and the synchronizing, each reached through
  // its own reference, so a search by type would be ambiguous.
  FightOfferSync& Card(GameObject& tile) {
    FightOfferSync& c = tile.AddComponent<FightOfferSync>();
    c.SyncAnim = &Clips(tile, {AnimationClip::Make("Synchronizing", kSyncLength)});
    return c;
  }
  // Made at the root and not under a card or picker, so its own flag alone decides whether it is
  // shown.
  Ref<GameObject> Pic(const std::string& name, bool shown) {
    GameObject& go = Make(name);
    go.SetActive(shown);
    return &go;
  }

  void BuildWorld(const MenuSetUp& s);
  // The exhibition's match card and lock icons, the desk's panels and texts.
  void BuildExhibitionAndDesk();
  void BuildCareer();
};

inline std::vector<std::string> MenuTest::Screens() const {
  // Must match kScreens entry for entry, as the loop below uses one index for both. A screen added
  // to one table has to be added at the same place in the other, or the names shift or the read
  // runs past the end.
  static constexpr const char* kNames[] = {"AtMainMenu",
                                           "AtMyCareer",
                                           "AtFightOffers",
                                           "AtExtras",
                                           "AtMMTrainingCenter",
                                           "AtMCTrainingCenter",
                                           "AtExShop",
                                           "AtMCShop",
                                           "AtExStore",
                                           "AtMCStore",
                                           "AtExhibitionPlayer",
                                           "AtExhibitionCPU",
                                           "AtExhibitionCity",
                                           "AtExhibitionPlay",
                                           "AtSettings",
                                           "AtGraphics",
                                           "AtGamePlay",
                                           "AtControls",
                                           "AtVS"};
  std::vector<std::string> out;
  // The names come out in table order, not in the order in which the flags were set, and the list
  // is empty when no flag of the table is set.
  for (size_t i = 0; i < std::size(A::kScreens); ++i)
    if (mm->*A::kScreens[i]) out.emplace_back(kNames[i]);
  return out;
}

inline void MenuTest::BuildWorld(const MenuSetUp& s) {
  using M = MainMenu;
  // --- the kept objects of the run
  rec = &Make("UserPref").AddComponent<UserPref>();
  rec->UserName = "Bo";
  if (s.record) s.record(*rec);
  im = &Make("InputManager").AddComponent<InputManager>();
  GameObject& loadObj = Make("LoadingScreen");
  loading = &loadObj.AddComponent<LoadingManager>();
  // Both kinds of visit have a loading screen object, but LoadIn is set on just one of the two
  // covers.
  if (s.firstVisit) {
    GameObject& logoObj = Make(LogoScreen::kObjectName);
    Clips(logoObj, {"LogoScreen", "LogoScreenOut"});
    logo = &logoObj.AddComponent<LogoScreen>();
    logo->LoadIn = true;
  } else {
    loading->LoadIn = true;
  }

  // --- the menu
  GameObject& menuObj = Make(MainMenu::kObjectName);
  // From here on the helpers store references through this pointer, so nothing that fills a menu
  // field can move above it.
  mm = &menuObj.AddComponent<MainMenu>();
  // The four scales differ from one another, so the size of a tile tells a test which of them the
  // menu applied.
  mm->IndexScaleIn = {1.2f, 1.2f, 1.2f};
  mm->IndexScaleIn1 = {1.1f, 1.1f, 1.1f};
  mm->TCSlotScaleIn = {1.05f, 1.05f, 1.05f};
  mm->IndexScaleOut = {1.0f, 1.0f, 1.0f};

  // Bounds.
  mm->LeftBound = &Make("LeftBound", nullptr, kLeftBound).transform();
  mm->MainMenuRightBound = &Make("MainMenuRightBound", nullptr, {kMainMenuRight, 0, 0}).transform();
  mm->MyCareerRightBound = &Make("MyCareerRightBound", nullptr, {kCareerRight, 0, 0}).transform();
  mm->ExtraRightBound = &Make("ExtraRightBound", nullptr, {kExtraRight, 0, 0}).transform();
  mm->FightOffersRightBound =
      &Make("FightOffersRightBound", nullptr, {kOffersRight, 0, 0}).transform();

  // The rows and their tiles.
  GameObject& main = Holder("MainMenuHolder", &M::MainMenuHolder, true);
  Tile(main, "MyCareerIndex", &M::MyCareerIndex, &M::EffectMyCareerIndex);
  Tile(main, "ExhibitionIndex", &M::ExhibitionIndex, &M::EffectExhibitionIndex);
  Tile(main, "MMTrainingIndex", &M::MMTrainingIndex, &M::EffectMMTrainingIndex);
  Tile(main, "TournomentIndex", &M::TournomentIndex, &M::EffectTournomentIndex);
  Tile(main, "ExtrasIndex", &M::ExtrasIndex, &M::EffectExtrasIndex);
  Tile(main, "SettingsIndex", &M::SettingsIndex, &M::EffectSettingsIndex);
  Tile(main, "AchievementsIndex", &M::AchievementsIndex, &M::EffectAchievementsIndex);
  // The main row alone starts shown. The career, offers, extras, city and settings rows start
  // hidden, and it takes the menu to bring them in.
  GameObject& career = Holder("MyCareer", &M::MyCareer, false);
  Tile(career, "UpcomingFightIndex", &M::UpcomingFightIndex, &M::EffectUpcomingFightIndex);
  Tile(career, "MCTraningIndex", &M::MCTraningIndex, &M::EffectMCTraningIndex);
  Tile(career, "FightOffersIndex", &M::FightOffersIndex, &M::EffectFightOffersIndex);
  Tile(career, "MyRankIndex", &M::MyRankIndex, &M::EffectMyRankIndex);
  Tile(career, "ContractIndex", &M::ContractIndex, &M::EffectContractIndex);
  Tile(career, "MCStoreIndex", &M::MCStoreIndex, &M::EffectMCStoreIndex);
  // The card goes on the tile that the field now points to, so the Tile call for it has to come
  // first. The same holds for the four offers below.
  Card(mm->UpcomingFightIndex->gameObject()).UpcomingFight = true;
  GameObject& offers = Holder("FightOffers", &M::FightOffers, false);
  Tile(offers, "FOIIndex", &M::FOIIndex, &M::EffectFOIIndex);
  Tile(offers, "FOIIIndex", &M::FOIIIndex, &M::EffectFOIIIndex);
  Tile(offers, "FOIIIIndex", &M::FOIIIIndex, &M::EffectFOIIIIndex);
  Tile(offers, "FOIVIndex", &M::FOIVIndex, &M::EffectFOIVIndex);
  Card(mm->FOIIndex->gameObject()).FOI = true;
  Card(mm->FOIIIndex->gameObject()).FOII = true;
  Card(mm->FOIIIIndex->gameObject()).FOIII = true;
  Card(mm->FOIVIndex->gameObject()).FOIV = true;
  GameObject& extras = Holder("Extras", &M::Extras, false);
  Tile(extras, "MoreGamesIndex", &M::MoreGamesIndex, &M::EffectMoreGamesIndex);
  Tile(extras, "CommunityIndex", &M::CommunityIndex, &M::EffectCommunityIndex);
  Tile(extras, "ExStoreIndex", &M::ExStoreIndex, &M::EffectExStoreIndex);
  Tile(extras, "SupportIndex", &M::SupportIndex, &M::EffectSupportIndex);
  GameObject& cities = Holder("CityIndex", &M::CityIndex, false);
  Tile(cities, "TorontoIndex", &M::TorontoIndex, &M::EffectTorontoIndex);
  Tile(cities, "VancouverIndex", &M::VancouverIndex, &M::EffectVancouverIndex);
  Tile(cities, "CalgaryIndex", &M::CalgaryIndex, &M::EffectCalgaryIndex);
  Tile(cities, "MontrealIndex", &M::MontrealIndex, &M::EffectMontrealIndex);
  GameObject& settings = Holder("SettingsMenu", &M::SettingsMenu, false);
  Tile(settings, "GraphicsIndex", &M::GraphicsIndex, &M::EffectGraphicsIndex);
  Tile(settings, "GameplayIndex", &M::GameplayIndex, &M::EffectGameplayIndex);
  Tile(settings, "ControlsIndex", &M::ControlsIndex, &M::EffectControlsIndex);
  // Built without Holder because this field refers to an object, while Holder stores a transform.
  GameObject& shop = Make("ShopMenuHolder");
  shop.SetActive(false);
  mm->ShopMenuHolder = &shop;
  Tile(shop, "CreditIndex", &M::CreditIndex, &M::EffectCreditIndex);
  Tile(shop, "AvatarIndex", &M::AvatarIndex, &M::EffectAvatarIndex);
  Tile(shop, "DLCIndex", &M::DLCIndex, &M::EffectDLCIndex);
  GameObject& store = Holder("StoreHolder", &M::StoreHolder, false);
  Tile(store, "StoreSlot1", &M::StoreSlot1, nullptr);
  Tile(store, "StoreSlot2", &M::StoreSlot2, nullptr);
  Tile(store, "StoreSlot3", &M::StoreSlot3, nullptr);

  // The training desk and its column of twelve slots.
  GameObject& desk = Holder("TrainingCeneterHolder", &M::TrainingCeneterHolder, false);
  // The twelve slots hang on this column and the week text on the desk itself, so moving the
  // column scrolls the slots and leaves the text in place.
  GameObject& column = Make("TCSilder", &desk);
  mm->TCSilder = &column.transform();
  // Listed by number, since the loop below names the slots by position: index 0 becomes "TCSlot1".
  Ref<Transform> M::*slots[] = {&M::TCSlot1, &M::TCSlot2,  &M::TCSlot3,  &M::TCSlot4,
                                &M::TCSlot5, &M::TCSlot6,  &M::TCSlot7,  &M::TCSlot8,
                                &M::TCSlot9, &M::TCSlot10, &M::TCSlot11, &M::TCSlot12};
  for (int i = 0; i < 12; ++i) Tile(column, "TCSlot" + std::to_string(i + 1), slots[i], nullptr);
  mm->WeekCounter = Text("WeekCounter", &desk);
  mm->WeekCounter->SetText("1st Week");
  mm->TCMenu = &Clips(desk, {"TCMenuInIn"});
  mm->TCMMLock = &Make("TCMMLock", &main);

  // The pickers: rows from top to bottom, and their highlights.
  GameObject& graphics = Holder("GraphicsMenu", &M::GraphicsMenu, false);
  mm->LowIndex = &Make("LowIndex", &graphics, {0, 1.0f, 0}).transform();
  mm->MediumIndex = &Make("MediumIndex", &graphics, {0, 0.0f, 0}).transform();
  mm->HighIndex = &Make("HighIndex", &graphics, {0, -1.0f, 0}).transform();
  // The highlight starts at a height where no row lies, so a test can see when the menu has placed
  // it. The odd x and z show whether a move changes more than the height.
  mm->GraphicsBlueBG = &Make("GraphicsBlueBG", &graphics, {0.3f, 7.0f, 0.2f}).transform();
  GameObject& difficulty = Holder("GamePlayMenu", &M::GamePlayMenu, false);
  // These rows lie at 1.5, 0.5 and -0.5, half a unit off the graphics rows at 1, 0 and -1. A
  // highlight placed by the wrong picker's rows would therefore not match by chance.
  mm->EasyIndex = &Make("EasyIndex", &difficulty, {0, 1.5f, 0}).transform();
  mm->NormalIndex = &Make("NormalIndex", &difficulty, {0, 0.5f, 0}).transform();
  mm->HardIndex = &Make("HardIndex", &difficulty, {0, -0.5f, 0}).transform();
  mm->GameplayBlueBG = &Make("GameplayBlueBG", &difficulty, {0.3f, 7.0f, 0.2f}).transform();

  // The rebinding screen: its own component, shown only with the screen.
  GameObject& controls = Holder("ControlsMenu", &M::ControlsMenu, true);
  mm->SelectBIndex = &Make("SelectBIndex", &controls, {0, 2.0f, 0}).transform();
  mm->BackBIndex = &Make("BackBIndex", &controls, {0, 1.0f, 0}).transform();
  mm->ReverseBIndex = &Make("ReverseBIndex", &controls, {0, 0.0f, 0}).transform();
  mm->PauseBIndex = &Make("PauseBIndex", &controls, {0, -1.0f, 0}).transform();
  mm->RTDIndex = &Make("RTDIndex", &controls, {0, -2.0f, 0}).transform();
  GameObject& controlsBG = Make("ControlsBlueBG", &controls, {0.3f, 7.0f, 0.2f});
  mm->ControlsBlueBG = &controlsBG.transform();
  // The loop does not end by itself, so it runs until another clip takes over or it is stopped;
  // the closing clip plays once for 0.3 seconds.
  mm->ControlsBlueBGAnim =
      &Clips(controlsBG, {AnimationClip::Make("BlueBGLoop", 1.0f, WrapMode::Loop),
                          AnimationClip::Make("BlueBGLoopOut", 0.3f)});
  cm = &controls.AddComponent<ControlsMenu>();
  cm->SelectText = Text("SelectText", &controls);
  cm->BackText = Text("BackText", &controls);
  cm->ReverseText = Text("ReverseText", &controls);
  cm->PauseText = Text("PauseText", &controls);
  // The menu and the rebinding component share this one text, as they share the highlight's
  // animation below. Either can overwrite what the other wrote there.
  mm->TipText = Text("TipText", &controls);
  cm->TipText = mm->TipText;
  cm->BlueBG = mm->ControlsBlueBGAnim;
  // The two refer to each other, so both must exist before this pair of assignments.
  cm->MM = mm;
  mm->CM = cm;
  // The holder stays active until its component has all its references and is hidden here, before
  // the first frame.
  controls.SetActive(false);

  // Other holders and panels.
  mm->VSIndex = &Holder("VSIndex", nullptr, false).transform();
  GameObject& vs = Make("VSPannel");
  vs.SetActive(false);
  mm->VSPannel = &vs;
  GameObject& vsf = Make("VSFIndex");
  vsf.SetActive(false);
  mm->VSFIndex = &vsf;
  mm->StatusReport = &Make("StatusReport");
  mm->MeunHeader = &Make("MeunHeader");
  GameObject& buttons = Make("InputButtons");
  mm->InputButtons = &buttons;

  // Texts.
  mm->MenuTitle = Text("MenuTitle", mm->MeunHeader.get());
  mm->SelectButtonText = Text("SelectButtonText", &buttons);
  mm->UserName = Text("UserName", mm->MeunHeader.get());
  mm->LvLNum = Text("LvLNum", mm->MeunHeader.get());
  mm->UserWealth = Text("UserWealth", mm->MeunHeader.get());
  mm->ContractName = Text("ContractName", &career);
  mm->ContractGoal = Text("ContractGoal", &career);
  mm->CNContractName = Text("CNContractName");
  mm->UCFCityText = Text("UCFCityText", &vs);
  mm->LoanText = Text("LoanText");
  mm->ExPlayerName = Text("ExPlayerName");
  mm->ExCPUName = Text("ExCPUName");
  GameObject& bar = Make("ContractBar", &career);
  // The bar is twice as long as the fill starts out, 2.0 against 1.0. A fill sized from the bar
  // can thus be told from one that was not touched.
  bar.transform().localScale = {2.0f, 0.5f, 1.0f};
  mm->ContractBar = &bar.transform();
  GameObject& fill = Make("ContractBarFill", &career);
  fill.transform().localScale = {1.0f, 0.4f, 1.0f};
  mm->ContractBarFill = &fill.transform();

  // Sounds.
  GameObject& audio = Make("MenuSounds");
  mm->IndexFx = Sound(audio, "IndexFx");
  mm->IndexFx1 = Sound(audio, "IndexFx1");
  mm->SelectFx = Sound(audio, "SelectFx");
  mm->BackFx = Sound(audio, "BackFx");
  mm->BlockFx = Sound(audio, "BlockFx");

  // The exhibition: the pickers' pictures (iRobo and Pelog shown), clips and locks.
  Ref<GameObject> M::*left[] = {&M::iRobotPicL, &M::PelogPicL, &M::WreckPicL, &M::RhynoPicL,
                                &M::SomanPicL,  &M::SonicPicL, &M::ShawoPicL, &M::RebelPicL,
                                &M::BusterPicL, &M::BluePicL,  &M::PiretPicL};
  Ref<GameObject> M::*right[] = {&M::iRobotPicR, &M::PelogPicR, &M::WreckPicR, &M::RhynoPicR,
                                 &M::SomanPicR,  &M::SonicPicR, &M::ShawoPicR, &M::RebelPicR,
                                 &M::BusterPicR, &M::BluePicR,  &M::PiretPicR};
  // Three lists run in step here: index 3 is Rhyno in both field tables and in the names. A change
  // of order in one has to be made in all three.
  const char* stems[] = {"iRobot", "Pelog", "Wreck",  "Rhyno", "Soman", "Sonic",
                         "Shawo",  "Rebel", "Buster", "Blue",  "Piret"};
  for (int i = 0; i < 11; ++i) {
    mm->*left[i] = Pic(std::string(stems[i]) + "PicL", i == 0);
    mm->*right[i] = Pic(std::string(stems[i]) + "PicR", i == 1);
  }
  GameObject& exhibition = Make("ExhibitionMenu");
  mm->ExhibitionMenu = &Clips(exhibition, {"ExhibitionMenuInPlay"});
  exhibition.SetActive(false);
  mm->PicL = &Clips(Make("PicL"), {"ExPicRight", "ExPicLeft"});
  mm->PicR = &Clips(Make("PicR"), {"ExPicRight", "ExPicLeft"});
  mm->LineL = &Clips(Make("LineL"), {AnimationClip::Make("ExLineLoop", 1.0f, WrapMode::Loop),
                                     AnimationClip::Make("ExLineLoopOut", 0.3f)});
  mm->LineR = &Clips(Make("LineR"), {AnimationClip::Make("ExLineLoop", 1.0f, WrapMode::Loop),
                                     AnimationClip::Make("ExLineLoopOut", 0.3f)});
  mm->ExLockIcon = &Make("ExLockIcon", &main);
  mm->ExVanLockIcon = &Make("ExVanLockIcon", &cities);
  mm->ExCalLockIcon = &Make("ExCalLockIcon", &cities);
  mm->ExMontLockIcon = &Make("ExMontLockIcon", &cities);
  mm->FightOfferNotification = &Make("FightOfferNotification", &career);
  mm->FightOfferNotification->SetActive(false);
  mm->TCNotification = &Make("TCNotification", &career);

  // Hints, letters and the question panel.
  mm->SwipeTutorial1 = &Clips(Make("SwipeTutorial1"), {"SwipeLeftRightIn", "SwipeLeftRightOut"});
  mm->SwipeTutorial2 = &Clips(Make("SwipeTutorial2"), {"SwipeLeftRightIn", "SwipeLeftRightOut"});
  // The letters get just their entry clip at this point; BuildCareer adds the others.
  mm->AtLoanPannel1 = &Clips(Make("AtLoanPannel1"), {"ContractOffer"});
  mm->AtLoanPannel = &Clips(Make("AtLoanPannel"), {"ContractOffer"});
  GameObject& question = Make("MembershipQuestion");
  // One animation holds the entry and exit clips of three panels: the yes-or-no question, the
  // fight offer and the notice. The clip name is what tells which panel moved.
  mm->MembershipQuestion =
      &Clips(question, {"QuestionPannelIn", "QuestionPannelOut", "FOPannelIn", "FOPannelOut",
                        "NotificationPannelIn", "NotificationPannelOut"});
  mm->MembershipQuestionText = Text("MembershipQuestionText", &question);
  mm->FOQuestionText = Text("FOQuestionText", &question);
  mm->NotificationText = Text("NotificationText", &question);
  mm->BlueBGYes = &Make("BlueBGYes", &question);
  mm->BlueBGNo = &Make("BlueBGNo", &question);
  mm->BlueBGAccept = &Make("BlueBGAccept", &question);
  mm->BlueBGCancel = &Make("BlueBGCancel", &question);
  // Paying and earning use the same clip name on two objects, so the object's name is what tells
  // them apart in the transcript.
  mm->PayMoney = &Clips(Make("PayMoney", mm->MeunHeader.get()), {"PayAnim"});
  mm->PayMoneyText = Text("PayMoneyText", &mm->PayMoney->gameObject());
  mm->EarnMoney = &Clips(Make("EarnMoney", mm->MeunHeader.get()), {"PayAnim"});
  mm->EarnMoneyText = Text("EarnMoneyText", &mm->EarnMoney->gameObject());

  // The nickname entry: "NickName" opens the keyboard half-way in, "NickNameOut" brings the
  // swipe hint near its end.
  GameObject& entry = Make("NickNameEntry");
  auto in = AnimationClip::Make("NickName", 1.0f);
  // Half of the one-second clip has to run before the keyboard is called for, so a test must run
  // the world at least that long after the clip starts.
  in->AddEvent(0.5f, "ShowKeyboard");
  auto out = AnimationClip::Make("NickNameOut", 1.0f);
  out->AddEvent(0.9f, "ShowTutorial");
  mm->NickNameAnim = &Clips(entry, {in, out});
  // The relay sits on the object that plays the two clips, because that is where their events are
  // delivered.
  nick = &entry.AddComponent<NickNameInput>();
  nick->Menu = mm;
  GameObject& hint = Make("SwipeTutorialAnim");
  mm->SwipeTutorialAnim = &Clips(hint, {"SwipeLeftRightIn", "SwipeLeftRightOut"});
  // The menu and the relay share one hint animation, so a clip started by either shows on the same
  // object.
  nick->SwipeTutorial = mm->SwipeTutorialAnim;
  mm->NickNameText = Text("NickNameText", &entry);
  mm->NickNameTextAnim = &Clips(mm->NickNameText->gameObject(), {"TextError"});
  mm->EGText = &Make("EGText", &entry);

  // The store object.
  iap = &Make("IAPCenter").AddComponent<IAPCenter>();
  mm->CenterIAP = iap;

  // The touch buttons, the swipe area behind them, and the camera.
  mm->SelectButton = Button("SelectButton", kSelectAt, &buttons);
  // This button and the select button hang under InputButtons and follow its visibility. That
  // parent lies at the origin, so the positions are the same on the plane as under it.
  mm->BackButton = Button("BackButton", kBackAt, &buttons);
  mm->SelectButtonShadow = &Make("SelectButtonShadow", &buttons);
  mm->SelectButtonShadow->SetActive(false);
  mm->BackButtonShadow = &Make("BackButtonShadow", &buttons);
  mm->BackButtonShadow->SetActive(false);
  // These have no parent, so hiding InputButtons leaves them as they are.
  mm->AcceptButton = Button("AcceptButton", kAcceptAt);
  mm->CancelButton = Button("CancelButton", kCancelAt);
  mm->AfterMatchButton = Button("AfterMatchButton", kAfterMatchAt);
  mm->ConfirmNameButton = Button("ConfirmNameButton", kConfirmNameAt);
  mm->TextBoxButton = Button("TextBoxButton", kTextBoxAt);
  mm->AtLoanButton = Button("AtLoanButton", kLoanAt);
  mm->AtLoanButton1 = Button("AtLoanButton1", kLoan1At);
  mm->ST1Button = Button("ST1Button", kST1At);
  mm->ST2Button = Button("ST2Button", kST2At);
  mm->ST3Button = Button("ST3Button", kST3At);
  mm->SkipCButton = Button("SkipCButton", kSkipCAt);
  // Spans x from -5 to 5 and y from -1.5 to 4.5 at a distance of 11. On the screen that is roughly
  // pixels 470 to 1450 across and 390 to 980 up, the range in which a swipe has to begin to land
  // on it.
  mm->SwipeBox = Button("SwipeBox", kSwipeAt, nullptr, {10.0f, 6.0f, 0.1f});
  GameObject& camObj = Make("MenuCam", nullptr, {0.0f, 0.0f, -10.0f});
  Camera& cam = camObj.AddComponent<Camera>();
  // Half the angle has a tangent of 0.5, so at a distance of 10 the view reaches 5 units up and 5
  // down. The whole angle is about 53.13 degrees.
  cam.fieldOfView = 2.0f * std::atan(0.5f) * kRad2Deg;
  mm->Cam = &cam;
  // Comes last because it reads back the match card, the city row, the desk and the slots that
  // were stored above.
  BuildExhibitionAndDesk();
}

// --- exhibition and desk -------------------------------------------------------------------------

inline void MenuTest::BuildExhibitionAndDesk() {
  using M = MainMenu;
  // The match card's pictures, all hidden; the names of both stages; the pickers' lock icons.
  GameObject& card = *mm->VSFIndex;
  Ref<GameObject> M::*vsLeft[] = {&M::iRobotPicVSFL, &M::PelogPicVSFL, &M::WreckPicVSFL,
                                  &M::RhynoPicVSFL,  &M::SomanPicVSFL, &M::SonicPicVSFL,
                                  &M::ShawoPicVSFL,  &M::RebelPicVSFL, &M::BusterPicVSFL,
                                  &M::BluePicVSFL,   &M::PiretPicVSFL};
  Ref<GameObject> M::*vsRight[] = {&M::iRobotPicVSFR, &M::PelogPicVSFR, &M::WreckPicVSFR,
                                   &M::RhynoPicVSFR,  &M::SomanPicVSFR, &M::SonicPicVSFR,
                                   &M::ShawoPicVSFR,  &M::RebelPicVSFR, &M::BusterPicVSFR,
                                   &M::BluePicVSFR,   &M::PiretPicVSFR};
  const char* stems[] = {"iRobot", "Pelog", "Wreck",  "Rhyno", "Soman", "Sonic",
                         "Shawo",  "Rebel", "Buster", "Blue",  "Piret"};
  for (int i = 0; i < 11; ++i) {
    GameObject& l = Make(std::string(stems[i]) + "PicVSFL", &card);
    // The first picture on the left has its own flag on, and so has the second on the right.
    // Neither can be seen yet, as the card above them is inactive.
    l.SetActive(i == 0);
    mm->*vsLeft[i] = &l;
    GameObject& r = Make(std::string(stems[i]) + "PicVSFR", &card);
    r.SetActive(i == 1);
    mm->*vsRight[i] = &r;
  }
  mm->PlayerVSF = Text("PlayerVSF", &card);
  mm->CPUVSF = Text("CPUVSF", &card);
  mm->CityNameVSF = Text("CityNameVSF", &card);
  // Hung under the city row, so both names appear and vanish with it.
  mm->ExCityPlayerName = Text("ExCityPlayerName", &mm->CityIndex->gameObject());
  mm->ExCityCPUName = Text("ExCityCPUName", &mm->CityIndex->gameObject());
  mm->ExPlayerLockIcon = &Make("ExPlayerLockIcon", &mm->VSIndex->gameObject());
  mm->ExCPULockIcon = &Make("ExCPULockIcon", &mm->VSIndex->gameObject());

  // The desk: the schedule and the offer panels, their texts, the slots' texts and done marks.
  GameObject& desk = mm->TrainingCeneterHolder->gameObject();
  GameObject& schedule = Make("TrainingPannel", &desk);
  mm->TrainingPannel = &schedule;
  mm->StartTrainingButton = &Make("StartTrainingButton", &desk);
  GameObject& offer = Make("MembershipPannel", &desk);
  // The schedule and this offer panel both start active, so which one is to be seen is left to the
  // menu.
  mm->MembershipPannel = &offer;
  mm->PurchaseButton = &Make("PurchaseButton", &desk);
  mm->TrainingTitle = Text("TrainingTitle", &schedule);
  // The level and the weekly pay hang on the desk and stay in view whichever panel is shown. The
  // title goes with the schedule, and the price and its two texts with the offer.
  mm->MembershipLevelText = Text("MembershipLevelText", &desk);
  mm->TCWeeklyPayText = Text("TCWeeklyPayText", &desk);
  mm->TCPriceText = Text("TCPriceText", &offer);
  mm->PMText = Text("PMText", &offer);
  mm->PMButtonText = Text("PMButtonText", &offer);
  Ref<TextMesh> M::*texts[] = {&M::TCSlot1Text,  &M::TCSlot2Text,  &M::TCSlot3Text,
                               &M::TCSlot4Text,  &M::TCSlot5Text,  &M::TCSlot6Text,
                               &M::TCSlot7Text,  &M::TCSlot8Text,  &M::TCSlot9Text,
                               &M::TCSlot10Text, &M::TCSlot11Text, &M::TCSlot12Text};
  Ref<GameObject> M::*marks[] = {&M::TCSlot1Done,  &M::TCSlot2Done,  &M::TCSlot3Done,
                                 &M::TCSlot4Done,  &M::TCSlot5Done,  &M::TCSlot6Done,
                                 &M::TCSlot7Done,  &M::TCSlot8Done,  &M::TCSlot9Done,
                                 &M::TCSlot10Done, &M::TCSlot11Done, &M::TCSlot12Done};
  // The same order as the two tables above: index 4 ties the fifth slot to its text and its done
  // mark. BuildWorld must have made the slots, as the loop dereferences them.
  Ref<Transform> M::*slots[] = {&M::TCSlot1, &M::TCSlot2,  &M::TCSlot3,  &M::TCSlot4,
                                &M::TCSlot5, &M::TCSlot6,  &M::TCSlot7,  &M::TCSlot8,
                                &M::TCSlot9, &M::TCSlot10, &M::TCSlot11, &M::TCSlot12};
  for (int i = 0; i < 12; ++i) {
    GameObject& slot = (mm->*slots[i])->gameObject();
    mm->*texts[i] = Text("TCSlot" + std::to_string(i + 1) + "Text", &slot);
    mm->*marks[i] = &Make("TCSlot" + std::to_string(i + 1) + "Done", &slot);
  }

  BuildCareer();
}

// --- The career's panels and cards ----------------------------------------------------------
// The offer cards get their faces, pictures and texts, and a "Synchronizing" that blanks the card
// near its start and redraws it near its end through the relay; the match card gets an opponent
// card that synchronizes as the panel comes in; and the contract notice, the condition report, the
// after-match panel and the letters' page clips.
inline constexpr float kSyncStartAt = 0.05f;
// Both events must fall within the clip's 0.5 seconds or they would not be reached. Between them
// the card stays blank for 0.35 seconds, so a test that reads its texts has to wait for the second
// one.
inline constexpr float kSyncCallAt = 0.4f;

inline void MenuTest::BuildCareer() {
  // Makes a new clip for each call, so no two cards share a clip or its events.
  auto sync = [] {
    auto c = AnimationClip::Make("Synchronizing", kSyncLength);
    c->AddEvent(kSyncStartAt, "SyncStart");
    c->AddEvent(kSyncCallAt, "SyncCall");
    return c;
  };
  // Ten names and not eleven: a card has no iRobot picture, so index 0 is Pelog here but iRobot in
  // the tables of the exhibition. Indices cannot be carried over from one to the other.
  static constexpr const char* kPics[] = {"Pelog", "Wreck", "Rhyno",  "Soman", "Sonic",
                                          "Shawo", "Rebel", "Buster", "Blue",  "Piret"};
  Ref<GameObject> FightOfferSync::*pics[] = {&FightOfferSync::PelogPic, &FightOfferSync::WreckPic,
                                             &FightOfferSync::RhynoPic, &FightOfferSync::SomanPic,
                                             &FightOfferSync::SonicPic, &FightOfferSync::ShawoPic,
                                             &FightOfferSync::RebelPic, &FightOfferSync::BusterPic,
                                             &FightOfferSync::BluePic,  &FightOfferSync::PiretPic};
  auto face = [&](GameObject& tile, FightOfferSync& card) {
    // The tile's name in front keeps the parts of the six cards apart, as in "FOIIndex.Name" and
    // "VSCard.Name", so that each can be found by name.
    const std::string n = tile.name;
    for (int i = 0; i < 10; ++i) card.*pics[i] = Pic(n + "." + kPics[i] + "Pic", false);
    card.Name = Text(n + ".Name", &tile);
    card.City = Text(n + ".City", &tile);
    card.Fee = Text(n + ".Fee", &tile);
    card.Mode = Text(n + ".Mode", &tile);
    card.Level = Text(n + ".Level", &tile);
    card.Available = &Make(n + ".Available", &tile);
    card.NotAvailable = &Make(n + ".NotAvailable", &tile);
  };
  for (const Ref<Transform>* t :
       {&mm->UpcomingFightIndex, &mm->FOIIndex, &mm->FOIIIndex, &mm->FOIIIIndex, &mm->FOIVIndex}) {
    GameObject& tile = (*t)->gameObject();
    // Not checked for null, since BuildWorld has put a card on each of these five tiles.
    FightOfferSync* card = tile.GetComponent<FightOfferSync>();
    face(tile, *card);
    card->SyncAnim->AddClip(sync());  // takes the place of the plain clip
    // The clip's events arrive at the object that plays it, so the relay goes on the tile and
    // passes them to the card named here. Without it the card would be neither blanked nor
    // redrawn.
    tile.AddComponent<SyncCal>().FOIParent = card;
  }
  GameObject& vsCard = Make("VSCard", mm->VSPannel.get());
  FightOfferSync& vs = vsCard.AddComponent<FightOfferSync>();
  vs.VS = true;
  face(vsCard, vs);
  Animation& vsAnim = vsCard.AddComponent<Animation>();
  // Automatic play uses the default clip, so adding the clip by name would not be enough. The
  // Clips helper is not used for this card because it turns automatic play off.
  vsAnim.SetDefaultClip(sync());
  vsAnim.playAutomatically = true;
  vs.SyncAnim = &vsAnim;
  vsCard.AddComponent<SyncCal>().FOIParent = &vs;

  mm->ContractNotification =
      &Clips(Make("ContractNotification"), {"ContractOffer", "ContractOfferOut"});
  GameObject& report = *mm->StatusReport;
  // BuildWorld made the report active; it is hidden here so that no test starts with it open.
  report.SetActive(false);
  mm->SRDamageText = Text("SRDamageText", &report);
  GameObject& health = Make("StatusHealth", &report);
  // The two bars have different lengths, 1.25 here and 1.15 for the stamina, so a mix-up of their
  // full lengths shows in the numbers.
  health.transform().localScale = {1.25f, 0.2f, 1.0f};
  mm->StatusHealth = &health.transform();
  GameObject& stamina = Make("StatusSTA", &report);
  stamina.transform().localScale = {1.15f, 0.2f, 1.0f};
  mm->StatusSTA = &stamina.transform();
  GameObject& am = Make("AfterMatchPannel");
  mm->AfterMatchPannel = &Clips(am, {"AMResults", "AMResultsOut"});
  mm->XP = Text("XP", &am);
  mm->Money = Text("Money", &am);
  mm->Message = Text("Message", &am);
  mm->Damage = Text("Damage", &am);
  // The first letter gets an exit clip to match its entry. The second gets the two clips of the
  // after-match panel instead, so its pages are told apart by clip name.
  mm->AtLoanPannel1->AddClip(AnimationClip::Make("ContractOfferOut", 0.5f));
  mm->AtLoanPannel->AddClip(AnimationClip::Make("AMResults", 0.5f));
  mm->AtLoanPannel->AddClip(AnimationClip::Make("AMResultsOut", 0.5f));
}

}  // namespace menutest
}  // namespace krl
