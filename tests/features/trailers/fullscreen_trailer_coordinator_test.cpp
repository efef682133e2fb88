/*
 * Checks how the coordinator closes the trailer page once, whatever asks for it, and then reports
 * the result. Calls go in the order a page makes them: a key may arrive, the user closes or
 * playback falls back, and closed() confirms that the page is gone, which brings the finished
 * signal.
 */
#include "features/trailers/presentation/fullscreen_trailer_coordinator.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct Page {
    FullscreenTrailerCoordinator coordinator;
    QList<QUrl> opened;
    // The spies connect to the coordinator as they are built, so they must stay declared after it.
    QSignalSpy closeRequests{&coordinator, &FullscreenTrailerCoordinator::closeRequested};
    QSignalSpy finished{&coordinator, &FullscreenTrailerCoordinator::finished};

    Page()
    {
        coordinator.setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
};

} // namespace

TEST(FullscreenTrailerCoordinator, ClosesOnceAndLaunchesNothingWhenTheUserCloses)
{
    Page page;
    page.coordinator.keyResolved(QStringLiteral("abc"));
    page.coordinator.close();
    page.coordinator.close();
    // The user closed first, so a later fallback neither asks to close again nor opens anything
    // outside.
    page.coordinator.fallBack();
    EXPECT_EQ(page.closeRequests.count(), 1);
    page.coordinator.closed();
    ASSERT_EQ(page.finished.count(), 1);
    EXPECT_FALSE(page.finished.at(0).at(0).toBool());
    EXPECT_TRUE(page.opened.isEmpty());
}

TEST(FullscreenTrailerCoordinator, FallsBackOutsideOnlyWithAKeyOfAKnownTrailerHost)
{
    const struct {
        const char *key;
        const char *opened;
        bool hadKey;
    } cases[] = {
        {"abc", "https://www.youtube.com/watch?v=abc", true},
        {"https://evil.example/watch?v=abc", nullptr, true},
        {nullptr, nullptr, false},
    };
    for (const auto &c : cases) {
        Page page;
        if (c.key)
            page.coordinator.keyResolved(QString::fromLatin1(c.key));
        page.coordinator.fallBack();
        EXPECT_EQ(page.closeRequests.count(), 1);
        // Too late to count: in the case without a key, finished must still say there was none.
        page.coordinator.keyResolved(QStringLiteral("late"));
        page.coordinator.closed();
        ASSERT_EQ(page.finished.count(), 1);
        // The first argument tells whether a page was opened outside, the second whether a key was
        // known. A key that is itself an address on another host gives false and true.
        EXPECT_EQ(page.finished.at(0).at(0).toBool(), c.opened != nullptr) << (c.key ? c.key : "no key");
        EXPECT_EQ(page.finished.at(0).at(1).toBool(), c.hadKey);
        EXPECT_EQ(page.opened, c.opened ? QList<QUrl>{QUrl(QString::fromLatin1(c.opened))} : QList<QUrl>{});
    }
}
