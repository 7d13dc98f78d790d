// Card faces, pixel by pixel in both layouts: the card picture with icons
// and digits copied from a test package whose icon rows and digit cells all
// have colours of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "package/PackageBitmap.h"
#include "package/ZipPackage.h"
#include "plat/config.h"
#include "plat/init.h"
#include "plat/px16.h"
#include "support/core_fixture.h"
#include "support/sample_folder.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/zip_writer.h"
#include "vantrel/directdraw.h"
#include "world/CardFace.h"
#include "world/RealCards.h"

namespace {

using quel::tools::Picture;
using quel::tools::Rgb;

constexpr int kW = 64, kH = 80;

// Icon k is filled with a colour of its own, its top-left pixel darker, so
// a source one row or column off shows.
Picture Icons() {
  Picture p(10, 160);
  for (int k = 0; k < 16; ++k) {
    p.FillRect(0, 10 * k, 10, 10 * k + 10, Rgb{uint8_t(8 + 15 * k), uint8_t(240 - 12 * k), 200});
    p.At(0, 10 * k) = Rgb{uint8_t(15 * k), 0, 0};
  }
  return p;
}

Picture Digits() {
  Picture p(3, 50);
  for (int d = 0; d < 10; ++d) {
    p.FillRect(0, 5 * d, 3, 5 * d + 5, Rgb{40, uint8_t(20 + 23 * d), uint8_t(250 - 20 * d)});
    p.At(2, 5 * d + 4) = Rgb{255, 255, uint8_t(d)};
  }
  return p;
}

// A card picture with a gradient, so every pixel that stays is checked.
Picture CardPicture(uint8_t tint) {
  Picture p(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) p.At(x, y) = Rgb{tint, uint8_t(x * 4), uint8_t(y * 3)};
  return p;
}

class CardFaceTest : public CoreFileTest, public ::testing::WithParamInterface<plat::PixelLayout> {
 protected:
  void SetUp() override {
    CoreFileTest::SetUp();
    plat::MutableConfig().layout = GetParam();
    g_b565 = Is565();
    std::vector<quel::tools::ZipEntry> entries = {
        quel::tools::MakeZipEntry("card/KM00.bmp", quel::tools::EncodeBmp24(CardPicture(10))),
        quel::tools::MakeZipEntry("card/KA05.bmp", quel::tools::EncodeBmp24(CardPicture(20))),
        quel::tools::MakeZipEntry("card/DJ03.bmp", quel::tools::EncodeBmp24(CardPicture(30))),
        quel::tools::MakeZipEntry("card/KS02.bmp", quel::tools::EncodeBmp24(CardPicture(40))),
        quel::tools::MakeZipEntry("card/litIcon.bmp", quel::tools::EncodeBmp24(Icons())),
        quel::tools::MakeZipEntry("card/number.bmp", quel::tools::EncodeBmp24(Digits())),
    };
    const std::string path = prog.path() + "/Data.slg";
    ASSERT_TRUE(quel::tools::WriteFileBytes(path, quel::tools::BuildZip(entries)));
    ASSERT_TRUE(pkg.Open(path.c_str()));
    g_pZipPackage = &pkg;
  }
  void TearDown() override {
    g_pZipPackage = nullptr;
    pkg.Close();
    CoreFileTest::TearDown();
  }
  bool Is565() const { return GetParam() == plat::PixelLayout::R565; }

