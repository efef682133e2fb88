#pragma once

// The plain live channel reads: pages for the programme guide and the global search, their counts,
// the group list of the sidebars, and lookups of single channels and groups.
#include "features/playlist/data/queries/catalog_read_context.h"
#include "features/playlist/data/queries/live_channel_text_search.h"

#include <QHash>

struct LiveChannelPageRequest {
    // Groups whose channels are left out.
    QSet<QString> hiddenGroups{};
    // Below 1: no limit.
    int limit = -1;
    int offset = 0;
    qint64 profileId = 0;
    // Any non-empty text (blanks too) hands the request to the text search.
    QString search{};
    std::optional<ChannelSortOption> sort{};
    QString group{};
    // Wins over `group` once normalised.
    QStringList groupsIn{};
};

class LiveChannelQueries {
public:
    explicit LiveChannelQueries(CatalogReadContext &context) : m_context(context), m_search(context.db) {}

    QCoro::Task<QList<Channel>> getLiveChannelsPaginated(LiveChannelPageRequest request);
    // The text search's candidates and its whole rows, for a search that ranks the candidates itself.
    LiveChannelTextSearch &textSearch() { return m_search; }
    // Profile id 0 or less counts every profile; a search counts names containing the text.
    QCoro::Task<qint64> getLiveChannelsCount(QSet<QString> hiddenGroups, QString group, QStringList groupsIn, qint64 profileId,
                                             QString search);
    // Portal categories of the profile's Xtream sources first, then the stored groups in the order they
    // first appeared; "Uncategorized" last.
    QCoro::Task<QStringList> getAllGroups(std::optional<qint64> profileId);
    QCoro::Task<std::optional<Channel>> getChannelById(qint64 channelId);
    // The 20 newest rows; of the profile when given, else of every profile.
    QCoro::Task<QList<Channel>> getChannelsPaginated(std::optional<qint64> profileId);
    // The rows of the group; of the profile when given, else of every profile.
    QCoro::Task<QList<Channel>> getChannelsByGroup(QString group, std::optional<qint64> profileId);
    QCoro::Task<QList<Channel>> getAllChannels(std::optional<qint64> profileId);
    QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64> profileId);
    // Original names (else names) of the rows of each group.
    QCoro::Task<QHash<QString, QStringList>> getLiveChannelRawNamesByGroup(QSet<QString> groups, qint64 profileId);

    static QStringList moveUncategorizedGroupToEnd(QStringList groups);

private:
    CatalogReadContext &m_context;
    LiveChannelTextSearch m_search;
};
