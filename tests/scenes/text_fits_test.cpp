// Every text the game draws stands inside the box it is drawn on, with a margin, on every screen
// of the game and at every screen shape: the portal's panels, the main menu's screens (the desk,
// settings and rebinding, the store, the exhibition's pickers, the career's), the arena's HUD,
// panels and pause, and the training center's HUD, panels, pause and result panel. Each walk is
// a run of the game's own scripts, checked after every frame it draws: the box of a text is the
// last quad drawn under its anchor before it (its button, tile or panel), else the picture. No
// frame of a walk is drawn with nothing on it (a retry's wait left one flat colour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Runner.h"
#include "frontend/FightOfferSync.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/GlyphCache.h"
#include "platform/media/RenderList.h"
#include "platform/media/Renderer.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"
#include "support/DataFolderTest.h"
#include "support/KrlRun.h"
#include "support/ScreenBoxes.h"

namespace krl::app {
namespace {

using test::ScreenBox;

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"1920x1080", 1920, 1080},
                             {"1280x720", 1280, 720},
                             {"1024x768", 1024, 768},
                             {"2400x1080", 2400, 1080}};

// One `krl run` of a walk: its data folder ("fresh" an empty one, "same" as the run before left
// it, "career" a first start moved on to a new career, "career:STATE" to a later state of it)
// and its arguments.
struct Leg {
  const char* folder;
  std::vector<std::string> args;
};

struct Walk {
  const char* name;
  std::vector<Leg> legs;
};

std::string Script(const char* name) { return std::string(KRL_SOURCE_DIR) + "/scripts/" + name; }

