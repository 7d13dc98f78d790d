// The save file's head as the slot listing reads it: the three string
// prefixes at their length boundaries, the tags, and the picture headers a
// save may carry, from bytes laid out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/SaveFile.h"
#include "tools/lib/archive_bytes.h"
#include "tools/lib/save_writer.h"
#include "world/SaveBodies.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The head's own bytes: three texts in the given raw prefix form, the kind
// and a picture's two headers.
Bytes Head(const Bytes& tag, const Bytes& stamp, const Bytes& place, uint16_t kind, const Bytes& picture) {
  // The texts arrive with their prefixes already in place, so a test can hand in malformed ones.
  // The kind is stored low byte first.
  Bytes b = tag;
  b.insert(b.end(), stamp.begin(), stamp.end());
  b.insert(b.end(), place.begin(), place.end());
  b.push_back(uint8_t(kind));
  b.push_back(uint8_t(kind >> 8));
  b.insert(b.end(), picture.begin(), picture.end());
  return b;
}
Bytes Text(const std::string& s) {
  quel::tools::ArchiveBytes b;
  // The writer picks the prefix itself: one byte up to 254 characters, FF and a word from 255.
  b.Str(s);
  return b.Take();
}
// A picture's headers with each field given.
Bytes Headers(int32_t w, int32_t h, uint16_t bpp = 16, int32_t fileSizeDelta = 0, uint32_t offset = 54,
              uint32_t compression = 0) {
  // Rows are padded to a multiple of four bytes. A width of 160 at 16 bits gives 320; a width of 1
  // gives 2, padded to 4.
  const uint32_t stride = (uint32_t(w) * bpp / 8 + 3) & ~3u;
  quel::tools::ArchiveBytes b;
  b.U16(0x4D42);
  // The declared size agrees with width, height and depth unless a delta is given, so a case that
  // changes one field is not refused for its size as well.
  b.U32(uint32_t(int32_t(54 + stride * uint32_t(h)) + fileSizeDelta));
  b.U32(0);
  b.U32(offset);
  b.U32(40);
  b.I32(w);
  b.I32(h);
  b.U16(1);
  b.U16(bpp);
  b.U32(compression);
  // Five zero double words fill the second header to its declared 40 bytes, which makes 54 with
  // the 14 of the first.
  for (int i = 0; i < 5; ++i) b.U32(0);
  return b.Take();
}

SaveHeadStatus Parse(const Bytes& b, SaveHead* h) { return ParseSaveHead(b.data(), b.size(), h); }

TEST(SaveHead, StringPrefixesAtTheirLengthBoundaries) {
  const Bytes tag = Text(kSaveTagWorldMap);
  ASSERT_EQ(tag.size(), 18u);
  EXPECT_EQ(tag[0], 17) << "the tag's own prefix: the stamp starts at 18";
  // 254 is the longest length that fits the one-byte prefix, since FF itself announces a longer
  // form, and 256 is the longest place accepted.
  const std::string a254(254, 'a'), a255(255, 'b'), a256(256, 'c');
  // The 257-byte place uses the same FF-and-word prefix as 255 and 256, so its length alone gets
  // it refused. The double-word form is accepted even for three characters. The last case claims
  // 0x7FFFFFFF bytes with one present.
  const struct {
    const char* what;
    Bytes place;
    SaveHeadStatus want;
    std::string text;
  } cases[] = {
      {"empty", {0}, SaveHeadStatus::Ok, ""},
      {"254 bytes: one-byte prefix", Text(a254), SaveHeadStatus::Ok, a254},
      {"255 bytes: FF and a word", Text(a255), SaveHeadStatus::Ok, a255},
      {"256 bytes, the longest place", Text(a256), SaveHeadStatus::Ok, a256},
      {"257 bytes: too long for a place", Text(std::string(257, 'd')), SaveHeadStatus::Damaged, ""},
      {"FF FFFF and a double word", {0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 'x', 'y', 'z'}, SaveHeadStatus::Ok, "xyz"},
      {"the wide form", {0xFF, 0xFE, 0xFF, 2, 'x', 0, 'y', 0}, SaveHeadStatus::Damaged, ""},
      {"longer than the file", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}, SaveHeadStatus::Damaged, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveHead h;
    const Bytes file = Head(tag, Text(" 5 stamp"), c.place, 1, Headers(160, 120));
    ASSERT_EQ(Parse(file, &h), c.want);
    // The fields are checked only after a successful parse; nothing is asked of them for a damaged
    // head.
    if (c.want != SaveHeadStatus::Ok) continue;
    EXPECT_EQ(h.tag, kSaveTagWorldMap);
    EXPECT_EQ(h.stamp, " 5 stamp");
    EXPECT_EQ(std::string(h.place.GetString(), size_t(h.place.GetLength())), c.text);
    EXPECT_EQ(h.kind, 1);
    // Tag 18, stamp 9 (a prefix and eight characters), the place with its prefix, and the kind 2.
    // For 254 characters that is 18 + 9 + 255 + 2 = 284.
    EXPECT_EQ(h.pictureOffset, 18 + 9 + c.place.size() + 2);
  }
}

