#pragma once

// The application's side of a player screen as a test sets it: the active profile, the hidden live
// categories, the sensitive-content lock, and how often the screen asked the watch views and the recent
// channels to reload.
#include "features/player/providers/player_environment.h"

class FakePlayerEnvironment final : public PlayerEnvironment {
public:
    QString activeProfileId() const override { return QString::number(profileId); }
    std::optional<QString> activeProfileBackendId() const override { return std::nullopt; }
    bool smartGroupingEnabled() const override { return false; }
    QSet<QString> hiddenLiveCategories() const override { return hiddenLive; }
    QSet<QString> hiddenMovieCategories() const override { return {}; }
    QSet<QString> hiddenSeriesCategories() const override { return {}; }
    bool sensitiveContentLocked() const override { return sensitiveLocked; }
    QCoro::Task<bool> mayPlay(Channel title) override
    {
        askedToPlay.append(title);
        co_return !refusedTitles.contains(title.name);
    }
    void reloadWatchViews() override { ++watchViewReloads; }
    void reloadRecentChannels() override { ++recentChannelReloads; }

    qint64 profileId = 1;
    QSet<QString> hiddenLive;
    bool sensitiveLocked = false;
    // The titles whose locks stay closed, by name; and every title the player asked about.
    QSet<QString> refusedTitles;
    QList<Channel> askedToPlay;
    int watchViewReloads = 0;
    int recentChannelReloads = 0;
};
