// make_fuzz_seeds DIR [SAMPLE_DATA_SLG]: writes seed inputs for each fuzz
// target into DIR/<target>/; the package target's seeds start from the sample
// folder's package when it is given.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "mfc/mfc_file.h"
#include "package/ZipFile.h"
#include "plat/init.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SpriteFiles.h"
#include "tools/lib/archive_bytes.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/exam_writer.h"
#include "tools/lib/krm_writer.h"
#include "tools/lib/mission_list_writer.h"
#include "tools/lib/old_save_writer.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/sample_scripts.h"
#include "tools/lib/sample_town.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/save_writer.h"
#include "tools/lib/script_writer.h"
#include "tools/lib/unit_gox_writer.h"
#include "tools/lib/zip_writer.h"

namespace {

bool Put(const std::string& dir, const std::string& target, const std::string& name, const std::vector<uint8_t>& b) {
  std::filesystem::create_directories(dir + "/" + target);
  return quel::tools::WriteFileBytes(dir + "/" + target + "/" + name, b);
}

// The sample folder's package in a form that fits the fuzzer's input limit
// (scripts/fuzz.sh: -max_len=65536): every entry by name and in order, each
// cut to its first bytes, as many as the limit leaves (so the picture
// headers stay where it can, and the loaders' refusals of cut pictures run);
// when even the names do not fit, the first entries that do.
bool SamplePackage(const std::string& dir, const std::string& slg) {
  constexpr size_t kLimit = 65536;
  std::ifstream in(slg, std::ios::binary);
  const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plat::Config c;
  c.backend = plat::BackendKind::Headless;
  c.clock = plat::ClockMode::Manual;
  const std::string path = std::filesystem::absolute(slg).string();  // the file layer's roots are absolute
  c.programDir = std::filesystem::path(path).parent_path().string();
  if (whole.empty() || !plat::InitCore(c)) return false;
  CFile file;
  CZipFile zip;
  bool ok = file.Open(path.c_str(), CFile::modeRead) && zip.AttachedFile(&file);
  struct Stored {
    std::string name;
    size_t at, size;
    bool folder;
  };
  std::vector<Stored> stored;
  for (int i = 0; ok && i < zip.GetCount(); ++i) {
    Stored e{zip.GetName(i), zip.GetDataPosition(i), zip.GetCompressedSize(i), zip.IsFolder(i) != FALSE};
    if (e.name == "res_index.idx") continue;  // the writer adds a fresh one
    ok = e.at + e.size <= whole.size();
    stored.push_back(e);
  }
  if (file.IsOpen()) file.Close();
  plat::ShutdownCore();
  if (!ok) return false;
  auto build = [&](size_t count, size_t keep) {
    std::vector<quel::tools::ZipEntry> entries;
    for (size_t i = 0; i < count; ++i) {
      auto from = whole.begin() + long(stored[i].at);
      entries.push_back(quel::tools::MakeZipEntry(
          stored[i].name, std::vector<uint8_t>(from, from + long(std::min(stored[i].size, keep)))));
      if (stored[i].folder) entries.back().externalAttr = 0x10;
    }
    return quel::tools::BuildZip(entries);
  };
  size_t count = stored.size();
  while (count > 1 && build(count, 0).size() > kLimit) count = count * 9 / 10;
  const size_t room = kLimit - std::min(kLimit, build(count, 0).size());
  const size_t keep = std::min<size_t>(1200, room / std::max<size_t>(count, 1));
  return Put(dir, "package", "sample", build(count, keep));
}

// Small archives, whole and damaged as the package tests damage them, and
// pictures for the target's second use of its input (one picture entry).
bool PackageSeeds(const std::string& dir) {
  using namespace quel::tools;
  Picture pic(5, 3, {200, 40, 10});
  pic.At(1, 1) = {0, 0, 255};
  const std::vector<uint8_t> bmp8 = EncodeBmp8(pic), bmp24 = EncodeBmp24(pic);
  std::vector<uint8_t> many = bmp8;
  PutLE32(many, 46, 300);  // biClrUsed past 256
  const std::vector<ZipEntry> entries = {MakeZipEntry("MainUI/a.bmp", bmp8), MakeZipEntry("MainUI/b.bmp", bmp24),
                                         MakeZipEntry("c.txt", {'x', 'y', 'z'}), MakeZipFolder("loading/")};
  ZipLayout lay;
  const std::vector<uint8_t> good = BuildZip(entries, {}, &lay);
  struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>&, const ZipLayout&);
  };
  const Damage damages[] = {
      {"intact", [](auto&, auto&) {}},
      {"directory_stated_large", [](auto& b, auto& l) { PutLE32(b, l.eocdOffset + 12, l.cdSize + 8); }},
      {"directory_stated_small", [](auto& b, auto& l) { PutLE32(b, l.eocdOffset + 12, l.cdSize - 10); }},
      {"local_signature", [](auto& b, auto& l) { b[l.localOffset[1]] = 'X'; }},
      {"index_size", [](auto& b, auto& l) { PutLE32(b, l.centralOffset.back() + 20, 12); }},
      {"name_length", [](auto& b, auto& l) { PutLE16(b, l.centralOffset[2] + 28, 0xFFFF); }},
      {"end_comment", [](auto& b, auto& l) { PutLE16(b, l.eocdOffset + 20, 100); }},
      {"entry_counts", [](auto& b, auto& l) { PutLE16(b, l.eocdOffset + 8, 3); }},
  };
  bool ok = true;
  for (const Damage& d : damages) {
    std::vector<uint8_t> b = good;
    d.apply(b, lay);
    ok &= Put(dir, "package", d.name, b);
  }
  ZipOptions noIndex;
  noIndex.withIndex = false;
  ok &= Put(dir, "package", "no_index", BuildZip(entries, noIndex));
  ok &= Put(dir, "package", "many_colours", BuildZip({MakeZipEntry("p.bmp", many)}));
  ok &= Put(dir, "package", "bmp8", bmp8);
  ok &= Put(dir, "package", "bmp24", bmp24);
  return ok;
}

