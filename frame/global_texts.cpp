// Compiled with the CP950 execution character set: every literal here is Big5.
#include "frame/GlobalTexts.h"

// Keeps the game's Chinese wording as constant strings and fixed tables, from prompts and labels
// to help pages and stage names. A table entry is known by its position alone, so reordering one
// pairs texts with the wrong items. The two functions at the end turn numbers counted from 1 into
// entries of the stage and place tables. The strings are built during static initialisation, so
// initialisers of globals in other source files cannot rely on them.
const CString g_strQuitPrompt = "您確定要退出遊戲嗎?";
const CString g_strNameLabel = "姓名:";
const CString g_strLevelLabel = "等級";
const CString g_strUnusedSlot = "未使用";
const CString g_strMonth = " 月 ";
const CString g_strDayOfMonth = " 日 ";
const CString g_strNone = " 無 ";
const CString g_strDays = " 天 ";
const CString g_strCompanionName = "綠";
const CString g_strPriceLabel = "價格: $";
const CString g_strOwnedCountLabel = "擁有數量: ";
const CString g_strSpecialSkillLabel = "必殺技:";
const CString g_strPassiveSkillLabel = "被動技:";
const CString g_strCareerLabel = "職業:";
const CString g_strAttributeLabel = "屬性:";
const CString g_strMagicLabel = "魔法 ";

const CString g_strSettingLabels[5] = {"訊息顯示速度", "武將移動速度", "武將顯示大小", "遊戲音效控制", "遊戲背景音樂"};

// The two halves stand around a number, as in 第3回合.
const CString g_strTurnWords[2] = {"第", "回合"};

// Entries 1 and 7 read the same, as do 2 and 8; the index tells them apart, so the repeats must
// stay.
const CString g_strCardUpgradeTexts[12] = {
    "每升級1次，使用時額外獲得防禦力",
    "每升級1次，攻擊力上升",
    "升級到3級，6級，10級射程加遠",
    "升級到3級，效果範圍加大；升級到10級，範圍為全敵方",
    "每升級1次，補血效果增加",
    "每升級一次，MP消耗減少",
    "每升級1次，使用時額外獲得防禦力上升",
    "每升級1次，攻擊力上升",
    "升級到3級，6級，10級射程加遠",
    "每升級2次，攻擊方向上直線加一格範圍",
    "升到4級敵人損血20%加給自己，到10級把80%加給自己",
    "每升級1次，HP消耗減少",
};

// Adjacent literals join into one page and only a comma ends it. A lost comma would merge two
// pages and leave the last one empty, and it would still compile.
const CString g_strHelpPages[9] = {
    "歡迎來到這片大陸！你將帶領主角踏上旅程，在世界地圖上選擇關卡前進。"
    "完成第一關之後，畫面上的鈴鐺圖示會打開功能選單，城鎮的各種設施都從那裡進入。",
    "酒館需要先花費金錢建造，之後可以一路升級到3級。酒館可以招募英雄、升級卡片、"
    "解散英雄；2級起提供獎勵小遊戲，3級起可以派遣閒置的英雄去執行限時任務。",
    "商店販賣各種物品：恢復體力與魔力的藥品、強化能力的道具，以及戰鬥中使用的卡片。"
    "選好商品後確認購買，金錢不足時無法購買。",
    "轉職所讓達到條件的英雄轉換職業。每種職業都有自己的職業樹，"
    "轉職後能力與必殺技都會改變，請看清楚條件再決定。",
    "教堂可以讓戰鬥中倒下的英雄復活，需要支付金錢。教堂的紀錄有限，"
    "太久以前倒下的英雄可能已經無法再找回。",
    "隊伍中的英雄可以使用魔法卡與輔助技能。戰鬥中每個單位每回合可以移動一次、"
    "行動一次；行動之前可以取消移動，所有單位行動完畢或選擇結束後換敵方行動。",
    "在村莊裡會遇到各種事件，和人物交談可以得到情報。對話出現時，"
    "按下滑鼠左鍵翻到下一頁。",
    "世界地圖下方是系統功能：儲存進度、讀取進度、重新開始、遊戲設定與離開遊戲。",
    "戰鬥中擊敗敵人可以獲得經驗與金錢，經驗足夠時英雄會升級。拜訪城鎮與升級設施"
    "都會花費天數，關卡必須依照順序一關一關完成。",
};

