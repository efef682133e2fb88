// The hand-over of body chunks between the event loop and the parse worker: a reader that waits for the
// worker to catch up is resumed once, however many times the worker wakes it, and a wake-up that comes
// after the reader went on reaches nothing.
#include "features/playlist/data/m3u/m3u_chunk_channel.h"

#include "task_wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

namespace {

QCoro::Task<int> waitUntilDrained(M3uChunkChannel &channel, int &resumptions)
{
    while (channel.isFull() && !channel.readingStopped())
        co_await channel.untilDrained();
    co_return ++resumptions;
}

} // namespace

TEST(M3uChunkChannel, AReaderWaitingForTheWorkerIsResumedOnceAndLateWakeUpsReachNothing)
{
    M3uChunkChannel channel;
    const QByteArray half(M3uChunkChannel::kHighWaterBytes / 2, 'x');
    for (int i = 0; i < 4; ++i)
        channel.push(half);
    ASSERT_TRUE(channel.isFull());

    int resumptions = 0;
    QCoro::Task<int> reader = waitUntilDrained(channel, resumptions);
    // The worker drains below the mark (one wake-up), then stops reading (another), before the event loop
    // has turned once.
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            channel.pop();
        channel.stopReading();
    });
    worker.join();
    EXPECT_EQ(::waitFor(std::move(reader)), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(resumptions, 1);
}

TEST(M3uChunkChannel, AReaderThatFindsRoomDoesNotWait)
{
    M3uChunkChannel channel;
    channel.push(QByteArray(16, 'x'));
    int resumptions = 0;
    EXPECT_EQ(::waitFor(waitUntilDrained(channel, resumptions)), 1);
    EXPECT_EQ(channel.pop(), QByteArray(16, 'x'));
}