// A game-state body holding `units` units as constructed (one a player
// unit with a magic card, a job card and a skill in use), no mission.
std::vector<uint8_t> SeedBody(int units) {
  quel::tools::ArchiveBytes b;
  for (int i = 0; i < 3 + 18 + 3; ++i) b.I32(i == 2 || i == 21 ? 1 : 0);  // stage and story stage 1
  b.I32(1);                                                               // day
  b.I32(0);                                                               // missions done
  b.I32(-1);                                                              // no mission
  b.I32(0);                                                               // career names
  b.I32(units);
  for (int u = 0; u < units; ++u) {
    b.Str("\\Role\\%s");
    for (int v : {u, 1, 0, u == 0 ? 1 : 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}) b.I32(v);
    b.Str("unit");
    for (int i = 0; i < 20; ++i) b.U8(0);
    for (int v : {u == 0 ? 1 : 0}) b.I32(v);  // owned magic
    if (u == 0)
      for (int v : {31, 2, 10, 0}) b.I32(v);
    b.I32(0);               // magic in use
    b.I32(u == 0 ? 1 : 0);  // job card
    if (u == 0)
      for (int v : {4, 1, 0, 0}) b.I32(v);
    b.I32(0);                // owned skills
    b.I32(u == 0 ? 1 : -1);  // skill in use
    if (u == 0) b.I32(2);
    b.I32(4);  // career
    b.I32(64);
    for (int i = 0; i < 64; ++i) b.U16(i == 4 ? 1 : 0);
    for (int v : {0, 0, u, 10, 10, 5, 5, 3, 0, 8, 6, 4, 3, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 100, 20, 0, 1}) b.I32(v);
    b.U16(1);                                                         // facing
    for (int v : {0, 2, 3, 1, 0, 0, 0, 0, u == 0 ? 1 : 0}) b.I32(v);  // ... patrol mode
    if (u == 0)
      for (int v : {1, 1, 4, 4}) b.I32(v);
    b.I32(0);  // go-to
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
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR [SAMPLE_DATA_SLG]\n");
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
  // Cut to a few careers: every run parses the whole file, and the rest of
  // the sample's careers only repeat the record kinds of the first ones.
  constexpr size_t kFewCareers = 6;
  if (units.careers.size() > kFewCareers) units.careers.resize(kFewCareers);
  if (units.ids.size() > kFewCareers) units.ids.resize(kFewCareers);
  if (units.persons.size() > kFewCareers) units.persons.resize(kFewCareers);
  ok &= Put(dir, "unit_gox", "sample", ::quel::tools::WriteUnitGox(units));
  ok &= Put(dir, "card_db", "sample", ::quel::tools::WriteCardDb(cards));
  ::quel::tools::KrtFile script;
  ok &= sample::SampleStageScript(1, 1, script);
  const std::vector<uint8_t> krt = ::quel::tools::WriteStageScript(script);
  ok &= Put(dir, "stage_script", "sample", krt);
  // The actions target starts from every sample script.
  for (const auto& [stage, step] : sample::SampleStageSteps()) {
    ::quel::tools::KrtFile s;
    ok &= sample::SampleStageScript(stage, step, s);
    ok &= Put(dir, "script_actions", "stage" + std::to_string(stage) + "_" + std::to_string(step),
              ::quel::tools::WriteStageScript(s));
  }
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
  // Whole save files: a world-map save with a recruit and a small picture,
  // and a stage save with its script in front of the body.
  SaveEnvelope onMap;
  onMap.picture = SavePictureBytes(16, 12, [](int x, int y) { return uint16_t(x * 977 + y * 31); });
  onMap.body = body;
  onMap.recruits = {UnitFields{}};
  ok &= Put(dir, "save_file", "world_map", SaveFileBytes(onMap));
  SaveEnvelope inStage = onMap;
  inStage.tag = "Kyrel.Gox.Ver.4.3";
  inStage.kind = 0;
  inStage.body = krt;
  inStage.body.insert(inStage.body.end(), none.begin(), none.end());
  ok &= Put(dir, "save_file", "stage", SaveFileBytes(inStage));
  // The older bar's files: a battle-map and a field-map save of the same
  // stage state.
  ::quel::tools::OldSaveFields older{"lead  Hero   3 \xa4\xeb 9 \xa4\xe9  14 : 5", "place", 0, krt};
  older.state.insert(older.state.end(), body.begin(), body.end());
  ok &= Put(dir, "old_save", "battle", ::quel::tools::OldSaveFileBytes(older));
  older.fieldMode = 1;
  ok &= Put(dir, "old_save", "field", ::quel::tools::OldSaveFileBytes(older));
  // Stage maps: both sample maps, and a small one in the old form.
  ok &= Put(dir, "krm", "battle", EncodeKrm(SampleBattleMap().map));
  ok &= Put(dir, "krm", "field", EncodeKrm(SampleFieldMap().map));
  KrmMap old = SampleMapBase("old", 3, 4).map;
  old.form = kKrmFormOld;
  old.background = "ground02.bmp";
  PlaceSampleObject(old, kObjTree, 1, 2);
  ok &= Put(dir, "krm", "old", EncodeKrm(old));
  ok &= Put(dir, "mission_list", "sample", WriteMissionList(SampleMissions()));
  // The quiz's file after ten record draws (the last record among them).
  const std::vector<uint8_t> draws{51, 0, 7, 7, 20, 30, 33, 40, 45, 50};
  auto exam = [&](std::vector<uint8_t> text) {
    text.insert(text.begin(), draws.begin(), draws.end());
    return text;
  };
  auto records = ::quel::tools::SampleExamRecords();
  ok &= Put(dir, "exam_file", "sample_crlf", exam(::quel::tools::WriteExamFile(records)));
  ok &= Put(dir, "exam_file", "sample_cr", exam(::quel::tools::WriteExamFile(records, "\r")));
  records.resize(9);
  ok &= Put(dir, "exam_file", "short_lf", exam(::quel::tools::WriteExamFile(records, "\n")));
  // The snake's score file: none, cut short, a score, a negative one, one
  // with bytes after it.
  const std::pair<const char*, std::vector<uint8_t>> scores[] = {
      {"empty", {}},
      {"short", {0xE8, 0x03, 0}},
      {"score", {0xE8, 0x03, 0, 0}},
      {"negative", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"trailing", {0x10, 0x27, 0, 0, 'x', 'y'}},
  };
  for (const auto& [name, bytes] : scores) ok &= Put(dir, "high_score", name, bytes);
  // The settings file: whole; with comments, sections, CRLF, a string value
  // with escapes and a name in another case; values of the wrong type or out
  // of range; values missing (written back); damaged (moved aside).
  using namespace std::string_literals;
  const std::pair<const char*, std::string> settings[] = {
      {"whole",
       "[]\nUnitSize = dword:80\nMoveSpeed = dword:25\nShowDlgSpeed = dword:0x7D0\n"
       "SoundVolumn = sz:loud\nMusicVolumn = dword:4294967295\nCGPlay = dword:5\n"},
      {"sections_crlf",
       "; kept\r\n# also kept\r\nunitsize = dword:0x60\r\n[Other]\r\nMoveSpeed = dword:3\r\n"
       "Name = sz:\\x41b\\x5Cc \r\n[]\r\n  MoveSpeed   =   dword:40  \r\n"},
      {"wrong_types",
       "UnitSize = sz:80\nMoveSpeed = dword:4294967296\nShowDlgSpeed = dword:-1\n"
       "SoundVolumn = dword:0x\nMusicVolumn = dword:12abc\nCGPlay = sz:\n"},
      {"out_of_range", "UnitSize = dword:1\nMoveSpeed = dword:999999\nShowDlgSpeed = dword:0\nMusicVolumn = dword:0\n"},
      {"missing", "CGPlay = dword:7\n"},
      {"damaged_nul", "UnitSize = dword:80\n\0\n"s},
      {"damaged_line", "UnitSize = dword:80\nnot a setting\n"},
  };
  for (const auto& [name, text] : settings) ok &= Put(dir, "settings", name, {text.begin(), text.end()});
  ok &= PackageSeeds(dir);
  if (argc == 3 && !SamplePackage(dir, argv[2])) {
    std::fprintf(stderr, "make_fuzz_seeds: cannot read the sample package %s\n", argv[2]);
    ok = false;
  }
  return ok ? 0 : 1;
}
