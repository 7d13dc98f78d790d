/*
 * Turns plain structs into the bytes of a save file. PutUnitRecord appends one unit to a buffer
 * the caller owns; the body's two unit lists and the recruits at the file's end go through it, so
 * a change to the record reaches them all. Fields carry no names, so the order and width of the
 * writes are the format itself. SaveFileBytes takes the body as finished bytes, which means
 * BodyBytes has to run first.
 */
#include "tools/lib/save_writer.h"

namespace quel::tools {

void PutUnitRecord(ArchiveBytes& b, const UnitFields& u) {
  // The text goes in with its %s unfilled; no argument is supplied for it.
  b.Str("\\Role\\%s");
  for (int v : {u.charId, u.participate, u.kills, u.side, u.command, u.status, u.statusTurns, u.range}) b.I32(v);
  for (int v : u.reserved3) b.I32(v);
  for (int v : {u.spare, u.acted, u.fixedFrame}) b.I32(v);
  b.Str(u.name);
  // Unlike the name, this goes out byte by byte with no count written here, so a length other than
  // the default 20 shifts everything after it.
  for (char c : u.careerName) b.U8(uint8_t(c));
  for (const auto* list : {&u.magic, &u.inUse}) {
    b.I32(int(list->size()));
    for (const auto& m : *list)
      for (int v : {m.index, m.level, m.points, m.bonus}) b.I32(v);
  }
  b.I32(u.hasJob ? 1 : 0);
  if (u.hasJob)
    for (int v : {u.job.index, u.job.level, u.job.points, u.job.bonus}) b.I32(v);
  b.I32(int(u.skills.size()));
  for (const auto& s : u.skills) {
    b.I32(s.index);
    b.I32(s.level);
  }
  b.I32(u.skillInUse);
  // The level exists in the record only while a skill is in use; -1 above means the career follows
  // at once.
  if (u.skillInUse != -1) b.I32(u.skillInUseLevel);
  b.I32(u.career);
  b.I32(u.learnedCount);
  // All 64 entries are written, whatever learnedCount says.
  for (uint16_t v : u.learned) b.U16(v);
  for (int v : {u.spawn, u.exp, u.index, u.hp, u.maxHp, u.mp, u.maxMp, u.hpGrowth, u.reserved2, u.attack, u.defence,
                u.evasion, u.move})
    b.I32(v);
  for (int v : u.reserved4) b.I32(v);
  for (int v : u.bonus) b.I32(v);
  // The two forms differ in size: four counters take 16 bytes, the filler 4.
  if (u.countersPresent)
    for (int v : u.counters) b.I32(v);
  else
    b.I32(u.foreignFiller);
  for (int v : {u.goldValue, u.expValue, u.dbValue7, u.level}) b.I32(v);
  b.U16(u.facing);
  for (int v : {u.reserved1, u.tileX, u.tileY, u.onMap, u.pathLength, u.pathIndex, u.walking, u.forward, u.patrol})
    b.I32(v);
  if (u.patrol != 0)
    for (int v : {u.patrolA[0], u.patrolA[1], u.patrolB[0], u.patrolB[1]}) b.I32(v);
  b.I32(u.goTo);
  if (u.goTo) {
    b.I32(u.goToTile[0]);
    b.I32(u.goToTile[1]);
  }
}

std::vector<uint8_t> UnitRecordBytes(const UnitFields& u) {
  ArchiveBytes b;
  PutUnitRecord(b, u);
  return b.Take();
}

std::vector<uint8_t> BodyBytes(const BodyFields& f) {
  ArchiveBytes b;
  for (int v : {f.gold, f.scriptFlag, f.stage}) b.I32(v);
  for (int v : f.steps) b.I32(v);
  for (int v : {f.storyStage, f.turn, f.reserved, f.day, f.missionsDone, f.missionUnitId}) b.I32(v);
  // With a unit id of -1 the seven mission fields are left out altogether, not written as zeros.
  // The third text comes before the second.
  if (f.missionUnitId != -1) {
    b.I32(f.deadline);
    b.I32(f.rate);
    b.Str(f.description);
    b.Str(f.third);
    b.Str(f.second);
    b.I32(f.rewardExp);
    b.I32(f.rewardGold);
  }
  b.I32(int(f.careerNames.size()));
  for (const auto& n : f.careerNames) b.Str(n);
  for (const auto* list : {&f.units, &f.departed}) {
    b.I32(int(list->size()));
    for (const auto& u : *list) PutUnitRecord(b, u);
  }
  for (const auto& l : f.lists) {
    b.I32(int(l.size()));
    for (int v : l) b.I32(v);
  }
  for (const auto* items : {&f.items, &f.enemyItems}) {
    b.I32(int(items->size()));
    for (auto [index, count] : *items) {
      b.I32(index);
      b.I32(count);
    }
  }
  for (int v : f.tavern) b.I32(v);
  b.U16(f.movies);
  return b.Take();
}

std::vector<uint8_t> SavePictureBytes(int width, int height, const std::function<uint16_t(int, int)>& pixel) {
  // Rounds the row up to a multiple of 4: width 3 gives 6 bytes, stride 8 and two bytes of
  // padding; width 160 gives 320 and none.
  const uint32_t stride = (uint32_t(width) * 2 + 3) & ~3u;
  ArchiveBytes b;
  b.U16(0x4D42);
  b.U32(54 + stride * uint32_t(height));
  b.U16(0);
  b.U16(0);
  b.U32(54);
  b.U32(40);
  b.I32(width);
  b.I32(height);
  b.U16(1);
  b.U16(16);
  // The remaining 24 bytes of the info header: no compression, with image size, resolution and
  // colour counts left at zero.
  for (int i = 0; i < 6; ++i) b.U32(0);
  // A positive height means bottom-up rows in a BMP, so pixel(x, 0) supplies the lowest row of the
  // image.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) b.U16(pixel(x, y));
    for (uint32_t pad = uint32_t(width) * 2; pad < stride; ++pad) b.U8(0);
  }
  return b.Take();
}

std::vector<uint8_t> SaveFileBytes(const SaveEnvelope& e) {
  ArchiveBytes b;
  b.Str(e.tag);
  b.Str(e.stamp);
  b.Str(e.place);
  b.U16(e.kind);
  std::vector<uint8_t> out = b.Take();
  // The default picture has a name of its own so that the reference below can bind to either
  // vector without copying.
  const std::vector<uint8_t> black =
      e.picture.empty() ? SavePictureBytes(160, 120, [](int, int) { return 0; }) : std::vector<uint8_t>();
  const std::vector<uint8_t>& picture = e.picture.empty() ? black : e.picture;
  out.insert(out.end(), picture.begin(), picture.end());
  out.insert(out.end(), e.body.begin(), e.body.end());
  ArchiveBytes tail;
  tail.I32(e.poolExhausted);
  // Any count but -1 is written as given, even when it disagrees with the records that follow.
  tail.I32(e.recruitCount == -1 ? int32_t(e.recruits.size()) : e.recruitCount);
  for (const UnitFields& u : e.recruits) PutUnitRecord(tail, u);
  tail.I32(e.unitSize);
  const std::vector<uint8_t> t = tail.Take();
  out.insert(out.end(), t.begin(), t.end());
  return out;
}

}  // namespace quel::tools