  // The face expected: the picture with icon rows and digits laid over.
  struct Expected {
    Picture pic;
    Picture icons = Icons(), digits = Digits();
    void Icon(int row, int x, int y) {
      for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i) pic.At(x + i, y + j) = icons.At(i, 10 * row + j);
    }
    void Digit(int d, int x, int y) {
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 3; ++i) pic.At(x + i, y + j) = digits.At(i, 5 * d + j);
    }
    void Cost(int h, int t, int u) {  // -1: no digit
      for (auto [d, x] : {std::pair{h, 7}, {t, 11}, {u, 15}})
        if (d >= 0) Digit(d, x, 12);
    }
    void Level(int t, int u) {
      for (auto [d, x] : {std::pair{t, 52}, {u, 56}})
        if (d >= 0) Digit(d, x, 2);
    }
  };

  void ExpectFace(CDibBmp* raw, const Expected& e, const char* what) {
    std::unique_ptr<CDibBmp> face(raw);
    ASSERT_NE(face, nullptr) << what;
    ASSERT_EQ(face->m_nWidth, kW) << what;
    ASSERT_EQ(face->m_nHeight, kH) << what;
    DDSURFACEDESC2* d = face->Lock();
    ASSERT_NE(d, nullptr);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgb c = e.pic.At(x, y);
        const WORD got = static_cast<const WORD*>(d->lpSurface)[y * (d->lPitch / 2) + x];
        if (got != plat::ColorToPixel(RGB(c.r, c.g, c.b), Is565()) && wrong++ < 5)
          ADD_FAILURE() << what << ": pixel " << x << "," << y;
      }
    face->UnLock();
    EXPECT_EQ(wrong, 0) << what;
  }

  CZipPackage pkg;
};

CRealMagic Magic(int index, int status, int power, int mp, int hp, int level) {
  CRealMagic m;
  m.m_nListIndex = index;
  m.m_nStatusKind = status;
  m.m_nPower = power;
  m.m_nMPCost = mp;
  m.m_nHPCost = hp;
  m.m_nLevel = level;
  return m;
}

TEST_P(CardFaceTest, MagicFaces) {
  {
    Expected e{CardPicture(10)};
    e.Icon(8, 3, 64);  // status kind 1
    e.Icon(14, 14, 64);
    e.Icon(15, 25, 64);
    e.Cost(0, 0, 5);
    e.Level(0, 3);
    const CRealMagic m = Magic(30, 1, 5, 5, 0, 3);
    ExpectFace(CreateMagicCardFace(&m), e, "cost 5, level 3");
  }
  {
    // No status, no power; a cost above 999 has no hundreds digit, a level
    // above 99 no tens digit.
    Expected e{CardPicture(10)};
    e.Icon(15, 3, 64);
    e.Icon(15, 14, 64);
    e.Icon(15, 25, 64);
    e.Cost(-1, 3, 4);
    e.Level(-1, 0);
    const CRealMagic m = Magic(30, 4, 0, 1234, 0, 100);
    ExpectFace(CreateMagicCardFace(&m), e, "cost 1234, level 100");
  }
  {
    // A negative cost draws leading zeros and no units; status kind 3.
    Expected e{CardPicture(10)};
    e.Icon(12, 3, 64);
    e.Icon(15, 14, 64);
    e.Icon(15, 25, 64);
    e.Cost(0, 0, -1);
    e.Level(0, 1);
    const CRealMagic m = Magic(30, 3, -40, -5, 0, 1);
    ExpectFace(CreateMagicCardFace(&m), e, "negative cost");
  }
}

TEST_P(CardFaceTest, JobFaceAtTheLargestValues) {
  Expected e{CardPicture(20)};
  e.Icon(2, 3, 64);
  e.Icon(6, 14, 64);  // status kind 0
  e.Icon(15, 25, 64);
  e.Cost(9, 9, 9);
  e.Level(9, 9);
  const CRealMagic m = Magic(5, 0, 70, 1, 999, 99);
  ExpectFace(CreateJobCardFace(&m), e, "job");
}

TEST_P(CardFaceTest, ItemFaces) {
  for (int kind : {0, 5, 6, 10, 11, -1}) {
    static const int rows[] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 14};
    Expected e{CardPicture(30)};
    if (kind >= 0 && kind <= 10) e.Icon(rows[kind], 3, 63);
    e.Icon(15, 14, 63);
    e.Icon(15, 25, 63);
    CRealItem item;
    item.m_nListIndex = 3;
    item.m_nKind = kind;
    ExpectFace(CreateItemCardFace(&item), e, ("kind " + std::to_string(kind)).c_str());
  }
}