TEST(SaveHead, TagsAndPictureHeaders) {
  const Bytes whole = Headers(160, 120);
  // Limits come in pairs: 640 by 480 passes while 641 or 481 does not, and 0 by 0 means no picture
  // while 0 by 3 is damage. The tag given as a lone FF makes the next two bytes, 01 and 's', its
  // length: 0x7301, or 29441, in a head of 61 bytes.
  const struct {
    const char* what;
    Bytes tag;
    Bytes picture;
    SaveHeadStatus want;
  } cases[] = {
      {"world-map save", Text(kSaveTagWorldMap), Headers(160, 120), SaveHeadStatus::Ok},
      {"stage save", Text(kSaveTagStage), Headers(160, 120), SaveHeadStatus::Ok},
      {"no picture", Text(kSaveTagStage), Headers(0, 0), SaveHeadStatus::Ok},
      {"the whole screen", Text(kSaveTagStage), Headers(640, 480), SaveHeadStatus::Ok},
      {"another tag", Text("Kyrel.Gox.Ver.4.2"), Headers(160, 120), SaveHeadStatus::Ok},
      {"a tag longer than the file", {0xFF}, Headers(160, 120), SaveHeadStatus::Damaged},
      {"24 bits", Text(kSaveTagStage), Headers(160, 120, 24), SaveHeadStatus::Damaged},
      {"wider than the screen", Text(kSaveTagStage), Headers(641, 1), SaveHeadStatus::Damaged},
      {"taller than the screen", Text(kSaveTagStage), Headers(1, 481), SaveHeadStatus::Damaged},
      {"a row of nothing", Text(kSaveTagStage), Headers(0, 3), SaveHeadStatus::Damaged},
      {"file size off by one", Text(kSaveTagStage), Headers(160, 120, 16, 1), SaveHeadStatus::Damaged},
      {"pixels elsewhere", Text(kSaveTagStage), Headers(160, 120, 16, 0, 60), SaveHeadStatus::Damaged},
      {"compressed", Text(kSaveTagStage), Headers(160, 120, 16, 0, 54, 3), SaveHeadStatus::Damaged},
      {"headers cut short", Text(kSaveTagStage), Bytes(whole.begin(), whole.begin() + 53), SaveHeadStatus::Damaged},
  };
  for (const auto& c : cases) {
    SaveHead h;
    // These inputs end with the picture's headers, so an Ok here also shows that the head can be
    // parsed without any pixels behind it.
    EXPECT_EQ(Parse(Head(c.tag, Text("s"), Text("p"), 0, c.picture), &h), c.want) << c.what;
  }
}

TEST(SaveHead, WholeFilesFromTheEnvelopeWriter) {
  quel::tools::SaveEnvelope e;
  e.stamp = " 3\xa4\xeb 9";
  e.place = "\xa5\x5f\xa4\xe8";
  const Bytes file = quel::tools::SaveFileBytes(e);
  SaveHead h;
  ASSERT_EQ(Parse(file, &h), SaveHeadStatus::Ok);
  EXPECT_EQ(h.place, "\xa5\x5f\xa4\xe8");
  // 38454 is 54 header bytes and 120 rows of 320. The three fours are the fixed fields that remain
  // when body and recruits are empty.
  EXPECT_EQ(file.size(), h.pictureOffset + 38454 + 4 + 4 + 4) << "empty body, no recruits";
  // Any cut inside the head or the picture's headers is damage.
  for (size_t n = 0; n < h.pictureOffset + 54; n += 5) {
    SaveHead cut;
    EXPECT_NE(Parse(Bytes(file.begin(), file.begin() + long(n)), &cut), SaveHeadStatus::Ok) << n;
  }
}

}  // namespace
