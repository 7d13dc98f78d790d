// The battle screen: its begin and end, the per-frame update, the command
// state machine with the ring and the tips, the target preview and the step
// back.
#include "frame/Btn3State.h"
#include "helpers/battle_fixture.h"
#include "script/Trigger.h"
#include "world/RealCards.h"

namespace {

// Ring buttons' centres on the screen (ring origin (107, 107)).
constexpr POINT kRingMove{231, 175};
// Relative to the ring origin this is (200 - 107, 147 - 107) = (93, 40). Clicks take screen
// coordinates, so a ring drawn elsewhere needs new numbers here.
constexpr POINT kRingWait{200, 147};
constexpr POINT kRingCancel{201, 175};

// The unit pointers stay null until a test calls Party, and they do not own the units: a test that
// has a unit deleted must drop its pointer itself.
class BattleScreenTest : public BattleTest {
 protected:
  // The leader, a second hero, a computer unit next to the leader and
  // one of the third party.
  void Party() {
    hero = AddUnit({29, kSidePlayer, {5, 22}});
    mate = AddUnit({16, kSidePlayer, {6, 22}});
    // Has to be the first computer unit added, because the hover test deletes it by index 0.
    enemy = AddUnit({27, kSideComputer, {5, 23}});
    third = AddUnit({27, kSideThird, {8, 26}});
  }
  CBattleUnit* hero = nullptr;
  CBattleUnit* mate = nullptr;
  CBattleUnit* enemy = nullptr;
  CBattleUnit* third = nullptr;
};

TEST_P(BattleScreenTest, BeginKeepsTurnsFromTwoOnAndThePopEndsMapBarAndBonusesAtOnce) {
  for (const auto& [before, after] : {std::pair{0, 1}, {1, 1}, {2, 2}, {7, 7}}) {
    // Each round ends by deleting the current map, so the next one has to load it again before a
    // unit can be placed. Only turn 0 is raised, to 1; 1, 2 and 7 stay as they are.
    if (!g_pCurMap) {
      g_pCurMap = new CBattleMap;
      char path[kPathBufferSize];
      ASSERT_TRUE(MakeFullPath(path, "stage\\sample_battle.krm"));
      ASSERT_TRUE(g_pCurMap->Create(path));
    }
    NewWorld();
    CBattleUnit* u = AddUnit({29, kSidePlayer, {5, 22}});
    const int attack = u->m_nAttack, move = u->m_nMove;
    // A bonus is kept twice, in its own field and added into the stat, so both are set here. The
    // pop must take the 5 and the 2 off again and clear the fields, which brings back the values
    // saved above.
    u->m_nBonusAttack = 5, u->m_nAttack += 5, u->m_nBonusAttackTurns = 1;
    u->m_nBonusMove = 2, u->m_nMove += 2;
    g_pGameWorld->m_nTurn = before;
    Push();
    EXPECT_EQ(g_pGameWorld->m_nTurn, after) << before;
    ASSERT_NE(g_pMissionBar, nullptr);
    // Kept only to compare addresses; the map behind it is gone after FreeDeferred.
    const C_Map* map = g_pCurMap;

    wnd.PopProc();
    EXPECT_EQ(g_pMissionBar, nullptr);
    EXPECT_EQ(g_pCurMap, nullptr);
    EXPECT_EQ(u->m_nAttack, attack);
    EXPECT_EQ(u->m_nMove, move);
    EXPECT_EQ(u->m_nBonusAttack + u->m_nBonusMove + u->m_nBonusAttackTurns, 0);
    EXPECT_GE(DeferredCount(), 3u) << "screen, map and bar are freed at the end of the frame";
    // A map made after the pop is not the one the battle deletes.
    g_pCurMap = new CBattleMap;
    // The old map was still allocated when the new one was made, so the two addresses cannot
    // coincide. The deferred delete must go by the pointer it was given and not by whatever
    // g_pCurMap holds now.
    FreeDeferred();
    EXPECT_NE(g_pCurMap, map);
    SafeDelete(g_pCurMap);
  }
}

TEST_P(BattleScreenTest, AScriptThatEndsTheGamePopsTheScreenFromItsOwnUpdate) {
  Party();
  Push();
  g_pGameWorld->m_pTriggleExecutor->m_pTrigger = new CTrigger;
  hero->m_nCharId = 5;  // the leader is gone: the poll ends the game
  g_nShowDlgSpeed = 50;
  Frames(1);
  EXPECT_EQ(wnd.m_pCurProc, nullptr);
  EXPECT_EQ(g_pMissionBar, nullptr);
  EXPECT_EQ(g_pCurMap, nullptr);
  // One more frame has to run through with no current screen and the popped one retired.
  Frames(1);
}

// SelectUnitAt gives -1 for a cell without a unit, -2 for a unit that cannot be commanded and 1
// for a selection. The selectable hero stands last in the table because the checks after the loop
// look at what that row leaves behind.
TEST_P(BattleScreenTest, SelectingAUnitByItsKind) {
  Party();
  CMissionProc* b = Push();
  CBattleUnit* acted = AddUnit({16, kSidePlayer, {4, 20}});
  acted->m_bActed = 1;
  CBattleUnit* stone = AddUnit({16, kSidePlayer, {6, 20}});
  // Two turns, so that the single click below leaves one and the unit is still petrified
  // afterwards.
  stone->m_nStatus = kStatusPetrified, stone->m_nStatusTurns = 2;
  const struct {
    POINT cell;
    int result;
    int tip;  // -1 none
  } rows[] = {{{2, 20}, -1, -1},        {enemy->m_ptTile, -2, 0},  {third->m_ptTile, -2, 1},
              {acted->m_ptTile, -2, 4}, {stone->m_ptTile, -2, -1}, {hero->m_ptTile, 1, -1}};
  for (const auto& r : rows) {
    // Cleared by hand so that the flag checked below can only come from this row's call.
    b->m_bTipShown = 0;
    b->m_tip.OnLButtonUp();
    EXPECT_EQ(b->SelectUnitAt(r.cell), r.result) << r.cell.x << "," << r.cell.y;
    EXPECT_EQ(b->m_bTipShown, r.tip >= 0 ? 1 : 0);
    if (r.tip >= 0) {
      EXPECT_EQ(b->m_tip.TipKind(), r.tip);
    }
  }
  EXPECT_EQ(stone->m_nStatusTurns, 1) << "a petrified turn was spent";
  EXPECT_EQ(stone->m_bActed, 1);
  EXPECT_EQ(stone->m_nStatus, kStatusPetrified);
  EXPECT_EQ(b->m_pSelUnit, hero);
  EXPECT_TRUE(b->m_bRingShown && b->m_bCommand);
  EXPECT_EQ(b->m_ring.m_pUnit, hero);
}

TEST_P(BattleScreenTest, MoveWalkTakenBackAndWaitThroughTheRing) {
  Party();
  CMissionProc* b = Push();
  ClickAt(CellPoint(hero->m_ptTile));
  ASSERT_EQ(b->m_pSelUnit, hero);
  ASSERT_TRUE(b->m_bRingShown);

  ClickAt(kRingMove);
  EXPECT_EQ(hero->m_nCommand, kCommandMove);
  EXPECT_FALSE(b->m_bRingShown);
  EXPECT_EQ(g_nRangeMode, 1) << "the move range is marked";

  const POINT start = hero->m_ptTile, goal{4, 20};
  ClickAt(CellPoint(goal));
  // The cap of 400 frames turns a walk that never arrives into a failed assertion instead of a
  // hang.
  for (int i = 0; i < 400 && !hero->m_bArrived; ++i) Frames(1);
  // Gives the screen an update after the arrival before the ring is looked at.
  Frames(1);
  ASSERT_TRUE(hero->m_bArrived);
  EXPECT_EQ(hero->m_ptTile.x, goal.x);
  EXPECT_EQ(hero->m_ptTile.y, goal.y);
  EXPECT_TRUE(b->m_bRingShown) << "the ring is back after the walk";
  EXPECT_FALSE(b->m_ring.ButtonEnabled(kSlotMove));

  ClickAt(CellPoint(goal), true);  // the walk is taken back
  // Waits on m_bWalking this time, since a walk taken back ends with m_bArrived cleared.
  for (int i = 0; i < 400 && hero->m_bWalking; ++i) Frames(1);
  Frames(1);
  EXPECT_EQ(hero->m_ptTile.x, start.x);
  EXPECT_EQ(hero->m_ptTile.y, start.y);
  EXPECT_EQ(hero->m_nCommand, kCommandNone);
  EXPECT_FALSE(hero->m_bArrived);
  EXPECT_TRUE(b->m_ring.ButtonEnabled(kSlotMove));
  EXPECT_TRUE(b->m_bRingShown) << "the walk back ends with the ring";

  ClickAt(kRingWait);
  EXPECT_EQ(hero->m_bActed, 1);
  EXPECT_EQ(b->m_pSelUnit, nullptr);
  EXPECT_FALSE(b->m_bRingShown || b->m_bCommand);

  ClickAt(CellPoint(hero->m_ptTile));
  EXPECT_EQ(b->m_tip.TipKind(), 4) << "an acted unit gives the acted tip";
  EXPECT_TRUE(b->m_bTipShown);
  ClickAt(CellPoint(hero->m_ptTile), true);
  EXPECT_FALSE(b->m_bTipShown) << "the right click closes the tip";
}

// Three things must hold a click back in turn: the closed ring, the computer phase and the open
// roster. Cancel closes the ring but leaves the hero in m_pSelUnit, which is how the later check
// can tell that the mate was not selected.
TEST_P(BattleScreenTest, CancelClosesTheRingAndClicksWaitWhileTheComputerPlays) {
  Party();
  CMissionProc* b = Push();
  ClickAt(CellPoint(hero->m_ptTile));
  ClickAt(kRingCancel);
  EXPECT_FALSE(b->m_bRingShown || b->m_bCommand);

  b->m_bComputerPhase = 1;
  ClickAt(CellPoint(mate->m_ptTile));
  EXPECT_EQ(b->m_pSelUnit, hero) << "no new selection in the computer phase";
  EXPECT_FALSE(b->m_bRingShown);
  // Cleared so that from here on only the roster can be what stops the clicks.
  b->m_bComputerPhase = 0;

  g_pMissionBar->m_bPanelOpen = 1;
  g_pMissionBar->m_UnitView.OnBeginProc();
  ClickAt(CellPoint(mate->m_ptTile));  // the roster takes the click
  EXPECT_EQ(g_pMissionBar->m_UnitView.m_bClosed, 0);
  EXPECT_FALSE(b->m_bRingShown);
  const RECT back = g_pMissionBar->m_UnitView.Back()->m_rcRect;
  // Five pixels in from the corner lands inside the button and not on its edge.
  ClickAt(POINT{int(back.left) + 5, int(back.top) + 5});  // closes the roster only
  EXPECT_EQ(g_pMissionBar->m_UnitView.m_bClosed, 1);
  EXPECT_FALSE(b->m_bRingShown);
}

// Each row sets up a command state by hand, makes one right click and checks where it leads.
// Backing out of an attack returns to kCommandMove when the unit has already walked and to
// kCommandNone when it has not, with the ring shown again in both cases. A waiting unit is left as
// it is, and only the plain main ring gives up the selection.
TEST_P(BattleScreenTest, StepBackInEveryCommandState) {
  Party();
  CMissionProc* b = Push();
  const struct {
    int command, mode, arrived, ringShown;
    int command2, ringShown2, selected2, moveEnabled2;
  } rows[] = {
      {kCommandNone, kRingMain, 0, 1, kCommandNone, 0, 0, 1},
      {kCommandNone, kRingMagic, 1, 1, kCommandMove, 1, 1, 0},
      {kCommandMove, kRingMain, 0, 0, kCommandNone, 1, 1, 1},
      {kCommandAttack, kRingMain, 0, 0, kCommandNone, 1, 1, 1},
      {kCommandAttack, kRingMain, 1, 0, kCommandMove, 1, 1, 0},
      {kCommandMagic, kRingMagic, 1, 0, kCommandNone, 1, 1, 0},
      {kCommandWait, kRingMain, 0, 0, kCommandWait, 0, 1, 1},
      {kCommandSpecial, kRingMain, 1, 0, kCommandMove, 1, 1, 0},
      {kCommandSpecial, kRingMain, 0, 0, kCommandNone, 1, 1, 1},
  };
  for (const auto& r : rows) {
    b->m_pSelUnit = hero;
    b->m_bCommand = 1;
    b->m_ring.OpenForUnit(&hero);
    b->m_ring.BuildCommandRing();
    b->m_ring.m_nMode = r.mode;
    // The move button is the inverse of the arrival: a unit that has walked may not walk again
    // until that walk is taken back.
    b->m_ring.EnableMove(!r.arrived);
    hero->m_bArrived = r.arrived;
    hero->m_nCommand = r.command;
    b->m_bRingShown = r.ringShown;
    b->m_bTipShown = 0;
    // Called directly, without scripted input or a frame, so nothing but the handler changes the
    // state.
    b->OnRButtonUp();
    const char* what = "row";
    SCOPED_TRACE(testing::Message() << what << " command " << r.command << " mode " << r.mode << " arrived "
                                    << r.arrived);
    EXPECT_EQ(hero->m_nCommand, r.command2);
    EXPECT_EQ(b->m_bRingShown, r.ringShown2);
    EXPECT_EQ(b->m_pSelUnit != nullptr, r.selected2 != 0);
    EXPECT_EQ(b->m_ring.ButtonEnabled(kSlotMove), r.moveEnabled2 != 0);
    // The ring's mode changes in one case only, from the magic ring back to the main one with no
    // command given. A magic command that is backed out of keeps the magic ring open.
    EXPECT_EQ(b->m_ring.m_nMode, r.mode == kRingMagic && r.command == kCommandNone ? kRingMain : r.mode);
  }
}

TEST_P(BattleScreenTest, TargetsThatAreRefusedShowTheirTips) {
  Party();
  CMissionProc* b = Push();
  b->m_pSelUnit = hero;
  b->m_bCommand = 1;
  hero->m_nCommand = kCommandAttack;
  // The hero stands at (5, 22), so the first cell of the table, (2, 4), lies far beyond a range of
  // 3. The range has to be marked before targets are tried.
  hero->m_nAttackRange = 3;
  hero->MarkAttackRange();
  CBattleUnit* hidden = AddUnit({27, kSideComputer, {4, 23}});
  hidden->m_nStatus = kStatusHidden;
  // The rows are a cell out of range, an empty cell, a unit of the own side and a hidden enemy.
  // The last is refused without a tip, so the player does not learn that something stands there.
  const struct {
    POINT cell;
    int tip;  // -1 none
  } rows[] = {{{2, 4}, 3}, {{4, 21}, 6}, {mate->m_ptTile, 5}, {hidden->m_ptTile, -1}};
  for (const auto& r : rows) {
    b->m_bTipShown = 0;
    b->ActOnTarget(r.cell);
    EXPECT_EQ(b->m_bTipShown, r.tip >= 0 ? 1 : 0) << r.cell.x << "," << r.cell.y;
    if (r.tip >= 0) {
      EXPECT_EQ(b->m_tip.TipKind(), r.tip);
    }
    EXPECT_EQ(b->m_pSelUnit, hero) << "a refused target keeps the command";
  }

  // A confirmed attack on the computer unit: the actor has acted.
  plat::test::In().At(Now() + 2).LDown().At(Now() + 3).LUp();
  // The confirming click was queued beforehand, for 2 and 3 presents ahead, because this call runs
  // its own frames until the target is confirmed or refused.
  b->ActOnTarget(enemy->m_ptTile);
  EXPECT_EQ(hero->m_bActed, 1);
  EXPECT_EQ(b->m_pSelUnit, nullptr);
  EXPECT_EQ(b->m_bCommand, 0);
  EXPECT_EQ(hero->m_nCommand, kCommandNone);
  EXPECT_EQ(g_nRangeMode, 0);
}

// Only area 1 is tried from all four sides, and there the shape follows the facing: 1, 3, 7 and 9
// give shapes 4, 5, 2 and 3. No card marks shape 1, as do areas 0 and 2.
TEST_P(BattleScreenTest, ThePreviewMarksTheCardsAreaAndEndsOnAClickOrTheWindowsClose) {
  Party();
  CMissionProc* b = Push();
  CRealMagic card;
  card.m_sSize = 3;
  const struct {
    int area;  // -1 no card
    int facing;
    int shape;
  } rows[] = {{-1, 1, 1}, {0, 1, 1}, {2, 3, 1}, {1, 1, 4}, {1, 3, 5},
              {1, 7, 2},  {1, 9, 3}, {3, 1, 7}, {4, 1, 6}, {5, 1, 8}};
  for (const auto& r : rows) {
    card.m_nArea = r.area;
    // Facing the target from the side that gives the facing.
    const POINT at = r.facing == 1   ? POINT{6, 21}
                     : r.facing == 3 ? POINT{4, 21}
                     : r.facing == 7 ? POINT{6, 25}
                                     : POINT{4, 25};
    // The tile is set directly, without a walk; the enemy stays at (5, 23), so the hero's place
    // alone decides the facing.
    hero->m_ptTile = at;
    plat::test::In().At(Now() + 2).Quit();
    EXPECT_FALSE(b->ConfirmTarget(enemy, hero, r.area < 0 ? nullptr : &card, 2)) << "closed window refuses";
    // Takes the close request this row queued, so the next preview does not start with one
    // pending.
    plat::TakeCloseRequest();
    EXPECT_EQ(hero->m_sFacing, r.facing);
    EXPECT_EQ(g_nRangeShape, r.shape) << "area " << r.area << " facing " << r.facing;
    EXPECT_EQ(g_nRangeMode, 0) << "unmarked after";
  }
  hero->m_ptTile = POINT{5, 22};
  plat::test::In().At(Now() + 2).LDown().At(Now() + 3).LUp();
  EXPECT_TRUE(b->ConfirmTarget(enemy, hero, nullptr, 0));
  plat::test::In().At(Now() + 2).RDown().At(Now() + 3).RUp();
  EXPECT_FALSE(b->ConfirmTarget(enemy, hero, nullptr, 0));
}

TEST_P(BattleScreenTest, HoverPanelsSkipHiddenEnemiesAndForgetADeletedOne) {
  Party();
  CMissionProc* b = Push();
  // The move arrives with the next present, and three frames leave the screen time to update the
  // panel for the new cell.
  const auto hover = [&](POINT cell) {
    plat::test::In().At(Now() + 1).Move(CellPoint(cell).x, CellPoint(cell).y);
    Frames(3);
  };
  hover(hero->m_ptTile);
  EXPECT_TRUE(b->m_tip.PanelShown());
  EXPECT_EQ(b->m_tip.PanelSlot(), 0);
  enemy->m_nStatus = kStatusHidden;
  hover(enemy->m_ptTile);
  EXPECT_FALSE(b->m_tip.PanelShown());
  enemy->m_nStatus = kStatusNone;
  // Leaves the cell and comes back, so the panel is opened anew for the enemy now that it can be
  // seen.
  hover(hero->m_ptTile);
  hover(enemy->m_ptTile);
  ASSERT_TRUE(b->m_tip.PanelShown());
  EXPECT_EQ(b->m_tip.PanelSlot(), 1);
  // A kill in the computer phase deletes the unit while the mouse rests.
  g_pGameWorld->DeleteComputerUnit(0);
  enemy = nullptr;
  // The mouse is not moved, so these frames update the hover over a unit that no longer exists;
  // they must not reach through a kept pointer, and the panel is still expected to show.
  Frames(3);
  EXPECT_TRUE(b->m_tip.PanelShown());
}

TEST_P(BattleScreenTest, TheTutorialPlaysByTheCounterAndOnF1) {
  Party();
  // Only counter 0 plays the tutorial. It presents its own frames inside Push, so a grown present
  // count is the sign that it ran.
  for (const auto& [counter, plays] : {std::pair{-1, false}, {0, true}, {2, false}}) {
    g_nMusterTutorial = counter;
    const uint64_t before = plat::test::PresentCount();
    // Queued before Push, which does not return until the animation is over.
    if (plays) plat::test::In().At(Now() + 3).Key(1);  // Escape ends the animation
    Push();
    EXPECT_EQ(plat::test::PresentCount() > before, plays) << counter;
    wnd.DestroyAllProcs();
    // Ending the battle takes the current map with it, so the next round needs a new one.
    if (!g_pCurMap) {
      g_pCurMap = new CBattleMap;
      char path[kPathBufferSize];
      ASSERT_TRUE(MakeFullPath(path, "stage\\sample_battle.krm"));
      ASSERT_TRUE(g_pCurMap->Create(path));
    }
  }
  // Keeps Push from playing the tutorial, so that only the key can start it.
  g_nMusterTutorial = -1;
  Push();
  Frames(1);
  const uint64_t before = plat::test::PresentCount();
  plat::test::In().At(Now() + 1).Key(59).At(Now() + 6).Key(1);
  Frames(3);
  // Three frames account for three presents by themselves; more than that must come from the
  // tutorial.
  EXPECT_GT(plat::test::PresentCount(), before + 3) << "F1 played the tutorial";
}

TEST_P(BattleScreenTest, EdgesScrollTheMapByEightPixels) {
  Party();
  Push();
  // Centred once for the whole table: the scrolling adds up from row to row, but each row measures
  // only its own step.
  g_pCurMap->CenterOn(POINT{8, 16}, 0);
  const struct {
    POINT mouse;
    int dx, dy;
  } rows[] = {{{2, 240}, 8, 0}, {{638, 240}, -8, 0}, {{320, 478}, 0, -8}, {{320, 240}, 0, 0}, {{637, 477}, -8, -8}};
  for (const auto& r : rows) {
    POINT cell{8, 16};
    plat::test::In().At(Now() + 1).Move(r.mouse.x, r.mouse.y);
    // The mouse gets two frames to arrive and take effect, so the one frame between the two
    // measurements holds exactly one step of 8 pixels.
    Frames(2);
    const POINT before = g_pCurMap->CellToScreen(&cell);
    Frames(1);
    const POINT after = g_pCurMap->CellToScreen(&cell);
    EXPECT_EQ(after.x - before.x, r.dx) << r.mouse.x << "," << r.mouse.y;
    EXPECT_EQ(after.y - before.y, r.dy) << r.mouse.x << "," << r.mouse.y;
  }
}

BATTLE_LAYOUTS_ONE(BattleScreenTest);

}  // namespace
