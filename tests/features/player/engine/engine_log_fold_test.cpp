#include "features/player/engine/engine_log_fold.h"

#include <gtest/gtest.h>

TEST(EngineLogFold, WritesARepeatedLineOncePerWindowNumbersAside)
{
    EngineLogFold fold;
    int written = 0;
    // One corrupt chunk: 1 225 lines in half a second, the sizes changing from line to line.
    for (int line = 0; line < 1225; ++line)
        written += fold.admit(QStringLiteral("ffmpeg/video"),
                              QStringLiteral("h264: Invalid NAL unit size (%1 > %2).").arg(1000 + line).arg(512),
                              1000 + line * 500 / 1225);
    EXPECT_EQ(written, 1);

    // Another line, or the same line from another module, is written at once.
    EXPECT_TRUE(fold.admit(QStringLiteral("vd"), QStringLiteral("Error while decoding frame!"), 1600));
    EXPECT_TRUE(
        fold.admit(QStringLiteral("ffmpeg/audio"), QStringLiteral("h264: Invalid NAL unit size (1 > 2)."), 1600));
    // The window counts from the line that was written.
    const qint64 window = std::chrono::milliseconds(EngineLogFold::kRepeatWindow).count();
    EXPECT_FALSE(fold.admit(QStringLiteral("ffmpeg/video"), QStringLiteral("h264: Invalid NAL unit size (7 > 512)."),
                            1000 + window - 1));
    EXPECT_TRUE(fold.admit(QStringLiteral("ffmpeg/video"), QStringLiteral("h264: Invalid NAL unit size (7 > 512)."),
                           1000 + window));
}

TEST(EngineLogFold, ManyDistinctLinesAreAllWritten)
{
    EngineLogFold fold;
    int written = 0;
    for (const char *word : {"alpha", "beta", "gamma", "delta", "epsilon"})
        for (int round = 0; round < 30; ++round)
            written += fold.admit(QStringLiteral("cplayer"),
                                  QStringLiteral("%1 %2").arg(QLatin1String(word)).arg(QString(round, u'x')), 0);
    EXPECT_EQ(written, 150);
}
