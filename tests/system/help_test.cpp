// The help window: the topic list at its ends, scrolling, choosing a topic,
// closing, and the page shown.
#include <gtest/gtest.h>

#include <string>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "system/Help.h"
#include "town/helpers/screen_fixture.h"
#include "vantrel/textview.h"

namespace {

// Drives one CHelp window directly, with no screen stack: a step moves the pointer onto a button,
// calls the release handler and reads back the button states, the chosen row and the page text.
// The page shown is topic FirstTopic() plus SelectedRow(), compared with g_strHelpPages.
// OnBeginProc must come first, since the window starts closed.
class HelpTest : public TitleScreensTest {
 protected:
  void Press(CBtn3State* b) {
    MoveTo(int(b->m_rcRect.left) + 20, int(b->m_rcRect.top) + 12);
    help.OnLButtonUp();
  }
  std::string Page() const { return help.Page()->GetText(); }
  static std::string Text(int topic) { return g_strHelpPages[topic].GetString(); }

  CHelp help;
};

TEST_F(HelpTest, ScrollsBetweenItsEndsAndMarksTheChosenTopic) {
  EXPECT_EQ(help.m_bClosed, 1);
  help.OnBeginProc();
  EXPECT_EQ(help.m_bClosed, 0);
  EXPECT_FALSE(help.Up()->m_bEnabled);
  EXPECT_TRUE(help.Down()->m_bEnabled);
  EXPECT_FALSE(help.Topic(0)->m_bEnabled) << "the top topic is the chosen one";
  EXPECT_EQ(Page(), Text(0));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(help.Topic(i)->m_rcRect.top, 132 + 43 * i);

  Press(help.Topic(2));
  EXPECT_EQ(help.SelectedRow(), 2);
  EXPECT_TRUE(help.Topic(0)->m_bEnabled);
  EXPECT_FALSE(help.Topic(2)->m_bEnabled);
  EXPECT_EQ(Page(), Text(2));
  Press(help.Topic(2));  // again: still chosen, the same page
  EXPECT_FALSE(help.Topic(2)->m_bEnabled);
  EXPECT_EQ(Page(), Text(2));

  // Five rows show at once, so after four steps the rows hold topics 4 to 8 and the list is at its
  // end. Pressing row 4 then gives 4 + 4 = topic 8.
  for (int i = 0; i < 4; ++i) Press(help.Down());
  EXPECT_EQ(help.FirstTopic(), 4);
  EXPECT_FALSE(help.Down()->m_bEnabled);
  EXPECT_TRUE(help.Up()->m_bEnabled);
  EXPECT_EQ(help.SelectedRow(), 0) << "scrolling chooses the top row";
  EXPECT_EQ(Page(), Text(4));
  Press(help.Down());  // refused at the end
  EXPECT_EQ(help.FirstTopic(), 4);
  Press(help.Topic(4));
  EXPECT_EQ(Page(), Text(8));

  Press(help.Up());
  EXPECT_EQ(help.FirstTopic(), 3);
  EXPECT_EQ(Page(), Text(3));
  EXPECT_TRUE(help.OnUpdate());

  // Closing drops the page, so the Page() helper, which dereferences it, may not be called again
  // until OnBeginProc.
  Press(help.CloseButton());
  EXPECT_EQ(help.m_bClosed, 1);
  EXPECT_EQ(help.Page(), nullptr);

  help.OnBeginProc();  // each opening starts at the top
  EXPECT_EQ(help.FirstTopic(), 0);
  EXPECT_EQ(Page(), Text(0));
}

}  // namespace
