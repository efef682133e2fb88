/*
 * Drives the hiding offset of a title and a row of controls by hand, with no view and no running
 * animation. Scroll steps go in through contentScrolled, settling is advanced with settleTick and
 * closed by settleFinished, and the offset is read after each step. With these heights the offset
 * runs from 0, all shown, through 60, title hidden, to 140, all hidden.
 */
#include "shared/widgets/phone/collapsing_chrome.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A 60-pixel title over 80 pixels of controls.
struct Chrome : CollapsingChrome {
    Chrome()
    {
        setTitleHeight(60);
        setControlsHeight(80);
    }
    double scrolled = 0;
    // The chrome receives both the new position and the step, so the running total is kept here;
    // each call continues from the previous one.
    void scroll(double delta)
    {
        scrolled += delta;
        contentScrolled(scrolled, delta);
    }
    // Jumps to the end of the settling: progress 1 puts the offset on its target, then the finish
    // is reported.
    void finishSettling()
    {
        settleTick(1);
        settleFinished();
    }
};

} // namespace

TEST(CollapsingChrome, NearTheTopTheChromeMovesWithTheContentAndStays)
{
    Chrome chrome;
    chrome.scroll(30);
    EXPECT_EQ(chrome.offset(), 30);
    chrome.scrollEnded();
    EXPECT_FALSE(chrome.settling()) << "at both bounds it stays where it is";
    EXPECT_EQ(chrome.offset(), 30);

    Chrome shortContent;
    shortContent.scroll(20);
    // The content is at 20 + 100 = 120, so the offset stops there although 140 would be allowed.
    shortContent.scroll(100);
    EXPECT_EQ(shortContent.offset(), 120) << "never further than the content scrolled";
}

TEST(CollapsingChrome, FarDownTheControlsSettleHiddenAndComeBackWhileTheTitleStaysHidden)
{
    Chrome chrome;
    chrome.scroll(1000);
    EXPECT_EQ(chrome.offset(), 140);
    chrome.scroll(-30);
    EXPECT_TRUE(chrome.settling()) << "a downward movement brings the controls back";
    EXPECT_EQ(chrome.offset(), 140);
    // Settling goes from 140 to 60, so half way is 140 - 80 / 2 = 100.
    chrome.settleTick(0.5);
    EXPECT_EQ(chrome.offset(), 100);
    chrome.finishSettling();
    EXPECT_EQ(chrome.offset(), 60) << "the title stays hidden far from the top";

    chrome.scroll(20);
    EXPECT_FALSE(chrome.settling()) << "an upward movement stops the settling";
    EXPECT_EQ(chrome.offset(), 80);
    chrome.scrollEnded();
    EXPECT_TRUE(chrome.settling());
    chrome.finishSettling();
    EXPECT_EQ(chrome.offset(), 140) << "half-hidden controls settle hidden";
}

TEST(CollapsingChrome, ResetShowsEverythingAndHeightChangesKeepTheBounds)
{
    Chrome chrome;
    chrome.scroll(1000);
    chrome.scroll(-10);
    ASSERT_TRUE(chrome.settling());
    chrome.reset();
    EXPECT_FALSE(chrome.settling());
    EXPECT_EQ(chrome.offset(), 0);

    chrome.scroll(1000);
    // The bounds shrink to 60 + 40 = 100, which pulls the fully hidden offset of 140 down with
    // them.
    chrome.setControlsHeight(40);
    EXPECT_EQ(chrome.offset(), 100) << "kept within the new bounds";

    Chrome reduced;
    reduced.setReducedMotion(true);
    reduced.scroll(1000);
    reduced.scroll(-10);
    EXPECT_EQ(reduced.offset(), 60) << "with reduced motion it moves at once";
}