const std::vector<Walk>& Walks() {
  static const std::vector<Walk> walks = {
      {"FirstStartSettingsAndRebinding",
       {{"fresh", {"--script", Script("default.krs"), "--until", "scene=MainMenu", "--after", "8"}},
        {"same",
         {"--script", Script("returning.krs"), "--until", "scene=MainMenu", "--after", "4"}},
        {"same", {"--script", Script("settings.krs"), "--until", "time=40"}}}},
      {"PortalOnAndroid",
       {{"fresh",
         {"--script", Script("android-settings.krs"), "--platform", "android", "--service",
          "permission=deny", "--service", "permission-settings=grant", "--until", "scene=MainMenu",
          "--after", "4"}}}},
      {"SignInRefused",
       {{"fresh",
         {"--script", Script("signin-retry.krs"), "--service", "signin-interactive=refuse:1",
          "--until", "scene=MainMenu", "--after", "4"}}}},
      {"StorePacks",
       {{"fresh",
         {"--script", Script("store-packs.krs"), "--service", "purchase=cancel:1", "--until",
          "time=34"}}}},
      {"TrainingDesk",
       {{"fresh",
         {"--script", Script("training-desk.krs"), "--until", "time=60", "--seed", "1", "--date",
          "2026-01-01 00:00:00"}}}},
      {"ExhibitionPickers",
       {{"career",
         {"--script", Script("exhibition-pick.krs"), "--until", "time=24", "--seed", "1", "--date",
          "2026-01-01 00:00:00"}}}},
      {"CareerFirstFight",
       {{"career",
         {"--script", Script("career.krs"), "--until", "time=200", "--seed", "1", "--date",
          "2026-01-01 00:00:00"}}}},
      {"CareerReportAndRepair",
       {{"career:worn",
         {"--script", Script("career-report-keys.krs"), "--until", "time=18", "--seed", "1",
          "--date", "2026-01-01 00:00:00"}}}},
      {"CareerLastFightAndCredits",
       {{"career:finals",
         {"--script", Script("career-fight.krs"), "--until", "time=330", "--seed", "8", "--date",
          "2026-01-01 00:00:00"}}}},
      {"CareerFinalsAndTheWholeCreditsRoll",
       {{"career:finals",
         {"--script", Script("career-finals.krs"), "--until", "time=330", "--seed", "8", "--date",
          "2026-01-01 00:00:00"}}}},
      {"DeskWithSessionsDone",
       {{"career:week",
         {"--script", Script("desk-week.krs"), "--until", "time=20", "--seed", "1", "--date",
          "2026-01-01 00:00:00"}}}},
      {"CareerOffers",
       {{"career",
         {"--script", Script("career-offers.krs"), "--until", "time=24", "--seed", "1", "--date",
          "2026-01-01 00:00:00"}}}},
      {"CareerTiles",
       {{"career",
         {"--script", Script("career-tiles.krs"), "--until", "time=32", "--seed", "1", "--date",
          "2026-01-01 00:00:00"}}}},
      {"ArenaPause",
       {{"fresh",
         {"--scene", "TorontoStage", "--player", "iRobot", "--opponent", "Buster", "--difficulty",
          "Normal", "--script", Script("arena-pause.krs"), "--until", "scene=MainMenu",
          "--max-time", "90"}}}},
      {"ArenaRoundAndResults",
       {{"fresh",
         {"--scene", "TorontoStage", "--player", "iRobot", "--opponent", "Buster", "--difficulty",
          "Normal", "--script", Script("arena.krs"), "--until", "time=140", "--seed", "2"}}}},
      {"ArenaHolds",
       {{"fresh",
         {"--scene", "CalgaryStage", "--player", "iRobot", "--opponent", "Rhyno", "--difficulty",
          "Normal", "--script", Script("match-holds.krs"), "--until", "scene=MainMenu",
          "--max-time", "900", "--seed", "9"}}}},
      {"TrainingSlams",
       {{"fresh",
         {"--scene", "TrainingCenter", "--session", "13", "--script", Script("training-13.krs"),
          "--until", "time=40"}}}},
      {"TrainingLessons",
       {{"fresh",
         {"--scene", "TrainingCenter", "--session", "6", "--script",
          Script("training-lessons-next.krs"), "--until", "time=40"}}}},
      {"TrainingToTheContract",
       {{"fresh",
         {"--scene", "TrainingCenter", "--session", "9", "--script",
          Script("contract-notice-keys.krs"), "--until", "time=32"}}}},
      {"TrainingPause",
       {{"fresh",
         {"--scene", "TrainingCenter", "--session", "10", "--script", Script("training-pause.krs"),
          "--until", "scene=MainMenu", "--max-time", "60"}}}},
      {"TrainingResult",
       {{"fresh",
         {"--scene", "TrainingCenter", "--session", "1", "--script", Script("training-result.krs"),
          "--until", "time=34"}}}},
  };
  return walks;
}

// A text drawn outside its box: where, the first time it was seen.
struct Misfit {
  double at = 0;
  std::string text, fault, box;
  ScreenBox drawn, room;
  int frames = 0;
};

std::string Path(const GameObject& go) {
  std::string p = go.name;
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    p = t->gameObject().name + "/" + p;
  return p;
}

std::string OneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', '/');
  return s;
}

std::string Show(const ScreenBox& b) {
  char s[96];
  std::snprintf(s, sizeof s, "x %.0f-%.0f y %.0f-%.0f", b.left, b.right, b.bottom, b.top);
  return s;
}

