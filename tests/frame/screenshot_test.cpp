// One screen made of the controls, drawn headless and compared pixel for
// pixel with the picture checked in beside this test (one per layout).

#include "frame/Btn3State.h"
#include "frame/Ctrl.h"
#include "frame/EmployeeInfoCtrl.h"
#include "frame_fixture.h"
#include "plat/big5.h"
#include "support/screen_compare.h"
#include "tools/lib/button_strip.h"

namespace {

using quel::tools::MakePlaceholder;
using quel::tools::PlaceholderStyle;

// Only this part of the back buffer is compared. It takes in the panel, which reaches x 210 and y
// 112.
constexpr RECT kArea{0, 0, 240, 120};

class ScreenshotTest : public FrameTest {};

TEST_P(ScreenshotTest, ButtonBitmapAndBig5Panel) {
  const std::string buttonPath =
      Put("button.bmp", quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(60, 24, "OK")));
  const std::string picturePath =
      Put("picture.bmp", quel::tools::EncodeBmp24(MakePlaceholder(100, 50, "MainUI", PlaceholderStyle{})));

  C_GroupCtrl group(1);
  auto* picture = new CStaticCtrl;
  picture->CreateFromFile(picturePath.c_str(), 10, 10, FALSE, 0);
  auto* button = new CBtn3State;
  button->CreateFromFile(buttonPath.c_str(), 130, 20, TRUE, 4);
  auto* idle = new CBtn3State;
  // Uses the same bitmap as the first button but sits lower, at y 60. The pointer at (160, 32) is
  // above it, so one picture shows both the hovered and the idle state.
  idle->CreateFromFile(buttonPath.c_str(), 130, 60, TRUE, 4);
  auto* panel = new CEmployeeInfoCtrl(2);
  SIZE size{200, 40};
  POINT at{10, 72};
  panel->Create(&size, &at, RGB(255, 230, 120));
  panel->SetText(0, plat::Utf8ToBig5("風鈴谷戰鬥").c_str(), FALSE);
  panel->SetTextPos(1, 0, 20, FALSE);
  panel->SetText(1, plat::Utf8ToBig5("等級 12  功蓋").c_str(), TRUE);
  for (CCtrl* c : std::initializer_list<CCtrl*>{picture, button, idle, panel}) group.Add(c);

  Input({{plat::InputKind::Move, 160, 32}});  // over the first button: its hover image
  // A known background is needed because the comparison also covers the pixels between the
  // controls. It has to come before Draw, or it would paint over them.
  g_lpDD->FillBackBuf(nullptr, Px({24, 32, 40}));
  group.Draw();

  // Each pixel layout has its own reference picture, because 565 and 555 keep different numbers of
  // green bits.
  EXPECT_SCREEN_MATCHES("frame", std::string("controls_") + (Is565() ? "L565" : "L555") + ".png", BackAreaPng(kArea));
}

FRAME_LAYOUTS(ScreenshotTest);

}  // namespace
