// make_fuzz_seeds DIR: writes seed inputs for each fuzz target into DIR/<target>/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SpriteFiles.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/krm_writer.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/unit_gox_writer.h"

namespace {

bool Put(const std::string& dir, const std::string& target, const std::string& name, const std::vector<uint8_t>& b) {
  std::filesystem::create_directories(dir + "/" + target);
  return quel::tools::WriteFileBytes(dir + "/" + target + "/" + name, b);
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