// After every frame: each drawn text against the box it stands on.
class FitCheck : public RunHooks {
 public:
  std::optional<std::string> AfterFrame(const World& w) override {
    list_.Build(w);
    const ScreenRect pic = list_.picture();
    const ScreenBox picture{static_cast<float>(pic.x), static_cast<float>(pic.y),
                            static_cast<float>(pic.x + pic.width),
                            static_cast<float>(pic.y + pic.height)};
    // Each quad or box face drawn, per pass: its whole box (the tiles of one visual joined),
    // where in the pass it is first drawn, and whether it hides what it is drawn over.
    struct Drawn {
      ScreenBox box;
      size_t first = 0;
      bool covers = false;
    };
    const std::vector<RenderPass>& passes = list_.passes();
    // A frame with nothing on the picture is one flat colour: a screen left empty.
    bool anything = false;
    for (const RenderPass& pass : passes)
      for (const DrawItem& item : pass.items)
        anything |= item.kind == DrawItem::Kind::Text || pass.polygons[item.index].color.a >= 0.05f;
    if (!anything && blank_.frames++ == 0) blank_.at = w.time.realTime;
    std::vector<std::unordered_map<uint64_t, Drawn>> drawn(passes.size());
    for (size_t n = 0; n < passes.size(); ++n)
      for (size_t k = 0; k < passes[n].items.size(); ++k) {
        const DrawItem& item = passes[n].items[k];
        if (item.kind != DrawItem::Kind::Polygon) continue;
        const ScreenPolygon& p = passes[n].polygons[item.index];
        if (p.color.a < 0.05f) continue;  // a touch area: nothing to see
        auto [it, added] = drawn[n].try_emplace(item.sequence);
        if (added) it->second.first = k;
        it->second.covers = p.color.a >= 0.8f;
        for (int i = 0; i < p.count; ++i) it->second.box.Add({p.points[i].x, p.points[i].y, 0});
      }
    // Whether a quad drawn after item k of pass n hides the whole box (a loading screen's panel).
    auto hidden = [&](size_t n, size_t k, const ScreenBox& b) {
      for (size_t m = n; m < passes.size(); ++m)
        for (const auto& [seq, v] : drawn[m])
          if (v.covers && (m > n || v.first > k) && v.box.Holds(b)) return true;
      return false;
    };
    for (size_t n = 0; n < passes.size(); ++n) {
      const RenderPass& pass = passes[n];
      const auto& visuals = drawn[n];
      // Each text seen: where it is drawn and the box under its anchor drawn last before it.
      struct Seen {
        const TextMesh* mesh;
        ScreenBox drawn, room;
        uint64_t under;
        int px;
      };
      std::vector<Seen> seen;
      for (size_t k = 0; k < pass.items.size(); ++k) {
        const DrawItem& item = pass.items[k];
        if (item.kind != DrawItem::Kind::Text) continue;
        const ScreenText& t = pass.texts[item.index];
        const int px = std::clamp(static_cast<int>(std::lround(t.em)), 1, GlyphCache::kMaxPixels);
        const TextBox b = test::LaidOut(glyphs_, *t.mesh, px, t.mesh->lineSpacing);
        const ScreenBox box{t.at.x + b.left, t.at.y + b.bottom, t.at.x + b.left + b.width,
                            t.at.y + b.bottom + b.height};
        // Wholly off the screen or under a panel drawn over it: nothing of it is seen.
        if (!picture.Meets(box) || hidden(n, k, box)) continue;
        Seen s{t.mesh, box, picture, 0, px};
        size_t best = 0;
        for (const auto& [seq, v] : visuals) {
          if (v.first >= k || (s.under && v.first < best)) continue;
          if (t.at.x < v.box.left || t.at.x > v.box.right || t.at.y < v.box.bottom ||
              t.at.y > v.box.top)
            continue;
          s.under = seq, best = v.first, s.room = v.box;
        }
        seen.push_back(s);
      }
      for (const Seen& s : seen) {
        const float margin = Margin(s.px);
        const ScreenBox inner{s.room.left + margin, s.room.bottom, s.room.right - margin,
                              s.room.top};
        // The credits roll on a backdrop of their own, which holds every line as it comes in
        // over the picture's edge and as it leaves: a text on no box is held to the picture.
        const char* fault = inner.Holds(s.drawn) ? nullptr : "outside";
        // A caption alone on its own button, tile or row (the quad of its object or of its
        // parent), anchored at its middle, stands in the middle of it.
        if (!fault && s.under && Centred(s.mesh->anchor) && Owns(s.mesh->gameObject(), s.under) &&
            std::fabs((s.drawn.left + s.drawn.right) - (s.room.left + s.room.right)) * 0.5f >
                margin)
          fault = "off the middle of";
        if (!fault) continue;
        Misfit& m = misfits_[Path(s.mesh->gameObject()) + "|" + s.mesh->text()];
        if (m.frames++ == 0) {
          m.at = w.time.realTime;
          m.text = Path(s.mesh->gameObject()) + " \"" + OneLine(s.mesh->text()) + "\"";
          m.fault = fault;
          m.box = s.under ? BoxName(w, s.under) : "the picture";
          m.drawn = s.drawn;
          m.room = s.room;
        }
      }
      BareCards(w, n, pass, visuals, hidden);
    }
    return std::nullopt;
  }