TEST_P(CardFaceTest, SkillFaces) {
  CRealAst s;
  s.m_nListIndex = 2;
  s.m_nLevel = 12;
  {
    Expected e{CardPicture(40)};
    e.Level(1, 2);
    for (int x : {3, 14, 25}) e.Icon(15, x, 64);
    ExpectFace(CreateSkillCardFace(&s), e, "no entries");
  }
  // Effect kinds 1, 11 (no icon, no slot) and 10; two powers; pairs whose
  // first members are 0, 4 (no mark) and 3. The sixth icon would pass the
  // right edge and is left out.
  for (int k : {1, 11, 10}) s.m_lstEffects.AddTail(new SLGCardPair{k, 0});
  for (int v : {7, 8}) s.m_lstPowers.AddTail(new SLGCardValue{v});
  for (int f : {0, 4, 3}) s.m_lstPairs.AddTail(new SLGCardPair{f, 1});
  Expected e{CardPicture(40)};
  e.Level(1, 2);
  e.Icon(1, 3, 64);
  e.Icon(14, 14, 64);
  for (int x : {25, 36, 47}) e.Icon(14, x, 64);
  ExpectFace(CreateSkillCardFace(&s), e, "six icons");
}

TEST_P(CardFaceTest, AMissingPictureGivesAnEmptyBitmap) {
  CRealItem item;
  item.m_nListIndex = 40;
  std::unique_ptr<CDibBmp> face(CreateItemCardFace(&item));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->m_lpDDS, nullptr);
  EXPECT_EQ(CreateMagicCardFace(nullptr), nullptr);
}

// The sample folder has a picture for every card of its card file, and icon
// and digit columns of the sizes the faces cut from.
TEST_P(CardFaceTest, EverySampleCardHasAFace) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  pkg.Close();
  ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
  CSLGCardDB db;
  ASSERT_EQ(db.Load("\\data\\nc.crd"), 1);
  auto expectFace = [](CDibBmp* raw, const std::string& what) {
    std::unique_ptr<CDibBmp> face(raw);
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->m_lpDDS, nullptr) << what;
    EXPECT_EQ(face->m_nWidth, kW) << what;
    EXPECT_EQ(face->m_nHeight, kH) << what;
  };
  for (int i = 0; i < db.m_lstAttack.GetCount(); ++i) {
    CRealMagic m;
    m.FromCard(*db.GetAttackCard(i));
    m.m_nListIndex = i;
    expectFace(i < kJobCardCount ? CreateJobCardFace(&m) : CreateMagicCardFace(&m), "attack " + std::to_string(i));
  }
  for (int i = 0; i < db.m_lstSkill.GetCount(); ++i) {
    CRealAst s;
    s.FromCard(*db.GetSkillCard(i));
    s.m_nListIndex = i;
    expectFace(CreateSkillCardFace(&s), "skill " + std::to_string(i));
  }
  for (int i = 0; i < db.m_lstItem.GetCount(); ++i) {
    CRealItem item;
    item.FromCard(*db.GetItemCard(i));
    item.m_nListIndex = i;
    expectFace(CreateItemCardFace(&item), "item " + std::to_string(i));
  }
  CDibBmp icons(nullptr), digits(nullptr);
  ASSERT_TRUE(LoadPackageBitmap(&icons, "card\\litIcon.bmp", 1));
  ASSERT_TRUE(LoadPackageBitmap(&digits, "card\\number.bmp", 1));
  EXPECT_EQ(icons.m_nWidth, 10);
  EXPECT_EQ(icons.m_nHeight, 160);
  EXPECT_EQ(digits.m_nWidth, 3);
  EXPECT_EQ(digits.m_nHeight, 50);
  // Each icon has a body colour of its own.
  DDSURFACEDESC2* d = icons.Lock();
  ASSERT_NE(d, nullptr);
  std::set<WORD> bodies;
  for (int k = 0; k < 16; ++k)
    bodies.insert(static_cast<const WORD*>(d->lpSurface)[(10 * k + 1) * (d->lPitch / 2) + 1]);
  icons.UnLock();
  EXPECT_EQ(bodies.size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CardFaceTest, ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555),
                         [](const auto& i) { return i.param == plat::PixelLayout::R565 ? "rgb565" : "rgb555"; });

}  // namespace
