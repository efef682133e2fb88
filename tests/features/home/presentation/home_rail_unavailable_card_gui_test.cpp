// The card in place of a failed home rail, in a real window: its title and message in a box, and Retry
// that asks again on every press of OK.
#include "gui/gui_window.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(HomeRailUnavailableCardGui, RetryAsksAgainOnEveryPress)
{
    gui::GuiWindow window(QSize(900, 300));
    QQuickItem *card =
        window.loadType(QStringLiteral("HomeRailUnavailableCard"),
                        {{QStringLiteral("title"), QStringLiteral("Popular movies")}, {QStringLiteral("width"), 900}});
    ASSERT_NE(card, nullptr);
    card->forceActiveFocus();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("homeRailRetry"); }));
    QSignalSpy retries(card, SIGNAL(retry()));
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Return);
    EXPECT_EQ(retries.size(), 2);
    window.shot(QStringLiteral("home-rail-unavailable"));
}
