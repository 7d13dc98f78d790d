#include "world/CardFace.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "world/RealCards.h"

namespace {

// Rows of "card\litIcon.bmp".
constexpr int kJobMarkRow = 2;
constexpr int kPowerRow = 14;
constexpr int kEmptyRow = 15;
// Item kinds 0..10, also the first members of a skill's effect list.
constexpr int kKindRows[] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 14};
constexpr int kIconSize = 10;
constexpr int kSlotX[] = {3, 14, 25};
constexpr int kSlotStep = 11;
constexpr int kDigitW = 3, kDigitH = 5;

IDirectDraw7* LibraryDD() { return g_lpDD ? g_lpDD->m_lpDD : nullptr; }

// One face under construction: the card picture with the icon and digit
// columns beside it. Everything is copied opaque, and a piece that would
// fall outside the face or outside its column is left out, as the
// surface's own rectangle check would refuse it.
class FaceComposer {
 public:
  FaceComposer(const char* format, int number)
      : face_(new CDibBmp(LibraryDD())), icons_(LibraryDD()), digits_(LibraryDD()) {
    char path[64];
    std::snprintf(path, sizeof path, format, number);
    LoadPackageBitmap(face_, path, 1);
    LoadPackageBitmap(&icons_, "card\\litIcon.bmp", 1);
    LoadPackageBitmap(&digits_, "card\\number.bmp", 1);
  }

  CDibBmp* Release() { return face_; }

  void Icon(int row, int x, int y) { Copy(icons_, {0, row * kIconSize, kIconSize, (row + 1) * kIconSize}, x, y); }

  // The icon of an item kind (or a skill effect's first member); nothing for
  // a kind outside 0..10.
  void KindIcon(int kind, int x, int y) {
    if (kind >= 0 && kind <= 10) Icon(kKindRows[kind], x, y);
  }

  // The status kinds 0..3 of an attack record have icons; others show the
  // empty slot.
  void StatusIcon(int statusKind, int x, int y) {
    Icon(statusKind >= 0 && statusKind <= 3 ? 6 + 2 * statusKind : kEmptyRow, x, y);
  }

  // Leading zeros; a part that is no digit 0..9 (a value above 999, or the
  // units of a negative value) draws nothing.
  void ThreeDigits(int n, int x, int y) {
    int rest = n;
    const int hundreds = rest >= 100 ? rest / 100 : 0;
    if (rest >= 100) rest -= hundreds * 100;
    Digit(hundreds, x, y);
    TwoDigits(rest, x + 4, y);
  }
  void TwoDigits(int n, int x, int y) {
    int rest = n;
    const int tens = rest >= 10 ? rest / 10 : 0;
    if (rest >= 10) rest -= tens * 10;
    Digit(tens, x, y);
    Digit(rest, x + 4, y);
  }

 private:
  void Digit(int d, int x, int y) {
    if (d < 0 || d > 9) return;
    Copy(digits_, {0, d * kDigitH, kDigitW, (d + 1) * kDigitH}, x, y);
  }

  static bool Inside(const RECT& r, const COffScSurface& s) {
    return r.left >= 0 && r.top >= 0 && r.right <= s.m_nWidth && r.bottom <= s.m_nHeight;
  }

  void Copy(const CDibBmp& from, RECT src, int x, int y) {
    if (!face_->m_lpDDS || !from.m_lpDDS) return;
    RECT dst{x, y, x + (src.right - src.left), y + (src.bottom - src.top)};
    if (!Inside(src, from) || !Inside(dst, *face_)) return;
    face_->m_lpDDS->Blt(&dst, from.m_lpDDS, &src, DDBLT_WAIT, nullptr);
  }

  CDibBmp* face_;  // handed to the caller
  CDibBmp icons_;
  CDibBmp digits_;
};

constexpr int kSlotY = 64;
constexpr int kItemSlotY = 63;
constexpr int kCostX = 7, kCostY = 12;
constexpr int kLevelX = 52, kLevelY = 2;

}  // namespace

CDibBmp* CreateMagicCardFace(const CRealMagic* card) {
  if (!card) return nullptr;
  FaceComposer f("card\\KM%02d.bmp", card->m_nListIndex - kJobCardCount);
  f.StatusIcon(card->m_nStatusKind, kSlotX[0], kSlotY);
  f.Icon(card->m_nPower >= 1 ? kPowerRow : kEmptyRow, kSlotX[1], kSlotY);
  f.Icon(kEmptyRow, kSlotX[2], kSlotY);
  f.ThreeDigits(card->m_nMPCost, kCostX, kCostY);
  f.TwoDigits(card->m_nLevel, kLevelX, kLevelY);
  return f.Release();
}

CDibBmp* CreateJobCardFace(const CRealMagic* card) {
  if (!card) return nullptr;
  FaceComposer f("card\\KA%02d.bmp", card->m_nListIndex);
  f.Icon(kJobMarkRow, kSlotX[0], kSlotY);
  f.StatusIcon(card->m_nStatusKind, kSlotX[1], kSlotY);
  f.Icon(kEmptyRow, kSlotX[2], kSlotY);
  f.ThreeDigits(card->m_nHPCost, kCostX, kCostY);
  f.TwoDigits(card->m_nLevel, kLevelX, kLevelY);
  return f.Release();
}

CDibBmp* CreateItemCardFace(const CRealItem* card) {
  if (!card) return nullptr;
  FaceComposer f("card\\DJ%02d.bmp", card->m_nListIndex);
  f.KindIcon(card->m_nKind, kSlotX[0], kItemSlotY);
  f.Icon(kEmptyRow, kSlotX[1], kItemSlotY);
  f.Icon(kEmptyRow, kSlotX[2], kItemSlotY);
  return f.Release();
}

CDibBmp* CreateSkillCardFace(const CRealAst* card) {
  if (!card) return nullptr;
  FaceComposer f("card\\KS%02d.bmp", card->m_nListIndex);
  f.TwoDigits(card->m_nLevel, kLevelX, kLevelY);
  // Each icon takes the next slot; the slots go on past the third.
  int slot = 0;
  auto nextX = [&slot] { return int(std::min<int64_t>(kSlotX[0] + int64_t(kSlotStep) * slot++, INT32_MAX / 2)); };
  for (POSITION pos = card->m_lstEffects.GetHeadPosition(); pos;) {
    const int kind = card->m_lstEffects.GetNext(pos)->nFirst;
    if (kind >= 0 && kind <= 10) f.KindIcon(kind, nextX(), kSlotY);
  }
  for (POSITION pos = card->m_lstPowers.GetHeadPosition(); pos;) {
    card->m_lstPowers.GetNext(pos);
    f.Icon(kPowerRow, nextX(), kSlotY);
  }
  for (POSITION pos = card->m_lstPairs.GetHeadPosition(); pos;) {
    const int first = card->m_lstPairs.GetNext(pos)->nFirst;
    if (first >= 0 && first <= 3) f.Icon(kPowerRow, nextX(), kSlotY);
  }
  while (slot < 3) f.Icon(kEmptyRow, nextX(), kSlotY);
  return f.Release();
}
