#pragma once

// The one reader of the local database for the sport hub: the channels offered by hand, the rows of
// matched ids, the channels named after an event, the guide programmes of sport-like channels in a
// window, and the channels that bear a broadcaster's name.
#include "features/sports/domain/sports_channel_records.h"
#include "features/sports/domain/sports_preference_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AppDatabase;
class EpgOffsetsSource;

class SportsChannelSource {
public:
    using VisibilityTest = std::function<bool(const SportsChannelRow &)>;

    static constexpr int kSportChannelsLimit = 800;
    static constexpr int kIdsPerChunk = 900;
    static constexpr int kEventsPerChunk = 60;
    static constexpr int kFtsTermsLimit = 120;
    static constexpr int kAliasesPerSide = 6;
    static constexpr int kEventChannelsPerChunk = 400;
    static constexpr int kRepresentativesLimit = 1200;
    static constexpr int kRepresentativesPerChunk = 300;
    static constexpr int kReplacementsPerChunk = 2000;
    static constexpr int kChannelsPerProgrammeChunk = 25;
    static constexpr int kDescriptionLength = 280;
    static constexpr int kBroadcastChannelsLimit = 3000;

    SportsChannelSource(AppDatabase &database, EpgOffsetsSource &offsets);

    QCoro::Task<QList<SportsChannelRow>> readSportChannels(QSet<QString> hiddenGroups, qint64 profileId);
    // The live channels of the profile that the picks still name, by event key: a pick by channel id, by
    // source and item id, or else by source, group and name before cleaning. A pick whose channel is
    // gone is left out.
    QCoro::Task<QHash<QString, SportsChannelRow>> resolveChoices(SportsChannelChoices choices, qint64 profileId);
    QCoro::Task<QHash<qint64, SportsChannelRow>> readChannels(QSet<qint64> ids);
    QCoro::Task<QList<SportsNamedChannel>> readEventChannels(QList<SportsMatchEvent> events, QSet<QString> hiddenGroups, qint64 profileId);
    QCoro::Task<QList<SportsGuideProgramme>> readGuideProgrammes(std::optional<VisibilityTest> visible, QSet<QString> hiddenGroups,
                                                                 QDateTime from, qint64 profileId, QDateTime to);
    QCoro::Task<QList<SportsBroadcastChannel>> readBroadcastChannels(QList<SportsBroadcaster> broadcasters, QSet<QString> hiddenGroups,
                                                                     qint64 profileId);

    // The full-text query for channels named after both sides of an event; none without such event.
    static std::optional<QString> eventChannelFtsQuery(const QList<SportsMatchEvent> &events);
    // The lower-case longest run of a-z and 0-9 of a broadcaster's channel name, at least two long.
    static std::optional<QString> likeWord(const QString &channelName);

private:
    struct Representative {
        QString guide;
        qint64 id;
    };
    QCoro::Task<QList<Representative>> readRepresentatives(QSet<QString> hiddenGroups, qint64 profileId);
    QCoro::Task<QList<Representative>> visibleRepresentatives(QList<Representative> representatives, VisibilityTest visible,
                                                              QSet<QString> hiddenGroups, qint64 profileId);

    AppDatabase &m_database;
    EpgOffsetsSource &m_offsets;
};
