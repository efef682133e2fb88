#pragma once

// One guide programme as the guide, the player and the catch-up code use it.
#include "core/utils/clock.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct Program {
    // The stored row id; in a provider's catch-up listing the provider's id, else the start in Unix
    // seconds; 0 for a programme made up to describe a time window.
    qint64 id = 0;
    qint64 channelId = 0;
    QString title;
    QString description;
    QDateTime start;
    QDateTime end;
    QString category;
    QString icon;
    QDateTime createdAt;
    // The provider's archive flag: false means no catch-up for this programme, none means not given.
    std::optional<bool> hasArchive;
    QString providerTimeZone;

    bool isNowPlaying(const Clock &clock = Clock::system()) const;
    bool isPast(const Clock &clock = Clock::system()) const;
    bool isFuture(const Clock &clock = Clock::system()) const;
    // 0 to 100, in whole elapsed seconds over the programme's whole seconds.
    double progressPercentage(const Clock &clock = Clock::system()) const;
};
