/*
 * Checks what listeners receive from the broadcast, both when events are sent before anyone
 * listens and when subscriptions end at different times. Recorders collect the events in order,
 * and a subscription lasts as long as the object that listen returns.
 */
#include "features/trailers/domain/trailer_event_broadcast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Recorder {
    std::vector<TrailerPlaybackEvent> events;
    TrailerEventListener listener()
    {
        // The listener refers to this recorder, so the recorder is declared before its
        // subscription and outlives it.
        return [this](const TrailerPlaybackEvent &event) { events.push_back(event); };
    }
};

} // namespace

TEST(TrailerEventBroadcast, HoldsBackTheFirstTerminalEventForTheNextListener)
{
    TrailerEventBroadcast broadcast;
    broadcast.send(TrailerPlaybackReady{});
    broadcast.send(TrailerPlaybackError{QStringLiteral("first")});
    broadcast.send(TrailerPlaybackError{QStringLiteral("second")});
    broadcast.send(TrailerPlaybackPlaying{});

    Recorder first;
    auto subscription = broadcast.listen(first.listener());
    ASSERT_EQ(first.events.size(), 1u);
    // Ready and Playing were dropped for lack of a listener, and the second error did not replace
    // the first.
    EXPECT_EQ(first.events[0], TrailerPlaybackEvent(TrailerPlaybackError{QStringLiteral("first")}));

    Recorder second;
    auto another = broadcast.listen(second.listener());
    // The held event is handed over once, so a later listener starts with nothing.
    EXPECT_TRUE(second.events.empty());
}

TEST(TrailerEventBroadcast, SendsToEveryListenerUntilClosed)
{
    TrailerEventBroadcast broadcast;
    Recorder a;
    Recorder b;
    auto subscriptionA = broadcast.listen(a.listener());
    {
        // The inner scope ends this subscription, so b misses the Completed event sent after it.
        auto subscriptionB = broadcast.listen(b.listener());
        broadcast.send(TrailerPlaybackPlaying{});
    }
    broadcast.send(TrailerPlaybackCompleted{});
    broadcast.close();
    // After the close this error is neither delivered to a nor held for the listener added below.
    broadcast.send(TrailerPlaybackError{QStringLiteral("late")});

    EXPECT_EQ(a.events, (std::vector<TrailerPlaybackEvent>{TrailerPlaybackPlaying{}, TrailerPlaybackCompleted{}}));
    EXPECT_EQ(b.events, (std::vector<TrailerPlaybackEvent>{TrailerPlaybackPlaying{}}));

    Recorder late;
    auto subscriptionLate = broadcast.listen(late.listener());
    EXPECT_TRUE(late.events.empty());
}