const CString g_strTreasureNames[10] = {"離子炮", "霸刀",   "升龍劍", "魔法棒", "時空輪",
                                        "火雲駒", "斷雲刀", "八陣圖", "照妖鏡", "無字天書"};

const CString g_strElementNames[6] = {"地", "水", "火", "木", "日", "金"};

const CString g_strHonourTitles[10] = {"鐵手", "英武", "揚威", "超勇", "撫遠", "震威", "雷霆", "定遠", "靖邊", "神武"};

const CString g_strRankNames[8] = {"力士", "校尉", "參軍", "副將", "將軍", "都督", "太尉", "大統領"};

// Stage numbers are not place numbers: 上京 is stage 4 here but place 3 in g_strPlaceDescriptions.
const CString g_strStageNames[30] = {
    "風鈴谷",       "風鈴谷戰鬥",       "綠野戰鬥",     "上京",       "上京戰鬥",       "桃林戰鬥",
    "蔚藍海岸",     "蔚藍海岸戰鬥",     "寒24號戰鬥",   "吐魯吐魯港", "吐魯吐魯港戰鬥", "巨獸王城",
    "巨獸王城戰鬥", "貝寧部落",         "貝寧部落戰鬥", "斯維特綠洲", "斯維特綠洲戰鬥", "死亡之海戰鬥",
    "流沙貿易都市", "流沙貿易都市戰鬥", "凱恩城",       "凱恩城戰鬥", "冰之牙戰鬥",     "天門鎮",
    "天門鎮戰鬥",   "天階戰鬥",         "風雷之眼戰鬥", "神殿戰鬥",   "密室戰鬥",       "決戰",
};

const CString g_strTownMenuTips[9] = {
    "商店：購買藥品、道具與卡片。",         "轉職所：讓符合條件的英雄轉換職業。", "教堂：支付金錢讓倒下的英雄復活。",
    "酒館：招募英雄、升級卡片與派遣任務。", "建造或升級酒館，需要金錢與天數。",   "說明：查看遊戲的玩法。",
    "英雄：查看隊伍中英雄的能力。",         "物品：查看隊伍擁有的物品。",         "系統：儲存、讀取、設定與離開遊戲。",
};

const CString g_strPlaceDescriptions[20] = {
    "【風鈴谷】山谷裡的小村莊，風吹過時到處都是鈴聲，主角的旅程從這裡開始。",
    "【綠野】一望無際的草原，旅人常在這裡遇到盜賊。",
    "【上京】王國的首都，街道熱鬧，城牆高大。",
    "【桃林】開滿桃花的樹林，美麗卻暗藏危險。",
    "【蔚藍海岸】面向大海的海岸，漁村沿著沙灘散布。",
    "【寒24號】北方的寒冷要塞，終年被冰雪覆蓋。",
    "【吐魯吐魯港】繁忙的港口，各地的商船在此停靠。",
    "【巨獸王城】巨獸們統治的城堡，外人很少能活著離開。",
    "【貝寧部落】草原上的部落，族人勇猛善戰。",
    "【斯維特綠洲】沙漠中的綠洲，是商隊休息的地方。",
    "【死亡之海】無邊的沙海，沒有嚮導的人只會迷失。",
    "【流沙貿易都市】建在流沙邊緣的商業城市，什麼都買得到。",
    "【凱恩城】堅固的城市，由凱恩家族世代守護。",
    "【冰之牙】像牙齒一樣尖銳的冰山，寒風刺骨。",
    "【天門鎮】通往天階的最後一個城鎮。",
    "【天階】一直延伸到雲端的石階。",
    "【風雷之眼】風與雷交會的地方，天空從不平靜。",
    "【神殿】古老的神殿，守護著大陸的秘密。",
    "【密室】神殿深處的密室，一切的真相都在這裡。",
    "【決戰】最後的戰場，大陸的命運就此決定。",
};

// Stage 30 reads entry 29; 0, 31 or a negative number gives an empty string, not null. The pointer
// belongs to the table, so callers must not free it.
const char* StageNameAt(int n) { return n >= 1 && n <= 30 ? g_strStageNames[n - 1].GetString() : ""; }

// Same contract for places 1 to 20; both bounds must follow the table's size.
const char* PlaceDescriptionAt(int s) { return s >= 1 && s <= 20 ? g_strPlaceDescriptions[s - 1].GetString() : ""; }
