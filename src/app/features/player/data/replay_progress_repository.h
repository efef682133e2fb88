#pragma once

// How far each profile watched each catch-up programme. A programme is forgotten when its archive
// window closes, when it was watched to its last 10 s, or 30 days after it started when the channel
// states no archive length; every save first removes the profile's expired rows.
#include "core/models/channel.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <optional>

class AppDatabase;

class ReplayProgressRepository {
public:
    static constexpr qint64 kUndatedRetentionSeconds = 2592000;
    static constexpr qint64 kFinishedMarginSeconds = 10;
    static constexpr qint64 kArchiveDaySeconds = 86400;

    explicit ReplayProgressRepository(AppDatabase &db, const Clock &clock = Clock::system());

    // Only a channel of type "REPLAY" with a source, a programme start and a stream id, on a source of
    // the profile, is stored; anything else is left alone without a message.
    QCoro::Task<> save(Channel channel, qint64 durationSeconds, qint64 positionSeconds, qint64 profileId);
    // The position to offer as the resume point; a row that is expired, unplayed or finished goes.
    QCoro::Task<std::optional<qint64>> position(Channel channel, qint64 profileId);
    // Forgets the programme for the profile (the user starts it from the beginning).
    QCoro::Task<> remove(Channel channel, qint64 profileId);

private:
    AppDatabase &m_db;
    const Clock &m_clock;
};