  // The room a text keeps from its box's left and right edges: a sixth of its em (at least two
  // pixels). Up and down its lines' own height is the margin: they reach a fifth of an em above
  // the capitals and the descenders' depth below the baseline.
  static float Margin(int px) { return std::max(2.0f, static_cast<float>(px) / 6.0f); }
  static bool Centred(TextAnchor a) {
    return a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter ||
           a == TextAnchor::LowerCenter;
  }
  // Whether the visual is the object's own, or its parent's where no other text of the parent's
  // branch stands on it (a text with no quad of its own).
  static bool Owns(const GameObject& go, uint64_t visual) {
    auto has = [visual](const GameObject& o) {
      for (const Visual* v : o.GetComponents<Visual>())
        if (v->instanceId() == visual) return true;
      return false;
    };
    if (has(go)) return true;
    const Transform* parent = go.transform().parent();
    return parent && has(parent->gameObject()) && LooseTexts(parent->gameObject()) == 1;
  }
  // The texts of a branch that stand on no quad of their own.
  static int LooseTexts(const GameObject& go) {
    int n = go.GetComponent<TextMesh>() && !go.GetComponent<Visual>() ? 1 : 0;
    for (const Transform* c : go.transform().children()) n += LooseTexts(c->gameObject());
    return n;
  }

  std::map<std::string, Misfit> misfits_;
  // The frames drawn with nothing on them, and when the first came.
  struct {
    int frames = 0;
    double at = 0;
  } blank_;

 private:
  // A career card seen (an offer slot, the upcoming fight, the match card's opponent) says what it
  // shows: some text of its own is drawn on its face, be it an offer, a name, "not available" or
  // the words of its refresh. A bare box tells the player nothing.
  template <class Visuals, class Hidden>
  void BareCards(const World& w, size_t n, const RenderPass& pass, const Visuals& visuals,
                 const Hidden& hidden) {
    for (const auto& o : w.objects()) {
      if (!o->activeInHierarchy() || !o->GetComponent<FightOfferSync>()) continue;
      for (const Visual* v : o->GetComponents<Visual>()) {
        const auto face = visuals.find(v->instanceId());
        if (face == visuals.end() || hidden(n, face->second.first, face->second.box)) continue;
        const ScreenBox& box = face->second.box;
        bool says = false;
        for (size_t k = face->second.first + 1; k < pass.items.size() && !says; ++k) {
          const DrawItem& item = pass.items[k];
          if (item.kind != DrawItem::Kind::Text) continue;
          const ScreenText& t = pass.texts[item.index];
          if (t.mesh->text().empty() || t.at.x < box.left || t.at.x > box.right ||
              t.at.y < box.bottom || t.at.y > box.top)
            continue;
          for (const Transform* p = &t.mesh->gameObject().transform(); p && !says; p = p->parent())
            says = &p->gameObject() == o.get();
        }
        if (says) continue;
        Misfit& m = misfits_[Path(*o) + "|bare"];
        if (m.frames++ == 0) {
          m.at = w.time.realTime;
          m.text = Path(*o);
          m.fault = "a bare card: no text of its own on";
          m.box = "its face";
          m.drawn = m.room = box;
        }
      }
    }
  }

  static std::string BoxName(const World& w, uint64_t sequence) {
    for (const auto& o : w.objects())
      for (const auto& c : o->components())
        if (c->instanceId() == sequence) return Path(*o);
    return "?";
  }
  RenderList list_;
  GlyphCache glyphs_;
};

struct Case {
  const Walk* walk;
  Shape shape;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.walk->name << " at " << c.shape.name; }

