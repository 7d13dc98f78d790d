// The text tables hold Big5 bytes: a few sequences pinned byte for byte
// (trail bytes 0x5C among them), the quoted texts against the converter, and
// the checked accessors for indexes from saves and scripts.
#include "frame/GlobalTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/FrameTexts.h"
#include "plat/big5.h"

namespace {

// Copies the text into a std::string, so that EXPECT_EQ compares bytes and not pointers.
std::string S(const CString& s) { return s.GetString(); }
// A plain byte search that knows nothing of pairs: a short pattern could also match from the
// second byte of a character.
bool Contains(const CString& s, const std::string& bytes) { return S(s).find(bytes) != std::string::npos; }

// The escapes spell the expected bytes without the converter, so an error shared by the tables and
// Utf8ToBig5 would still show here.
TEST(GlobalTexts, PinnedBig5Bytes) {
  EXPECT_EQ(S(g_strQuitPrompt), "\xB1\x7A\xBD\x54\xA9\x77\xAD\x6E\xB0\x68\xA5\x58\xB9\x43\xC0\xB8\xB6\xDC\x3F");
  // 0x32 0x34 are the ASCII digits 24, single bytes between two-byte characters.
  EXPECT_EQ(S(g_strStageNames[8]), "\xB4\x48\x32\x34\xB8\xB9\xBE\xD4\xB0\xAB");
  EXPECT_TRUE(Contains(g_strHelpPages[7], "\xA8\x74\xB2\xCE\xA5\x5C\xAF\xE0\xA1\x47"));  // 0x5C trail
  EXPECT_TRUE(Contains(g_strPlaceDescriptions[5], "\xC2\xD0\xBB\x5C\xA1\x43"));          // 0x5C trail
  EXPECT_EQ(std::string(g_szNameDlgTitle), "\xA7\xF3\xA7\xEF\xA9\x6D\xA6\x57");
}

// Blanks count as well: the month and day rows must match with the space on either side.
TEST(GlobalTexts, QuotedTextsAreExactlyTheirBig5) {
  struct Row {
    const CString* text;
    const char* utf8;
  } const rows[] = {
      {&g_strNameLabel, "姓名:"},
      {&g_strLevelLabel, "等級"},
      {&g_strUnusedSlot, "未使用"},
      {&g_strMonth, " 月 "},
      {&g_strDayOfMonth, " 日 "},
      {&g_strNone, " 無 "},
      {&g_strDays, " 天 "},
      {&g_strCompanionName, "綠"},
      {&g_strPriceLabel, "價格: $"},
      {&g_strOwnedCountLabel, "擁有數量: "},
      {&g_strMagicLabel, "魔法 "},
      {&g_strSettingLabels[4], "遊戲背景音樂"},
      {&g_strTurnWords[1], "回合"},
      {&g_strCardUpgradeTexts[10], "升到4級敵人損血20%加給自己，到10級把80%加給自己"},
      {&g_strTreasureNames[9], "無字天書"},
      {&g_strRankNames[7], "大統領"},
      {&g_strStageNames[0], "風鈴谷"},
      {&g_strStageNames[19], "流沙貿易都市戰鬥"},
      {&g_strStageNames[29], "決戰"},
  };
  for (const Row& r : rows) {
    // Starts false, so a conversion that never sets the flag fails the row.
    bool ok = false;
    EXPECT_EQ(S(*r.text), plat::Utf8ToBig5(r.utf8, &ok)) << r.utf8;
    EXPECT_TRUE(ok) << r.utf8;
  }
}

TEST(GlobalTexts, EveryLongTextConvertsAndNamesItsPlace) {
  // In the order of g_strPlaceDescriptions: places[i] must name the text at index i.
  const char* places[20] = {"風鈴谷",   "綠野",     "上京",       "桃林",     "蔚藍海岸",     "寒24號", "吐魯吐魯港",
                            "巨獸王城", "貝寧部落", "斯維特綠洲", "死亡之海", "流沙貿易都市", "凱恩城", "冰之牙",
                            "天門鎮",   "天階",     "風雷之眼",   "神殿",     "密室",         "決戰"};
  for (int i = 0; i < 20; ++i) {
    const std::string head = plat::Utf8ToBig5(std::string("【") + places[i] + "】");
    // rfind from position 0 can match at the start only: it gives 0 when the text begins with the
    // bracketed name, npos otherwise.
    EXPECT_EQ(S(g_strPlaceDescriptions[i]).rfind(head, 0), 0u) << places[i];
  }
  for (const CString* table : {g_strHelpPages, g_strTownMenuTips}) {
    for (int i = 0; i < 9; ++i) {
      bool ok = false;
      plat::Big5ToUtf8(S(table[i]), &ok);
      EXPECT_TRUE(ok && !table[i].IsEmpty()) << i;
    }
  }
}

// Both accessors count from 1: stage 30 is g_strStageNames[29] and place 20 is
// g_strPlaceDescriptions[19], so 0, stage 31 and place 21 give an empty string.
TEST(GlobalTexts, CheckedAccessorsGiveEmptyOutsideTheTables) {
  struct Row {
    int n;
    const char* stage;  // UTF-8; nullptr = ""
  } const rows[] = {{0, nullptr}, {-1, nullptr}, {31, nullptr}, {1, "風鈴谷"}, {30, "決戰"}};
  for (const Row& r : rows) EXPECT_EQ(std::string(StageNameAt(r.n)), r.stage ? plat::Utf8ToBig5(r.stage) : "") << r.n;
  EXPECT_STREQ(PlaceDescriptionAt(0), "");
  EXPECT_STREQ(PlaceDescriptionAt(21), "");
  EXPECT_EQ(std::string(PlaceDescriptionAt(20)), S(g_strPlaceDescriptions[19]));
}

}  // namespace
