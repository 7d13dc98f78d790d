/*
 * Fills a stage-result panel with three invented units and lets it count. The units and the panel
 * live in globals that FreePreview releases together, both before a new beginning and at teardown.
 */
#include "effects/benches/PreViewProc.h"

#include "battle/GateAppraiseGroup.h"
#include "effects/benches/EffectBenchTexts.h"
#include "world/BattleUnit.h"

CBattleUnit* g_pPreviewUnits = nullptr;
CGateAppraiseGroup* g_pPreviewPanel = nullptr;

namespace {

struct PreviewUnit {
  int exp;
  int kills;
};
constexpr PreviewUnit kPreviewUnits[CPreViewProc::kUnits] = {{10, 5}, {50, 3}, {90, 5}};

// The panel goes first because it was given pointers into the unit array; nulling both globals
// lets a second call do nothing.
void FreePreview() {
  delete g_pPreviewPanel;
  g_pPreviewPanel = nullptr;
  delete[] g_pPreviewUnits;
  g_pPreviewUnits = nullptr;
}

}  // namespace

CPreViewProc::~CPreViewProc() {
  if (!m_bTornDown) OnTeardown();
}

void CPreViewProc::OnBeginProc() {
  FreePreview();
  g_pPreviewUnits = new CBattleUnit[kUnits];
  for (int i = 0; i < kUnits; ++i) {
    CBattleUnit& u = g_pPreviewUnits[i];
    u.m_strName = g_szPreviewUnitNames[i];
    u.m_nExp = kPreviewUnits[i].exp;
    u.m_nKills = kPreviewUnits[i].kills;
  }
  g_pPreviewPanel = new CGateAppraiseGroup;
  POINT origin{0, 0};
  g_pPreviewPanel->Create(&origin, 25, 50000);
  for (int i = 0; i < kUnits; ++i) g_pPreviewPanel->AddUnit(&g_pPreviewUnits[i]);
  // The bonus is awarded once all three units are in the panel.
  g_pPreviewPanel->AwardKillBonus();
}

BOOL CPreViewProc::OnUpdate() {
  if (g_pPreviewPanel) g_pPreviewPanel->Draw();
  return TRUE;
}

void CPreViewProc::OnLButtonUp() {
  if (g_pPreviewPanel) g_pPreviewPanel->FinishAll();
}

void CPreViewProc::OnTeardown() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  FreePreview();
}
