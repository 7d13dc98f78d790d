#include <cstring>

#include "gfx_fixture.h"
#include "plat/big5.h"

namespace {

namespace text = plat::text;

class TextEngineTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    text::ResetEngine();
    if (text::ResolveFace("").path.empty()) GTEST_SKIP() << "no CJK font installed";
    font = text::OpenFont("\xB2\xD3\xA9\xFA\xC5\xE9", 16, false);
    ASSERT_NE(font, 0);
  }
  text::FontId font = 0;
};
GFX_LAYOUTS(TextEngineTest);

// 功 and 許 end in 0x5C, 測 and 試 do not; a split inside any would show.
const std::string kGong = "\xA5\x5C", kXu = "\xB3\x5C", kCe = "\xB4\xFA", kShi = "\xB8\xD5";

TEST_P(TextEngineTest, WrapBreaksOnlyBetweenBig5Characters) {
  const int cw = text::TextWidth(font, kGong);
  ASSERT_GT(cw, 0);
  const std::string s = kGong + kXu + "ab" + kCe + kShi + kGong;
  for (int width : {cw, cw * 2, cw * 3 + 3, cw * 5, 1}) {
    const auto lines = text::WrapBig5(font, s, width);
    std::string joined;
    for (const std::string& l : lines) {
      EXPECT_TRUE(text::TextWidth(font, l) <= width || l.size() <= 2) << width;
      // Each line is whole characters: its Big5 walk ends on its end.
      size_t i = 0;
      while (i < l.size()) i = plat::Big5NextIndex(l, i);
      EXPECT_EQ(i, l.size());
      EXPECT_EQ(plat::Big5ToUtf8(l).find('?'), std::string::npos);
      joined += l;
    }
    EXPECT_EQ(joined, s) << width;
  }
  const auto forced = text::WrapBig5(font, kCe + "\r\n" + kShi + "\n\n" + kGong, 1000);
  ASSERT_EQ(forced.size(), 4u);
  EXPECT_EQ(forced[0], kCe);
  EXPECT_EQ(forced[1], kShi);
  EXPECT_EQ(forced[2], "");
  EXPECT_EQ(forced[3], kGong);
}

TEST_P(TextEngineTest, BoxedTextStaysInsideItsBox) {
  SurfacePtr s(Make(200, 100));
  const RECT box{20, 10, 120, 70};
  std::string many;
  for (int i = 0; i < 30; ++i) many += (i % 2 ? kCe : kXu);
  const uint16_t white = Px(RGB(255, 255, 255));
  for (unsigned format : {0u, text::kCenter, text::kSingleLine | text::kVCenter, text::kRight | text::kBottom}) {
    s->Fill(nullptr, 0);
    text::DrawInRect(s->Pixels(), font, box, many, format, RGB(255, 255, 255));
    const auto v = plat::test::View(s.get());
    const int inside = v.Count(box, white);
    EXPECT_GT(inside, 100) << format;
    EXPECT_EQ(v.Count(RECT{0, 0, 200, 100}, white), inside) << format;
  }
  // Centred single line: the ink is balanced around the box centre.
  s->Fill(nullptr, 0);
  text::DrawInRect(s->Pixels(), font, box, kCe, text::kCenter | text::kSingleLine | text::kVCenter, RGB(255, 255, 255));
  const auto v = plat::test::View(s.get());
  const int left = v.Count(RECT{20, 10, 70, 70}, white), right = v.Count(RECT{70, 10, 120, 70}, white);
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_EQ(v.Count(RECT{20, 10, 120, 25}, white), 0);  // centred vertically too
  EXPECT_EQ(v.Count(RECT{20, 55, 120, 70}, white), 0);
}

TEST_P(TextEngineTest, RenderingIsRepeatableAndBadBytesDrawAsQuestionMarks) {
  SurfacePtr a(Make(80, 20)), b(Make(80, 20));
  text::DrawLine(a->Pixels(), font, 2, 2, kCe + kShi, RGB(255, 0, 0));
  text::ResetEngine();  // a fresh engine draws the same pixels
  font = text::OpenFont("", 16, false);
  text::DrawLine(b->Pixels(), font, 2, 2, kCe + kShi, RGB(255, 0, 0));
  EXPECT_EQ(std::memcmp(a->Pixels().bits, b->Pixels().bits, size_t(a->Pitch()) * 20), 0);

  plat::test::ClearRecorders();
  const std::string bad = "\x81\x30";  // a lead byte with no mapping
  EXPECT_EQ(text::TextWidth(font, bad), text::TextWidth(font, "??"));
  text::TextWidth(font, bad);
  int notes = 0;
  for (const auto& l : plat::test::DebugLines()) notes += l.bytes.find("outside CP950") != std::string::npos;
  EXPECT_EQ(notes, 1);
  // Texts the game makes up as it goes (a number beside the bad byte) are
  // noted up to a limit, not kept forever.
  for (int i = 0; i < 3000; ++i) text::TextWidth(font, bad + std::to_string(i));
  notes = 0;
  for (const auto& l : plat::test::DebugLines()) notes += l.bytes.find("outside CP950") != std::string::npos;
  EXPECT_EQ(notes, 1024);
}

// Widths are remembered by font and text: one text in two sizes keeps two
// widths, past many other texts and across a fresh engine whose first font
// takes an id another size had.
TEST_P(TextEngineTest, WidthsStayWithTheirFontAndText) {
  const std::string s = kCe + kShi + "ab";
  const int w16 = text::TextWidth(font, s);
  const text::FontId big = text::OpenFont("", 24, false);
  const int w24 = text::TextWidth(big, s);
  EXPECT_LT(w16, w24);
  for (int i = 0; i < 5000; ++i) text::TextWidth(font, std::to_string(i));
  EXPECT_EQ(text::TextWidth(big, s), w24);
  EXPECT_EQ(text::TextWidth(font, s), w16);
  text::ResetEngine();
  const text::FontId first = text::OpenFont("", 24, false);
  ASSERT_EQ(first, font);
  EXPECT_EQ(text::TextWidth(first, s), w24);
}

TEST_P(TextEngineTest, FontsBySizeHaveTheirMetrics) {
  const text::Metrics m12 = text::GetMetrics(text::OpenFont("", 12, false));
  const text::Metrics m16 = text::GetMetrics(font);
  EXPECT_LT(m12.height, m16.height);
  EXPECT_GE(m16.maxCharWidth, 14);
  EXPECT_LE(m16.aveCharWidth, m16.maxCharWidth);
  const text::FontId cell = text::OpenFontByCell("", 18, false);
  EXPECT_NEAR(text::GetMetrics(cell).height, 18, 1);
  EXPECT_EQ(text::OpenFont("", 16, false), font);  // cached
}

}  // namespace
