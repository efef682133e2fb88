#pragma once

// The key of one now/next batch: the channel ids, kept sorted ascending, and the profile (none when no
// profile is active). Equal keys share one load.
#include <QList>

#include <optional>

struct NowNextQuery {
    NowNextQuery() = default;
    NowNextQuery(QList<qint64> ids, std::optional<qint64> profile);

    QList<qint64> channelIds;
    std::optional<qint64> profileId;

    bool operator==(const NowNextQuery &) const = default;
    bool operator<(const NowNextQuery &other) const;
};
