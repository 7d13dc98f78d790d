// The battle bar's objective box: the picture with the objective text of the
// stage script now loaded; any click closes it.
#pragma once

#include "town/TownScreen.h"

class CDibBmp;
class CTextView;

class CMissionMention : public CTownPanel {
 public:
  CMissionMention() = default;
  ~CMissionMention() override { Close(); }
  CMissionMention(const CMissionMention&) = delete;
  CMissionMention& operator=(const CMissionMention&) = delete;

  // Loads the picture, takes the objective text (empty without a script)
  // and opens the box.
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override { Close(); }
  void OnRButtonUp() override { Close(); }
  // Closed, the picture and the text freed.
  void Close();

  CDibBmp* m_pPicture = nullptr;
  CTextView* m_pText = nullptr;
  COLORREF m_crText = 0xFFFFFF;
};
