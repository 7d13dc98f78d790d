// make_fuzz_seeds DIR: writes seed inputs for each fuzz target into DIR/<target>/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SpriteFiles.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/archive_bytes.h"
#include "tools/lib/sample_scripts.h"
#include "tools/lib/krm_writer.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/script_writer.h"
#include "tools/lib/unit_gox_writer.h"

namespace {

bool Put(const std::string& dir, const std::string& target, const std::string& name, const std::vector<uint8_t>& b) {
  std::filesystem::create_directories(dir + "/" + target);
  return quel::tools::WriteFileBytes(dir + "/" + target + "/" + name, b);
}

// A game-state body holding `units` units as constructed (one a player
// unit with a magic card, a job card and a skill in use), no mission.
std::vector<uint8_t> SeedBody(int units) {
  quel::tools::ArchiveBytes b;
  for (int i = 0; i < 3 + 18 + 3; ++i) b.I32(i == 2 || i == 21 ? 1 : 0);  // stage and story stage 1
  b.I32(1);   // day
  b.I32(0);   // missions done
  b.I32(-1);  // no mission
  b.I32(0);   // career names
  b.I32(units);
  for (int u = 0; u < units; ++u) {
    b.Str("\\Role\\%s");
    for (int v : {u, 1, 0, u == 0 ? 1 : 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}) b.I32(v);
    b.Str("unit");
    for (int i = 0; i < 20; ++i) b.U8(0);
    for (int v : {u == 0 ? 1 : 0}) b.I32(v);                       // owned magic
    if (u == 0) for (int v : {31, 2, 10, 0}) b.I32(v);
    b.I32(0);                                                       // magic in use
    b.I32(u == 0 ? 1 : 0);                                          // job card
    if (u == 0) for (int v : {4, 1, 0, 0}) b.I32(v);
    b.I32(0);                                                       // owned skills
    b.I32(u == 0 ? 1 : -1);                                         // skill in use
    if (u == 0) b.I32(2);
    b.I32(4);   // career
    b.I32(64);
    for (int i = 0; i < 64; ++i) b.U16(i == 4 ? 1 : 0);
    for (int v : {0, 0, u, 10, 10, 5, 5, 3, 0, 8, 6, 4, 3, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 100, 20, 0, 1}) b.I32(v);
    b.U16(1);   // facing
    for (int v : {0, 2, 3, 1, 0, 0, 0, 0, u == 0 ? 1 : 0}) b.I32(v);  // ... patrol mode
    if (u == 0) for (int v : {1, 1, 4, 4}) b.I32(v);
    b.I32(0);   // go-to
  }
  b.I32(0);  // departed
  b.I32(units > 0 ? 1 : 0);
  if (units > 0) b.I32(0);
  b.I32(0);
  b.I32(0);
  b.I32(1);  // party items
  b.I32(0);
  b.I32(2);
  b.I32(0);  // computer items
  for (int i = 0; i < 18; ++i) b.I32(0);
  b.U16(0);
  return b.Take();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  using namespace quel::tools;
  bool ok = true;
  ok &= Put(dir, "flic", "flc", EncodeFlc(PatternAnimation(21, 9, 4, false, 40, 2)));
  ok &= Put(dir, "flic", "fli", EncodeFlc(PatternAnimation(16, 6, 3, true, 5, 1)));
  FlcPicture a = PatternFrame(7, 4, 0), b = PatternFrame(7, 4, 2);
  FlcWriter w(7, 4);
  w.AddFrame({EncodeColor(kColor256, PatternPalette(0), PatternPalette(0), true), EncodeCopy(a)});
  w.AddFrame({EncodeByteDelta(a, b), EncodeBlack(), EncodeByteRun(b), EncodeWordDelta(b, a)});
  ok &= Put(dir, "flic", "kinds", w.Bytes());
  GmpSprite g;
  g.maxX = 30;
  g.maxY = 20;
  g.delay = 50;
  g.frameList = {GmpFrame{0, 0, {GmpRun{1, 2, {0xF800, 0x07E0, 0x001F}}, GmpRun{19, 25, {0xFFFF}}}},
                 GmpFrame{0, 0, {GmpRun{0, 0, std::vector<uint16_t>(30, 0x1234)}}}};
  FinishGmpHeader(g);
  ok &= Put(dir, "gmp", "two_frames", EncodeGmp(g));
  // The sample game's two databases, whole.
  ::quel::tools::GoxFileRecord units;
  ::quel::tools::CrdFileRecord cards;
  ok &= sample::SampleUnitDatabase(units) && sample::SampleCardDatabase(cards);
  ok &= Put(dir, "unit_gox", "sample", ::quel::tools::WriteUnitGox(units));
  ok &= Put(dir, "card_db", "sample", ::quel::tools::WriteCardDb(cards));
  ::quel::tools::KrtFile script;
  ok &= sample::SampleStageScript(1, 1, script);
  const std::vector<uint8_t> krt = ::quel::tools::WriteStageScript(script);
  ok &= Put(dir, "stage_script", "sample", krt);
  // Body seeds: the selector byte, then the body (after the script for 1).
  std::vector<uint8_t> plain{0};
  const std::vector<uint8_t> body = SeedBody(2);
  plain.insert(plain.end(), body.begin(), body.end());
  ok &= Put(dir, "save_body", "two_units", plain);
  std::vector<uint8_t> staged{1};
  staged.insert(staged.end(), krt.begin(), krt.end());
  staged.insert(staged.end(), body.begin(), body.end());
  ok &= Put(dir, "save_body", "with_script", staged);
  std::vector<uint8_t> empty{2};
  const std::vector<uint8_t> none = SeedBody(0);
  empty.insert(empty.end(), none.begin(), none.end());
  ok &= Put(dir, "save_body", "empty_foreign_tag", empty);
  // Stage maps: both sample maps, and a small one in the old form.
  ok &= Put(dir, "krm", "battle", EncodeKrm(SampleBattleMap().map));
  ok &= Put(dir, "krm", "field", EncodeKrm(SampleFieldMap().map));
  KrmMap old = SampleMapBase("old", 3, 4).map;
  old.form = kKrmFormOld;
  old.background = "ground02.bmp";
  PlaceSampleObject(old, kObjTree, 1, 2);
  ok &= Put(dir, "krm", "old", EncodeKrm(old));
  return ok ? 0 : 1;
}
