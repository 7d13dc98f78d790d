// The stage-script actions that end a battle and move the game between
// stages. All but the victory leave the stage from inside the poll: the
// polling screen and the map are retired, and with 20004 and 20038 this
// script too; the caller touches none of them afterwards.
#pragma once

class CConditionActionData;
class CGameWorld;
class CTrigger;

// The common clean-up of a finished battle: the computer's and the third
// party's units gone, the rest refreshed and off the map, turn 0.
void EndBattle(CGameWorld& w);
// 20010: a victory (parameter 0 is 0) shows its animation and the result
// panel and ends the battle, false; a defeat ends the battle, shows its
// animation and ends the game, true.
bool BattleResult(CTrigger& script, CConditionActionData& action);
// 20004: the current stage again, with the story at parameter 0 + 1.
void ContinueStage(CConditionActionData& action);
// 20009: the world map with the town music, the story at parameter 0 + 1.
void ToWorldMap(CConditionActionData& action);
// 20011: the world map; music and story as they are.
void BackToWorldMap();
// 20038: the stage parameter 0 + 1, its next story script, and a walking or
// deployment screen by the leader's on-map flag; false (the stage stays
// open) for a stage outside 1..18.
bool EnterNextStage(CConditionActionData& action);
