#pragma once

// The budgets of a streamed guide parse and what it counted on the way.
#include <QString>

struct EpgStreamLimits {
    static constexpr qint64 kMiB = 1024 * 1024;

    qint64 maxCompressedBytes = 64 * kMiB;
    qint64 maxDecodedBytes = 128 * kMiB;
    qint64 maxCompressionRatio = 200;
    // The ratio is judged once this many compressed bytes have been read.
    qint64 ratioCheckFloorBytes = 4096;
    qsizetype programBatchSize = 1500;
};

struct EpgStreamCounters {
    qint64 compressed = 0;
    qint64 decoded = 0;
    qint64 channels = 0;
    qint64 programs = 0;
    qint64 programBatches = 0;
    qint64 channelBatches = 0;
    qint64 peakBatchSize = 0;

    bool operator==(const EpgStreamCounters &) const = default;
    QString toString() const
    {
        return QStringLiteral("EpgStreamCounters(compressed: %1, decoded: %2, channels: %3, programs: %4, "
                              "programBatches: %5, peakBatchSize: %6)")
            .arg(compressed)
            .arg(decoded)
            .arg(channels)
            .arg(programs)
            .arg(programBatches)
            .arg(peakBatchSize);
    }
};
