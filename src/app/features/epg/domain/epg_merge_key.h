#pragma once

// One request of the priority merge: a profile and the channels to merge (none: all of them). Requests
// with equal keys share one run.
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct EpgMergeKey {
    qint64 profileId = 0;
    // Sorted ascending.
    std::optional<QList<qint64>> channelIds;

    static EpgMergeKey of(qint64 profileId, const std::optional<QSet<qint64>> &channelIds);
    bool operator==(const EpgMergeKey &) const = default;
    QString toString() const;
};

size_t qHash(const EpgMergeKey &key, size_t seed = 0);

struct EpgMergeMetrics {
    qint64 requested = 0;
    qint64 executed = 0;
    qint64 coalesced = 0;
    qint64 skippedEmptyScope = 0;
    qint64 batchedCycles = 0;
    qint64 failed = 0;

    QString toString() const;
};

struct EpgMergeWindowMetrics {
    qint64 materialised = 0;
    qint64 rejectedAfterSqlFilter = 0;
    qint64 fusionReads = 0;
    qint64 peakRowsInOneRead = 0;

    QString toString() const;
};
