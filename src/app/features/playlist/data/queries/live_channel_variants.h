#pragma once

// The other rows of a live entry the player plays: by name within its group (plain lists), or the rows
// that merge with its first row (smart grouping), found through an index of the profile's live rows.
#include "core/models/channel.h"
#include "features/playlist/data/queries/merged_live_scope.h"

#include <QHash>

// A profile's live rows outside its hidden groups, with their merge keys, as of one write revision.
struct LiveVersionIndex {
    qint64 revision = 0;
    // By id ascending.
    QList<LiveChannelVersion> versions;
    QHash<qint64, QString> keyById;
    QHash<QString, QList<qint64>> idsByKey;

    std::optional<LiveChannelVersion> versionWithId(qint64 id) const;
};

class LiveChannelVariants {
public:
    static constexpr int kCachedIndexes = 2;

    LiveChannelVariants(CatalogReadContext &context, MergedLiveScopes &scopes) : m_context(context), m_scopes(scopes) {}

    // Rows of the group (or of the merged groups) named `name`, then those whose cleaned name is the
    // cleaned `titleToClean`; each once.
    QCoro::Task<QList<Channel>> getChannelVariants(QString name, QString group, QString titleToClean,
                                                   std::optional<QStringList> mergedGroupNames, std::optional<qint64> profileId);
    // The rows that merge with the row `firstChannelId` among the profile's visible live rows; the row
    // alone when none does; nothing when the row is gone.
    QCoro::Task<QList<Channel>> getMergedChannelVersions(QSet<QString> hiddenGroups, std::optional<qint64> profileId, qint64 firstChannelId);

private:
    QCoro::Task<std::shared_ptr<const LiveVersionIndex>> liveVersionIndex(QSet<QString> hiddenGroups, qint64 profileId, qint64 revision);

    struct Entry {
        QString key;
        std::shared_ptr<const LiveVersionIndex> index;
    };

    CatalogReadContext &m_context;
    MergedLiveScopes &m_scopes;
    std::vector<Entry> m_indexes;
};
