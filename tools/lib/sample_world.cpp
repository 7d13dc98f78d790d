/*
 * Turns constant tables into the career and card records of the sample game. Rank reduces a
 * career's level to 1..4, and together with the career's role that number scales the stats, job
 * card powers and skills, so changing a level or a role in kCareers alters both databases. Names
 * and descriptions pass through one Big5 converter per database, which remembers a failure while
 * the records go on being filled. The two Sample functions share no changing state and can run in
 * either order. Positions in the attack list carry meaning, so the order of the job and magic
 * tables matters as much as their contents.
 */
#include "tools/lib/sample_world.h"

#include <cstdio>

#include "plat/big5.h"

namespace sample {
namespace {

// The value is the row number in kRoleBase, so a new role needs its row at the same place there.
// SampleCardDatabase also takes it modulo 4 for the skill effect.
enum Role { kMelee, kRanged, kCaster, kHealer, kRogue, kMonster };

// The role picks the base stats and the level sets the rank that raises them.
struct CareerRow {
  int id;
  const char* name;  // UTF-8 here, Big5 in the file
  Role role;
  int level;  // the career's level value
};

// Three trees of player careers, the companion line 29..32 and the monsters.
constexpr CareerRow kCareers[] = {
    {0, "見習劍士", kMelee, 2},    {1, "槍兵", kMelee, 6},       {2, "龍騎士", kMelee, 35},
    {3, "聖騎士", kMelee, 55},     {4, "劍士", kMelee, 5},       {5, "劍聖", kMelee, 28},
    {6, "騎士", kMelee, 17},       {7, "重裝兵", kMelee, 12},    {8, "狂戰士", kMelee, 31},
    {9, "見習法師", kCaster, 2},   {10, "冰術士", kCaster, 15},  {11, "風術士", kCaster, 10},
    {12, "暗術士", kCaster, 40},   {13, "雷術士", kCaster, 20},  {14, "大賢者", kCaster, 70},
    {15, "狙擊手", kRanged, 27},   {16, "見習弓手", kRanged, 2}, {17, "見習祭司", kHealer, 2},
    {18, "獵人", kRanged, 40},     {19, "祭司", kHealer, 5},     {20, "弓手", kRanged, 19},
    {21, "主教", kHealer, 32},     {22, "火術士", kCaster, 8},   {23, "炎魔導師", kCaster, 38},
    {24, "元素賢者", kCaster, 65}, {25, "神射手", kRanged, 75},  {26, "冰霜導師", kCaster, 25},
    {27, "狼人", kMonster, 12},    {28, "石像鬼", kMonster, 16}, {29, "少年劍客", kMelee, 1},
    {30, "青年劍客", kMelee, 15},  {31, "劍豪", kMelee, 30},     {32, "劍神", kMelee, 45},
    {33, "史萊姆", kMonster, 3},   {34, "骷髏兵", kMonster, 8},  {35, "巨魔", kMonster, 20},
    {36, "幽靈", kMonster, 25},    {37, "蜥蜴人", kMonster, 30}, {38, "魔像", kMonster, 40},
    {39, "飛龍", kMonster, 50},    {40, "見習武者", kMelee, 2},  {41, "武者", kMelee, 5},
    {42, "武聖", kMelee, 28},      {43, "刀客", kMelee, 17},     {44, "拳士", kMelee, 6},
    {45, "武僧", kHealer, 35},     {46, "宗師", kMelee, 55},     {47, "斥候", kRogue, 2},
    {48, "盜賊", kRogue, 12},      {49, "刺客", kRogue, 19},     {50, "影武者", kRogue, 27},
    {51, "忍者", kRogue, 31},      {52, "舞者", kRogue, 40},     {53, "吟遊詩人", kHealer, 75},
};
// Checks the number of rows against the header's constant; it does not notice a repeated or
// skipped id, which CareerById would then miss.
static_assert(sizeof kCareers / sizeof kCareers[0] == kCareerCount);

// The numbers are those of rank 1; SampleUnitDatabase adds a fixed step for each rank above it.
struct RoleBase {
  int attack, defence, magic, move, evasion, hpGrowth;
  const char* skill;
};
// Indexed by Role: melee, ranged, caster, healer, rogue, monster.
constexpr RoleBase kRoleBase[] = {
    {28, 20, 10, 4, 5, 14, "堅毅"}, {24, 14, 15, 4, 8, 11, "鷹眼"},  {14, 10, 40, 3, 6, 8, "冥想"},
    {12, 12, 45, 3, 6, 9, "慈悲"},  {22, 12, 15, 5, 14, 10, "敏捷"}, {20, 16, 10, 3, 5, 12, "野性"},
};

// Soft enough that the first stage's slime (14 HP at level -8) falls to
// the hero's first blow: (2 x 28 - 10) / 3 = 15.
constexpr int kSlimeDefence = 10;

// The lower bound belongs to the higher rank: level 9 gives 1, 10 gives 2, 25 gives 3 and 50 gives
// 4. Callers index four-entry tables with rank - 1, so a fifth rank would need those extended.
int Rank(int level) { return level < 10 ? 1 : level < 25 ? 2 : level < 50 ? 3 : 4; }

// Linear search by id, so it does not depend on the row order. The reference points into the
// constant table and stays valid.
const CareerRow& CareerById(int id) {
  for (const auto& c : kCareers)
    if (c.id == id) return c;
  // An unknown id quietly becomes career 0, a melee career, instead of failing.
  return kCareers[0];
}

// Texts are written here in UTF-8; the files hold Big5.
struct Big5 {
  // Drops to false at the first failed text and is not raised again, so one check after the last
  // conversion covers the whole database.
  bool ok = true;
  // After a failure it still returns what the converter gave, so the caller carries on and one run
  // reports each unconvertible text.
  std::string operator()(const std::string& utf8) {
    bool good = true;
    std::string b = plat::Utf8ToBig5(utf8, &good);
    if (!good) {
      std::fprintf(stderr, "sample world: no Big5 for \"%s\"\n", utf8.c_str());
      ok = false;
    }
    return b;
  }
};

// Role and rank are not repeated here; they are looked up through the career id.
struct JobRow {
  int career;
  const char* name;
};
// Row order becomes the record order in the card file and the order of JobCardCareers. Careers 27,
// 28 and those from 32 on have no job card.
constexpr JobRow kJobCards[] = {
    {0, "斬擊"},      {1, "突刺"},    {2, "龍槍"},      {3, "聖光斬"},  {4, "連斬"},    {5, "無雙劍"},
    {6, "衝鋒"},      {7, "盾擊"},    {8, "狂暴"},      {9, "魔力彈"},  {10, "冰錐"},   {11, "風刃"},
    {12, "暗影束縛"}, {13, "落雷"},   {14, "星辰之力"}, {15, "狙擊"},   {16, "射擊"},   {17, "治療"},
    {18, "陷阱"},     {19, "祈禱"},   {20, "連射"},     {21, "聖域"},   {22, "火球"},   {23, "爆炎"},
    {24, "元素風暴"}, {25, "穿雲箭"}, {26, "冰封"},     {29, "疾風劍"}, {30, "迅雷劍"}, {31, "破天劍"},
};
// The magic records follow these in the same list, so this count has to equal kFirstMagicIndex,
// which is 30.
static_assert(sizeof kJobCards / sizeof kJobCards[0] == 30);

// The numbers are written to the record's area field unchanged, so they belong to the file's
// format and must not be renumbered.
enum Shape { kSingle = 0, kLine = 1, kArea = 2, kOtherSide = 3, kOwnSide = 4, kEverybody = 5 };
// Also written out as numbers; -1 stands for no status, since 0 is already poison.
enum Status { kNone = -1, kPoison = 0, kPetrify = 1, kCurse = 2, kHide = 3 };

// One spell, copied nearly field for field into an attack record. The index itself is not stored:
// it comes true through the record's position, so rows must stay in rising order without gaps.
struct MagicRow {
  int index;  // list index, which is also the spell effect's magic id
  const char* name;
  const char* element;
  Shape shape;
  int size;
  int power;  // negative heals
  int mp;
  Status status;
  int turns;  // -1 cures the status
  int career;
};
// The first row lands at position 30, right behind the 30 job cards. Inserting a row in the middle
// shifts the magic ids of those after it.
constexpr MagicRow kMagic[] = {
    {30, "地刺", "地", kSingle, 1, 60, 12, kNone, 0, 24},
    {31, "石像術", "地", kSingle, 1, 30, 20, kPetrify, 2, 38},
    {32, "石化術", "地", kSingle, 1, 0, 25, kPetrify, 3, 28},
    {33, "隕石術", "地", kArea, 3, 150, 60, kNone, 0, 14},
    {34, "冰箭", "冰", kSingle, 1, 55, 10, kNone, 0, 10},
    {35, "冰牆", "冰", kLine, 3, 70, 18, kNone, 0, 26},
    {36, "冰暴", "冰", kArea, 3, 90, 30, kNone, 0, 37},
    {37, "水龍", "冰", kArea, 5, 160, 65, kNone, 0, 26},
    {38, "火花", "火", kSingle, 1, 50, 8, kNone, 0, 9},
    {39, "火球術", "火", kSingle, 1, 80, 15, kNone, 0, 22},
    {40, "火焰路徑", "火", kLine, 4, 90, 24, kNone, 0, 23},
    {41, "烈焰風暴", "火", kOtherSide, 1, 140, 70, kNone, 0, 23},
    {42, "微風", "風", kSingle, 1, 40, 8, kNone, 0, 11},
    {43, "旋風", "風", kLine, 3, 70, 16, kNone, 0, 52},
    {44, "龍捲風", "風", kArea, 3, 100, 32, kNone, 0, 13},
    {45, "風之舞", "風", kOtherSide, 1, 130, 68, kNone, 0, 53},
    {46, "小治癒", "光", kSingle, 1, -60, 10, kNone, 0, 17},
    {47, "治癒術", "光", kSingle, 1, -120, 18, kNone, 0, 19},
    {48, "群體治癒", "光", kArea, 3, -100, 30, kNone, 0, 21},
    {49, "淨化", "光", kSingle, 1, -20, 15, kPoison, -1, 45},
    {50, "復甦之光", "光", kOwnSide, 1, -150, 50, kNone, 0, 3},
    {51, "天使之光", "光", kOwnSide, 1, -250, 80, kNone, 0, 21},
    {52, "暗影彈", "暗", kSingle, 1, 60, 12, kNone, 0, 12},
    {53, "詛咒", "暗", kSingle, 1, 20, 20, kCurse, 3, 36},
    {54, "沉默之霧", "暗", kArea, 3, 0, 18, kCurse, 2, 51},
    {55, "黑暗深淵", "暗", kOtherSide, 1, 150, 75, kNone, 0, 12},
    {56, "暗黑吞噬", "暗", kSingle, 1, 110, 35, kNone, 0, 39},
    {57, "毒霧", "暗", kArea, 3, 40, 28, kPoison, 3, 35},
    {58, "地獄火", "火", kArea, 3, 120, 45, kNone, 0, 28},
    {59, "聖光彈", "光", kSingle, 1, 70, 14, kNone, 0, 2},
    {60, "聖光柱", "光", kLine, 4, 100, 28, kNone, 0, 5},
    {61, "神聖審判", "光", kArea, 3, 130, 40, kNone, 0, 42},
    {62, "夢魘", "暗", kSingle, 1, 90, 26, kNone, 0, 50},
    {63, "死亡宣告", "暗", kSingle, 1, 140, 50, kNone, 0, 49},
    {64, "冰河時代", "冰", kOtherSide, 1, 130, 66, kNone, 0, 24},
    {65, "火山爆發", "火", kArea, 5, 170, 72, kNone, 0, 14},
    {66, "狂風", "風", kArea, 5, 120, 44, kNone, 0, 44},
    {67, "岩槍", "地", kSingle, 1, 80, 16, kNone, 0, 24},
    {68, "石化之眼", "地", kSingle, 1, 0, 30, kPetrify, 3, 28},
    {69, "冰霜新星", "冰", kArea, 3, 110, 36, kNone, 0, 10},
    {70, "火箭", "火", kSingle, 1, 65, 11, kNone, 0, 9},
    {71, "大火球", "火", kSingle, 1, 105, 20, kNone, 0, 22},
    {72, "封印", "暗", kSingle, 1, 0, 22, kCurse, 4, 12},
    {73, "炎獄", "火", kOtherSide, 1, 170, 80, kNone, 0, 23},
    {74, "疾風", "風", kSingle, 1, 55, 10, kNone, 0, 29},  // the hero joins with it in use
    {75, "風刃陣", "風", kLine, 4, 90, 20, kNone, 0, 52},
    {76, "暴風", "風", kArea, 3, 125, 38, kNone, 0, 13},
    {77, "千風之舞", "風", kOtherSide, 1, 160, 78, kNone, 0, 53},
    {78, "淨化之光", "光", kOwnSide, 1, -40, 30, kPoison, -1, 45},
    {79, "天使降臨", "光", kOwnSide, 1, -320, 90, kNone, 0, 21},
    {80, "詛咒之雨", "暗", kArea, 3, 30, 34, kCurse, 3, 36},
};
// 80 - 30 + 1 = 51 rows. This checks the count, not that the index values run on without a gap.
static_assert(sizeof kMagic / sizeof kMagic[0] == kLastMagicIndex - kFirstMagicIndex + 1);

// Gives the wording for the description line of a magic card; kEverybody is served by the default
// branch.
const char* ShapeText(Shape s) {
  switch (s) {
    case kSingle: return "單體";
    case kLine: return "直線";
    case kArea: return "範圍";
    case kOtherSide: return "敵方全體";
    case kOwnSide: return "我方全體";
    default: return "全體";
  }
}

struct ItemRow {
  const char* name;
  const char* description;
  // Here firstStage comes before lastStage. Counting both ends, five rows cover stage 1 and three
  // cover stage 18.
  int kind, value, scope, price, firstStage, lastStage;
};
// The shop of stage 1 sells more than its four rows show, the last stage
// fewer.
constexpr ItemRow kItems[] = {
    {"小型藥水", "回復生命100點", 0, 100, 0, 50, 1, 9},
    {"大型藥水", "回復生命300點", 0, 300, 0, 150, 5, 14},
    {"治療之泉", "我方全體回復生命200點", 0, 200, 4, 400, 10, 18},
    {"魔力藥水", "回復魔力50點", 1, 50, 0, 80, 1, 7},
    {"高級魔力藥水", "回復魔力150點", 1, 150, 0, 220, 8, 18},
    {"力量藥劑", "本場戰鬥攻擊力加10", 2, 10, 0, 120, 3, 12},
    {"守護藥劑", "本場戰鬥防禦力加10", 3, 10, 0, 120, 3, 12},
    {"靈巧藥劑", "本場戰鬥迴避率加10", 4, 10, 0, 120, 3, 12},
    {"疾行之靴", "本場戰鬥移動力加1", 5, 1, 0, 200, 6, 16},
    {"解毒草", "解除中毒", 6, 0, 0, 30, 1, 9},
    {"軟化藥", "解除石化", 7, 0, 0, 60, 1, 11},
    {"聖水", "解除詛咒", 8, 0, 0, 60, 2, 15},
    {"照明粉", "使敵方隱身者現形", 9, 0, 3, 90, 4, 17},
    {"幸運符", "據說能帶來好運", 10, 0, 0, 10, 1, 18},
};

}  // namespace

// The list is built from kJobCards on the first call and kept for the rest of the run, so callers
// may hold the reference. Entry i belongs to job record i.
const std::vector<int>& JobCardCareers() {
  static const std::vector<int> careers = [] {
    std::vector<int> v;
    for (const auto& j : kJobCards) v.push_back(j.career);
    return v;
  }();
  return careers;
}

// Career 7, row 6, column 2 gives "R07B2". A row other than 6 counts as front, so a wrong row
// yields a valid-looking front name.
std::string RoleAnimationName(int career, int row, int column) {
  char name[32];
  std::snprintf(name, sizeof name, "R%02d%c%d", career, row == 6 ? 'B' : 'F', column);
  return name;
}

// Columns 2 and 3 are "attack" and "cast" in the unit file's column list. An unknown career is
// treated as career 0 and gets false.
bool HasAlternateAnimation(int career, int column) {
  Role r = CareerById(career).role;
  return (column == 2 || column == 3) && (r == kCaster || r == kHealer);
}

// Replaces whatever the record held. On false the record is still completely filled, but with at
// least one text that did not convert.
bool SampleUnitDatabase(quel::tools::GoxFileRecord& f) {
  Big5 b5;
  f = {};
  f.header = {"Quelmara career editor", "4.3", "sample", "", ""};
  f.columns = {"stand", "in", "attack", "cast", "hurt", "out"};
  for (const auto& c : kCareers) {
    const RoleBase& base = kRoleBase[c.role];
    // The rank minus one, 0..3, is the number of growth steps, so a rank 1 career keeps its role's
    // base values.
    const int rank = Rank(c.level), up = rank - 1;
    quel::tools::GoxCareerRecord rec;
    rec.id = c.id;
    rec.name = b5(c.name);
    // The id list and the career list grow together in table order and share the converted name.
    f.ids.push_back({c.id, rec.name});
    // The position in this array decides which stat a number becomes, so entries must not be
    // reordered. Career 5, melee at level 28, has rank 3 and up 2: attack 28 + 18 = 46, defence 20
    // + 12 = 32, magic 10 + 24 = 34, move 4 + 1 = 5, gold 40 + 180 = 220, experience 20 + 45 = 65,
    // evasion 5 + 4 = 9, growth 14 + 6 = 20.
    const int stats[10] = {
        base.attack + 9 * up,
        c.id == kSlimeCareer ? kSlimeDefence : base.defence + 6 * up,
        base.magic + 12 * up,
        base.move + (rank >= 3 ? 1 : 0),
        c.role == kMonster ? 80 + 80 * rank : 40 + 60 * rank,  // gold
        20 + 15 * rank,                                        // experience
        // The evasion roll misses on a draw of 0..evasion: a slime is never
        // missed.
        c.id == kSlimeCareer ? -1 : base.evasion + 2 * up,
        c.role == kCaster || c.role == kHealer ? 0 : 6,  // overlay drawn for 0..5
        c.level,
        base.hpGrowth + 3 * up,
    };
    for (int v : stats) rec.stats.push_back({0, v, "", 1});
    // Row 0 is the front view and row 6 the back, which with six columns makes twelve cells per
    // career.
    for (int row : {0, 6}) {
      for (int col = 0; col < 6; ++col) {
        quel::tools::GoxCellRecord cell;
        cell.row = row;
        cell.column = col;
        cell.animation = RoleAnimationName(c.id, row, col);
        // A caster or healer gets four alternates, two columns in both views; other cells keep the
        // record's defaults.
        if (HasAlternateAnimation(c.id, col)) {
          cell.alternate = 1;
          cell.alternateAnimation = cell.animation + "_fx";
        }
        // One anchor and one box serve all careers and actions; the anchor lies inside the box.
        cell.anchorX = 96;
        cell.anchorY = 150;
        cell.left = 48;
        cell.top = 30;
        cell.right = 150;
        cell.bottom = 190;
        rec.cells.push_back(cell);
      }
    }
    f.careers.push_back(rec);
  }
  return b5.ok;
}

// Fills the lists in a fixed order: 30 job cards, then 51 spells in the same attack list, then
// skills and items in lists of their own. The false result works as in SampleUnitDatabase.
bool SampleCardDatabase(quel::tools::CrdFileRecord& f) {
  Big5 b5;
  f = {};
  for (size_t i = 0; i < std::size(kJobCards); ++i) {
    const JobRow& j = kJobCards[i];
    const CareerRow& c = CareerById(j.career);
    const int rank = Rank(c.level);
    quel::tools::CrdAttackRecord a;
    a.name = b5(j.name);
    a.text2 = b5(std::string(c.name) + "的職業技");
    a.career = j.career;
    // Melee and rogue careers fall through to a reach of 1.
    a.reach = int16_t(c.role == kRanged ? 5 : c.role == kCaster ? 3 : c.role == kHealer ? 2 : 1);
    // Runs through 1..5 by row: row 4 gets 5 and row 5 starts again at 1.
    a.upgradeKind = int32_t(1 + i % 5);
    a.area = c.role == kCaster ? kArea : c.role == kHealer ? kOwnSide : kSingle;
    a.size = int16_t(c.role == kCaster ? 3 : 1);
    a.statusKind = kNone;
    // Healers get a negative power, which heals as in the magic table: rank 3 gives -(30 + 60) =
    // -90. For the others rank 1 gives 65 and rank 4 gives 140.
    a.power = c.role == kHealer ? -(30 + 20 * rank) : 40 + 25 * rank;
    // No spell may cost 1 MP, or it would carry the same mark; the cheapest in kMagic costs 8.
    a.mpCost = 1;  // marks a job card
    a.hpCost = 5 + 5 * rank;
    f.attacks.push_back(a);
  }
  for (const auto& m : kMagic) {
    quel::tools::CrdAttackRecord a;
    a.name = b5(m.name);
    a.text2 = b5(std::string(m.element) + "屬性 " + ShapeText(m.shape));
    a.career = m.career;
    // The shapes that take in a whole side get 0, a line starts with 1, single and area spells
    // reach 4.
    a.reach = int16_t(m.shape == kSingle || m.shape == kArea ? 4 : m.shape == kLine ? 1 : 0);
    a.upgradeKind = int32_t(1 + m.index % 5);
    a.area = m.shape;
    a.size = int16_t(m.size);
    a.statusKind = m.status;
    a.statusTurns = int16_t(m.turns);
    a.power = m.power;
    a.mpCost = m.mp;
    f.attacks.push_back(a);
  }
  for (const auto& c : kCareers) {
    // Monsters get no skill card, so this list is shorter than the career list and its positions
    // are not career ids.
    if (c.role == kMonster) continue;
    static const char* const kRankWord[] = {"初級", "中級", "高級", "究極"};
    const int rank = Rank(c.level);
    quel::tools::CrdSkillRecord s;
    // Rank word plus role skill: a melee career of rank 3 becomes "高級堅毅".
    s.name = b5(std::string(kRankWord[rank - 1]) + kRoleBase[c.role].skill);
    s.text2 = b5(std::string(c.name) + "的輔助技能");
    s.career = c.id;
    s.value = rank;
    // The modulo folds rogue, which is 4, onto 0, so rogues share the effect number of melee
    // careers. The amount runs from 5 at rank 1 to 20 at rank 4.
    s.effects = {{c.role % 4, 5 * rank}};
    s.powers = {rank};
    s.pairs = {{rank - 1, 10 * rank}};
    f.skills.push_back(s);
  }
  for (const auto& it : kItems) {
    quel::tools::CrdItemRecord i;
    i.name = b5(it.name);
    i.description = b5(it.description);
    i.kind = it.kind;
    i.value = it.value;
    i.scope = it.scope;
    i.price = it.price;
    i.lastStage = it.lastStage;
    i.firstStage = it.firstStage;
    i.count = 1;
    f.items.push_back(i);
  }
  return b5.ok;
}

}  // namespace sample
