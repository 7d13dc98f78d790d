// Town screens in a main window of their own over a game state built in the
// test, with the town pictures' package, the two tones and a card database
// from the project's writers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Ctrl.h"
#include "frame/PlayWnd.h"
#include "mfc/mfc_app.h"
#include "plat/input_queue.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/sample_town.h"
#include "tools/lib/wav_writer.h"
#include "vantrel/textview.h"
#include "world/Options.h"
#include "world/RecruitPool.h"
#include "world/helpers/game_world_fixture.h"

using plat::InputKind;
using quel::tools::CrdItemRecord;

// Adds nothing to CWinApp; the fixture needs an application object whose main window can be
// pointed at wnd.
class TownApp : public CWinApp {};

// Town screens in their own main window, with input through the frame loop.
class TownScreenTest : public GameWorldTest {
 protected:
  // The screens go first, while the game state they were built over still exists. The main window
  // pointer is then cleared, and the base tears down the state last.
  void TearDown() override {
    wnd.DestroyAllProcs();
    app.m_pMainWnd = nullptr;
    GameWorldTest::TearDown();
  }

  // The window takes over the new screen and destroys it, so the returned pointer is borrowed and
  // must not be deleted by the test.
  template <class Screen>
  Screen* Push() {
    auto* s = new Screen;
    wnd.PushProc(s);
    return s;
  }
  void Frame(std::vector<plat::InputEvent> events = {}) {
    for (const auto& e : events) plat::PushInput(e);
    wnd.UpdateFrame();
  }
  // Move, press and release go into three separate frames, so the screen handles the hover before
  // the press and the press before the release.
  void Click(int x, int y) {
    Frame({{InputKind::Move, x, y}});
    Frame({{InputKind::LDown, x, y}});
    Frame({{InputKind::LUp, x, y}});
  }
  static POINT Centre(const CCtrl* c) {
    return {(c->m_rcRect.left + c->m_rcRect.right) / 2, (c->m_rcRect.top + c->m_rcRect.bottom) / 2};
  }
  // The centre is copied before the click, since the click may free the control, as a panel's
  // close button does.
  void Press(const CCtrl* c) {
    const POINT p = Centre(c);
    Click(p.x, p.y);
  }
  static std::string Text(const CTextView* box) { return box ? std::string(box->GetText()) : "<none>"; }

  TownApp app;
  CPlayWnd wnd;
};

class TownHubTest : public TownScreenTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    // A fatal assertion in the base set-up leaves that function alone, so the failure has to be
    // checked for here.
    if (HasFatalFailure()) return;
    std::vector<quel::tools::ZipEntry> pictures = quel::tools::TownHubPictures();
    for (auto& e : quel::tools::TavernPeoplePictures()) pictures.push_back(std::move(e));
    PutPackage(pictures);
    const quel::tools::WavFormat fmt;
    Put("slg_sound/p20.wav", quel::tools::WavBytes(fmt, quel::tools::ToneSamples(300, 250, fmt.rate, fmt.channels)));
    Put("sound/p53.wav", quel::tools::WavBytes(fmt, quel::tools::ToneSamples(600, 400, fmt.rate, fmt.channels)));
    PutItems({});
    NewWorld();
    g_nShowDlgSpeed = 1000;
    app.m_pMainWnd = &wnd;
  }
  // The recruit pool is global and outlives the test: its units are deleted and the pointers
  // removed, so that the next test starts with an empty pool.
  void TearDown() override {
    g_bRecruitPoolExhausted = FALSE;
    for (int i = 0; i < g_RecruitPool.GetSize(); ++i) delete g_RecruitPool[i];
    g_RecruitPool.RemoveAll();
    TownScreenTest::TearDown();
  }

  // Writes the whole database from the given items; it does not add to an earlier one.
  void PutItems(const std::vector<CrdItemRecord>& items) const {
    quel::tools::CrdFileRecord cards;
    cards.items = items;
    Put("data/nc.crd", quel::tools::WriteCardDb(cards));
  }
  static CrdItemRecord Item(const std::string& name, int price, int first = 1, int last = 18) {
    CrdItemRecord r;
    r.name = name;
    r.description = name + " text";
    r.price = price;
    r.firstStage = first;
    r.lastStage = last;
    return r;
  }
  // Offers named "i0", "i1", ... each for 100 gold.
  void PutOffers(int n) const {
    std::vector<CrdItemRecord> items;
    for (int i = 0; i < n; ++i) items.push_back(Item("i" + std::to_string(i), 100));
    PutItems(items);
  }

  // Setup runs before the name and level are assigned, so the values given here are the ones that
  // stay. The unit goes straight into the departed list of the current world, which must already
  // exist.
  CBattleUnit* AddFallen(const char* name, int level, int career = 0) {
    auto* u = new CBattleUnit;
    u->Setup(career, 0, 1);
    u->m_strName = name;
    u->m_nLevel = level;
    g_pGameWorld->m_lstDeparted.AddTail(u);
    return u;
  }
  CGameWorld& W() const { return *g_pGameWorld; }
};
