// The stage objective box of the battle bar: its picture with the loaded
// stage script's objective text; a click closes it.
#pragma once

#include "frame/GameProc.h"
#include "vantrel/textview.h"
#include "win32/win_types.h"

class CDibBmp;

class CMissionMention : public CGameProc {
 public:
  CMissionMention() = default;
  ~CMissionMention() override;
  CMissionMention(const CMissionMention&) = delete;
  CMissionMention& operator=(const CMissionMention&) = delete;

  // Loads the picture, takes the objective text and opens the box.
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  int m_bClosed = 1;  // read by the owner

 private:
  void Free();
  CDibBmp* m_pPicture = nullptr;  // owned
  CTextView m_text;
};