class TextFits : public test::DataFolderTest, public ::testing::WithParamInterface<Case> {
 protected:
  TextFits() : DataFolderTest("krl-text-fits") {}

  // A first start, then the cloud save moved on to a new career ("career": with the exhibition
  // open and Soman among its opponents, which the exhibition's script picks), or to a later
  // state of it as scripts/career-state.sh makes them.
  void SeedCareer(const std::string& data, const std::string& state) {
    ASSERT_EQ(test::RunKrl({"--script", Script("default.krs"), "--until", "scene=MainMenu",
                            "--after", "8", "--seed", "1", "--date", "2026-01-01 00:00:00",
                            "--quiet", "--data-dir", data})
                  .status,
              0);
    ASSERT_TRUE(test::EditNewestSave(data, test::kNewCareer));
    constexpr test::SaveEdit kOpen[] = {{43, "True"}, {51, "True"}};
    // A robot at 40 % condition, a fight taken (Soman, Toronto), 500 credits.
    constexpr test::SaveEdit kWorn[] = {{36, "500"},     {40, "40"},   {68, "Soman"}, {85, "0"},
                                        {86, "Toronto"}, {87, "Easy"}, {88, "1"}};
    // The "KRL Finals", one fight of two done, the last fight (Buster, Vancouver) taken.
    constexpr test::SaveEdit kFinalsLast[] = {{36, "5000"},      {91, "KRL Finals"}, {92, "2"},
                                              {93, "1"},         {68, "Buster"},     {85, "0"},
                                              {86, "Vancouver"}, {87, "Easy"},       {88, "3"}};
    // A basic member who passed the first week of sessions.
    constexpr test::SaveEdit kWeek[] = {
        {0, "True"}, {1, "True"}, {2, "True"}, {61, "True"}, {96, "False"}};
    std::span<const test::SaveEdit> edits = kWeek;
    if (state == "career") edits = kOpen;
    if (state == "career:worn") edits = kWorn;
    if (state == "career:finals") edits = kFinalsLast;
    ASSERT_TRUE(test::EditNewestSave(data, edits));
  }
};

TEST_P(TextFits, EveryTextInsideItsBox) {
  const Case& c = GetParam();
  int folders = 0;
  std::string data;
  FitCheck check;
  for (const Leg& leg : c.walk->legs) {
    const std::string kind = leg.folder;
    if (kind != "same") data = dataFolder() + "/data" + std::to_string(folders++);
    if (kind.starts_with("career")) {
      ASSERT_NO_FATAL_FAILURE(SeedCareer(data, kind));
    }
    std::vector<std::string> args = leg.args;
    for (const std::string& a : {std::string("--quiet"), std::string("--data-dir"), data,
                                 std::string("--screen-width"), std::to_string(c.shape.width),
                                 std::string("--screen-height"), std::to_string(c.shape.height)})
      args.push_back(a);
    std::vector<const char*> argv = {"krl", "run"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    RunOptions o;
    std::ostringstream out, err;
    ASSERT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, out, err))
        << err.str();
    ASSERT_EQ(app::Run(o, out, err, &check), 0) << err.str();
  }
  if (check.blank_.frames > 0)
    ADD_FAILURE() << c.shape.name << " at " << check.blank_.at << " s (" << check.blank_.frames
                  << " frames): nothing drawn, the picture one flat colour";
  for (const auto& [key, m] : check.misfits_)
    ADD_FAILURE() << c.shape.name << " at " << m.at << " s (" << m.frames << " frames): " << m.text
                  << " drawn at " << Show(m.drawn) << ", " << m.fault << " " << m.box << " "
                  << Show(m.room);
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const Walk& w : Walks())
    for (const Shape& s : kShapes) out.push_back({&w, s});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Walks, TextFits, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           std::string shape = i.param.shape.name;
                           std::replace(shape.begin(), shape.end(), 'x', '_');
                           return std::string(i.param.walk->name) + "_" + shape;
                         });

}  // namespace
}  // namespace krl::app
