#pragma once

// Which live categories of an Xtream source to refresh first for catch-up: those whose names share the
// most words with the live channels that advertise no catch-up yet. A pure job, run off the event loop.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

struct ReplayRankingInput {
    // Name, tvg id and guide id of each channel lacking catch-up, joined by blanks.
    QStringList channelTexts;
    QHash<qint64, QString> names;
    // Category ids in the portal's order.
    QList<qint64> categoryIds;
    std::optional<QSet<QString>> hidden;
};

namespace ReplayCategoryRanking {

// The words of `text` that say something: two or more letters or digits, not only digits, no stop word.
QSet<QString> tokens(const QString &text);

// Named, visible categories, best score first, the portal's order on equal scores.
QList<qint64> rank(const ReplayRankingInput &input);

// `rank` on a background worker.
QCoro::Task<QList<qint64>> prioritizeReplayCategories(ReplayRankingInput input);

} // namespace ReplayCategoryRanking
