#pragma once

// Every rule about catch-up (replay of past programmes from the provider's archive): whether a channel
// or a programme can be replayed, the replay address for each catch-up mode (Xtream timeshift, M3U
// templates, append, Flussonic), the two Xtream start formats, and the provider's wall-clock time.
// Nothing throws: every failure is "no address".
#include "core/models/channel.h"
#include "core/models/program.h"
#include "core/utils/clock.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <optional>

class CatchupUtils {
public:
    CatchupUtils() = delete;

    // Longer than any provider keeps its archive; a deeper figure is no depth at all, as if absent.
    static constexpr qint64 kMaxArchiveDays = 36500;
    // The archive depth in days when it is one (1 to kMaxArchiveDays), else none.
    static std::optional<qint64> archiveDays(std::optional<qint64> days);

    static bool channelAdvertisesCatchup(const Channel &channel);
    // The channels whose archive depth in days is above zero.
    static QSet<qint64> replayAvailableChannelIds(const QHash<qint64, int> &catchupDaysByChannel);
    // The same test, under the name the guide passes around.
    static bool channelHasCatchup(const Channel &channel) { return channelAdvertisesCatchup(channel); }

    // A finished programme within the channel's archive depth (any finished one when it announces none).
    static bool isProgramCatchupAvailable(const Channel &channel, const Program &program,
                                          const Clock &clock = Clock::system());
    static std::optional<QString> generateReplayUrl(const Channel &channel, const Program &program,
                                                    const Clock &clock = Clock::system());
    // A playable copy of the channel of type "REPLAY" that plays the programme, titled `title`.
    static std::optional<Channel> replayChannel(const Channel &channel, const Program &program, const QString &title,
                                                const Clock &clock = Clock::system());
    // The address of a time window of a live channel; `providerTimeZone` may be null.
    static std::optional<QString> liveCatchupUrl(const Channel &channel, const QDateTime &windowStart,
                                                 const QString &providerTimeZone, const QDateTime &windowEnd,
                                                 const Clock &clock = Clock::system());
    // The Xtream timeshift address with its start in the other format (Unix seconds or provider
    // wall-clock); `programStart` may be invalid and `providerTimeZone` null when not known.
    static std::optional<QString> alternateXtreamStart(const QString &replayUrl, const QDateTime &programStart,
                                                       const QString &providerTimeZone);

    // "yyyy-MM-dd:HH-mm" in the zone, or in the instant's own time when `zoneName` is null.
    static std::optional<QString> providerStart(const QDateTime &instant, const QString &zoneName);
    // The one instant that a provider wall-clock text ("2024-05-01 20:00:00") denotes in the zone; none in a
    // daylight-saving gap or overlap.
    static std::optional<QDateTime> providerInstant(const QString &wallClock, const QString &zoneName);
    static std::optional<QTimeZone> providerLocation(const QString &zoneName);

    static std::optional<QString> xtreamStreamId(const Channel &channel);
};
