// The tutorial's layout rules: when the texts stand beside the picture, which picture is shown, and the
// outer margin.
#include "features/onboarding/presentation/first_launch_tutorial_layout.h"

#include <gtest/gtest.h>

TEST(FirstLaunchTutorialLayout, WideFormAndPictureChoice)
{
    // Wide needs a width of at least 600 that is also greater than the height: 600 by 599 passes,
    // 599 by 300 is too narrow, and the square 800 by 800 fails.
    EXPECT_TRUE(FirstLaunchTutorialLayout::isWide(600, 599));
    EXPECT_FALSE(FirstLaunchTutorialLayout::isWide(599, 300));
    EXPECT_FALSE(FirstLaunchTutorialLayout::isWide(800, 800));

    const QVariantMap page = FirstLaunchTutorialLayout().pages().at(1).toMap();
    // The two flags stand for the desktop form and a wide window; either one selects the wide
    // picture.
    EXPECT_EQ(FirstLaunchTutorialLayout::picturePath(page, false, false), "assets/onboarding/mobile_live.png");
    EXPECT_EQ(FirstLaunchTutorialLayout::picturePath(page, false, true), "assets/onboarding/tv_epg.png");
    EXPECT_EQ(FirstLaunchTutorialLayout::picturePath(page, true, false), "assets/onboarding/tv_epg.png")
        << "the desktop form shows the wide picture even in a tall window";

    // The larger margin begins at exactly 400.
    EXPECT_EQ(FirstLaunchTutorialLayout::outerMargin(400), 24);
    EXPECT_EQ(FirstLaunchTutorialLayout::outerMargin(399), 12);
}

TEST(FirstLaunchTutorialLayout, OnlyTheLastPageCarriesTheSourcesNotice)
{
    const QVariantList pages = FirstLaunchTutorialLayout().pages();
    // Stops here on another page count, before the fixed indexes are used.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).toMap().value("notice").toString().isEmpty());
    EXPECT_TRUE(pages.at(1).toMap().value("notice").toString().isEmpty());
    EXPECT_FALSE(pages.at(2).toMap().value("notice").toString().isEmpty());
}
