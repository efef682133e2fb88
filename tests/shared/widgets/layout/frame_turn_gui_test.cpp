// Views that wait for their turn in a real window become ready one a frame, in the order they came,
// never in the frame that first shows them; one that waits again comes back a frame after the next.
#include "gui/gui_window.h"
#include "shared/widgets/layout/frame_turn.h"
#include "test_locations.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {

// The fixture counts frames by the window's afterAnimating signal and notes the count at which
// each waiting view becomes ready, so the tests compare frame numbers instead of times. SetUp ends
// with the page just built and its three turns connected; frames then run while a test waits.
class FrameTurnGui : public testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(window.window(), &QQuickWindow::afterAnimating, &context, [this] { ++framesStarted; });
        page = window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/FrameTurnLine.qml")));
        ASSERT_NE(page, nullptr);
        // Taken just before the build, so that later counts can be measured from it.
        framesAtBuild = framesStarted;
        page->setProperty("built", true);
        for (const QVariant &turn : page->property("waiting").toList())
            turns.append(qobject_cast<FrameTurn *>(turn.value<QObject *>()));
        ASSERT_EQ(turns.size(), 3);
        // -1 stands for a view not yet ready, and the list is filled before the handlers that
        // write into it are connected.
        readyAtFrame = QList<int>(turns.size(), -1);
        for (qsizetype index = 0; index < turns.size(); ++index)
            QObject::connect(turns[index], &FrameTurn::readyChanged, &context, [this, index] {
                // A change away from ready must not overwrite the noted frame.
                if (turns[index]->ready())
                    readyAtFrame[index] = framesStarted;
            });
    }
    bool allReady() const
    {
        return std::all_of(turns.begin(), turns.end(), [](const FrameTurn *turn) { return turn->ready(); });
    }

    gui::GuiWindow window;
    QObject context;
    int framesStarted = 0;
    int framesAtBuild = 0;
    QQuickItem *page = nullptr;
    QList<FrameTurn *> turns;
    QList<int> readyAtFrame;
};

} // namespace

TEST_F(FrameTurnGui, WaitingViewsBecomeReadyOneAFrameInTheirOrderAfterTheFirstFrame)
{
    EXPECT_TRUE(qobject_cast<FrameTurn *>(page->property("atOnce").value<QObject *>())->ready());
    for (const FrameTurn *turn : turns)
        EXPECT_FALSE(turn->ready());

    ASSERT_TRUE(window.waitUntil([&] { return allReady(); }));
    // With 5 frames at the build, frame 6 shows the page and the first view may be ready from
    // frame 7.
    EXPECT_GE(readyAtFrame[0], framesAtBuild + 2) << "the first frame shows the page without them";
    // Strictly less, since two views made ready in one frame would have equal counts.
    EXPECT_LT(readyAtFrame[0], readyAtFrame[1]);
    EXPECT_LT(readyAtFrame[1], readyAtFrame[2]);
}

TEST_F(FrameTurnGui, AViewThatWaitsAgainIsReadyAFrameAfterTheNext)
{
    ASSERT_TRUE(window.waitUntil([&] { return allReady(); }));
    const int framesAtWait = framesStarted;
    turns[1]->wait();
    EXPECT_FALSE(turns[1]->ready());
    ASSERT_TRUE(window.waitUntil([&] { return turns[1]->ready(); }));
    // The handler has replaced the count of the first round, so this measures the second wait.
    EXPECT_GE(readyAtFrame[1], framesAtWait + 2);
    EXPECT_TRUE(turns[0]->ready());
}
