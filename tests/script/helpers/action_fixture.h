// Script action tests: the script fixture with a unit and a card file, an
// open stage map of the project's map writer as the current map, the main
// window with a title screen and a polling stage screen, and one-trigger
// scripts run through CTrigger::RunActions or the real poll.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../../world/helpers/card_file.h"
#include "battle/MusterProc.h"
#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "map/BattleMap.h"
#include "map/FieldMap.h"
#include "plat/test_hooks_media.h"
#include "script_fixture.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/krm_writer.h"
#include "tools/lib/sample_maps.h"

// The screen under the stage: logs its updates.
class TitleStandIn : public CGameProc {
 public:
  BOOL OnUpdate() override {
    ++updates;
    return TRUE;
  }
  int updates = 0;
};

// The stage's screen: polls the script as the battle and walking screens
// do, and, like them, retires the current map when it leaves.
class PollingScreen : public CGameProc {
 public:
  BOOL OnUpdate() override {
    ++polls;
    if (CTrigger* t = g_pGameWorld ? g_pGameWorld->m_pTriggleExecutor->m_pTrigger : nullptr) t->Tick();
    return TRUE;
  }
  void OnTeardown() override { DeferSafeDelete(g_pCurMap); }
  int polls = 0;
};

class ActionTest : public ScriptRunTest {
 protected:
  static constexpr int kColumns = 16, kRows = 24;

  void SetUp() override {
    ScriptRunTest::SetUp();
    if (HasFatalFailure()) return;
    std::vector<quel::tools::GoxCareerRecord> careers;
    // Careers are found by their place in the file, so all of 0..29 are there.
    // Stats: attack, defence, -, move, gold, exp, evasion, -, level, growth.
    for (int c = 0; c < 30; ++c)
      careers.push_back(TestCareer(c, "C" + std::to_string(c), {5, 3, 0, 4, 10, 20, 5, 0, 3, 1}));
    PutUnits(careers);
    Put("data/nc.crd", quel::tools::WriteCardDb(cardtest::SampleFile()));
    map_ = quel::tools::SampleMapBase("actions", kColumns, kRows);
    Put("stage/actions.krm", quel::tools::EncodeKrm(map_.map));
    for (const auto& [name, bytes] : map_.loose) Put(name, bytes);
    std::vector<quel::tools::ZipEntry> entries;
    for (const auto& [name, bytes] : map_.package) entries.push_back(quel::tools::MakeZipEntry(name, bytes));
    for (auto& e : ExtraPackage()) entries.push_back(std::move(e));
    PutPackage(entries);
    NewWorld();
    leader_ = AddUnit(0, 1, {4, 6});
    NewMap<C_Map>();
    g_nShowDlgSpeed = 48;
    // The deployment screen's first visit plays a tutorial these tests lack.
    savedTutorial_ = g_nMusterTutorial;
    g_nMusterTutorial = 5;
    app_.m_pPlayWnd = new CPlayWnd;
    app_.m_pMainWnd = app_.m_pPlayWnd;  // as start-up leaves them
    plat::test::ClearSoundEvents();
  }
  void TearDown() override {
    delete app_.m_pPlayWnd;
    app_.m_pPlayWnd = nullptr;
    app_.m_pMainWnd = nullptr;
    g_nMusterTutorial = savedTutorial_;
    ScriptRunTest::TearDown();
  }
  // Package entries a test adds to the map's.
  virtual std::vector<quel::tools::ZipEntry> ExtraPackage() { return {}; }

  // The stage map made anew as the current map, of the given kind.
  template <class Map>
  Map* NewMap() {
    delete g_pCurMap;
    auto* m = new Map;
    g_pCurMap = m;
    m->Create((prog.path() + "/stage/actions.krm").c_str());
    return m;
  }
  // Puts the unit on the current map.
  static CBattleUnit* OnMap(CBattleUnit* u) {
    u->m_bOnMap = 1;
    g_pCurMap->AddUnit(u);
    return u;
  }
  static quel::tools::KrtRecord Rec(int type, std::vector<std::string> params = {}) {
    quel::tools::KrtRecord r;
    r.type = type;
    r.params = std::move(params);
    return r;
  }
  // One trigger with the conditions (always, by default) and the actions,
  // its actions run once as a fired trigger runs them.
  CTrigger* RunOnce(std::vector<quel::tools::KrtRecord> actions,
                    std::vector<quel::tools::KrtRecord> conditions = {Rec(COND_ALWAYS)}) {
    CTrigger* t = LoadScript(OneTrigger(std::move(conditions), std::move(actions)));
    left_ = t->RunActions(0);
    return t;
  }
  static int Pending(CTrigger* t, int action, int trigger = 0) {
    return t->GetTrigger(trigger)->m_arActions[action].m_bPending;
  }
  // The title and a polling screen over it, with the script loaded.
  PollingScreen* StartStage(const quel::tools::KrtFile& script) {
    LoadScript(script);
    app_.m_pPlayWnd->PushProc(title_ = new TitleStandIn);
    auto* stage = new PollingScreen;
    app_.m_pPlayWnd->PushProc(stage);
    return stage;
  }
  // Frames of the main loop.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_.m_pPlayWnd->UpdateFrame();
  }
  // A w x h animation of `frames` frames filled with the colour.
  void PutAnimation(const std::string& rel, int w, int h, int frames, quel::tools::Rgb colour, int ms = 40) const {
    quel::tools::FlcAnimation a;
    a.width = w;
    a.height = h;
    a.speed = uint32_t(ms);
    quel::tools::FlcPalette pal{};
    pal[1] = colour;
    a.palettes = {pal};
    // Index 0, the key, in the bottom-left pixel.
    for (int k = 0; k < frames; ++k) {
      quel::tools::FlcPicture f(w, h, 1);
      f.at(0, h - 1) = 0;
      a.frames.push_back(f);
    }
    Put(rel, quel::tools::EncodeFlc(a));
  }
  static int SoundsStarted(const std::string& name) {
    int n = 0;
    for (const auto& e : plat::test::SoundEvents())
      if (e.source == plat::test::SoundEvent::Sound && e.kind == plat::test::SoundEvent::Play &&
          e.path.find(name) != std::string::npos)
        ++n;
    return n;
  }
  static bool TextShown(const std::string& text) {
    for (const auto& d : plat::test::TextDraws())
      if (d.big5.find(text) != std::string::npos) return true;
    return false;
  }
  CGameProc* Current() const { return app_.m_pPlayWnd->m_pCurProc; }

  CBasicApp app_;
  quel::tools::SampleMapFiles map_;
  CBattleUnit* leader_ = nullptr;
  TitleStandIn* title_ = nullptr;
  BOOL left_ = FALSE;

 private:
  int savedTutorial_ = -1;
};
