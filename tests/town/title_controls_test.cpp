// The title stand-in's button and Big5 panel: a click on the package button
// shows the next stage name.
#include "town/TitleControls.h"

#include "frame/GlobalTexts.h"
#include "frame/frame_fixture.h"
#include "package/ZipFile.h"
#include "package/ZipPackage.h"
#include "tools/lib/button_strip.h"

namespace {

class TitleControlsTest : public FrameTest {};

TEST_P(TitleControlsTest, AClickShowsTheNextStageName) {
  const std::vector<uint8_t> strip = quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(80, 24, "NEXT"));
  CZipFile zip;
  ASSERT_TRUE(zip.AddData("MainUI\\demo_btn.bmp", strip.data(), DWORD(strip.size())));
  const std::string path = prog.path() + "/Data.slg";
  ASSERT_TRUE(zip.SaveAs(path.c_str()));
  CZipPackage pkg;
  ASSERT_TRUE(pkg.Open(path.c_str()));
  g_pZipPackage = &pkg;

  CTitleControls title;
  title.Create();
  // Frames as the main window runs them: draw, read the input, dispatch.
  const std::vector<std::vector<plat::InputEvent>> frames = {
      {{plat::InputKind::Move, 320, 312}}, {{plat::InputKind::LDown, 320, 312}}, {}, {{plat::InputKind::LUp, 320, 312}}};
  for (const auto& events : frames) {
    title.Draw();
    Input(events);
    if (g_pInput->MouseLBUp()) title.OnLButtonUp();
    Show();
  }
  EXPECT_EQ(title.Stage(), 2);
  ASSERT_FALSE(plat::test::TextDraws().empty());
  EXPECT_EQ(plat::test::TextDraws().back().big5, std::string(StageNameAt(2)));
  title.OnLButtonUp();  // no second click without a press
  EXPECT_EQ(title.Stage(), 2);
  g_pZipPackage = nullptr;
}

FRAME_LAYOUTS(TitleControlsTest);

}  // namespace
