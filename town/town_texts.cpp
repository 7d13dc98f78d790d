// Compiled with the CP950 execution character set: every literal here is Big5.
#include "town/TownTexts.h"

const char* const g_pszTavernNextUnlock[3] = {"小遊戲", "冒險任務", "不再升級"};
// The arguments are a string, the career as a string and the level as an integer.
const char* const g_pszChurchRowFormat = "%s--職業%s--LV%d";
const char* const g_pszChurchDayFormat = "%d天";

const char* const g_pszRecruitNames[kRecruitNames] = {
    "霍利", "芬利", "朗利", "科比", "霍恩", "巴尼", "沃克", "帕克", "斯塔克", "希耳", "斯諾", "麥基",
    "林奇", "卡徹", "莫里", "雷德", "沃德", "由因", "科曼", "索普", "霍金",   "福勒", "梅瑟", "蓋頓",
    "沙克", "克里", "朗頓", "木林", "卡托", "皮勒", "馬龍", "基夫", "休斯",   "科利", "佩頓", "賽薩",
};
// Arguments in order: the hero's name as a string, then days left, prize money and experience as
// integers.
const char* const g_pszMissionDescFormat =
    "英雄%s正在執行任務。現在距離任務結束還剩%d天。任務結束可以獲得獎金%d元，經驗值%d點。";

const char* const g_pszQuizFace = "新細明體";
// Ordered from the best result at index 0 to the worst at index 3.
const char* const g_pszQuizVerdicts[4] = {
    "很好，托女王鴻福，終於找到了天下一級棒的英才。來領女王的獎賞吧。",
    "不錯不錯，孺子可教。不過距離女王的需要還差一點點，帝國是需要十全十美的人才。",
    "呵呵，無能之輩，浪費本統領時間。回家再讀十年書再來吧。",
    "憤怒！警衛，誰讓這個傻瓜進場考試的！把這個傻瓜拉出去重責二十大板！",
};
