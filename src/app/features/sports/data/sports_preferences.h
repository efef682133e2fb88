#pragma once

// The sports settings of each profile in the preferences store: hidden scores, followed teams and
// players, and the channels picked by hand. A malformed stored value reads as the default.
#include "features/sports/domain/sports_preference_records.h"

#include <QList>
#include <QString>

class PreferencesStore;

class SportsPreferences {
public:
    static constexpr int kFavoritesLimit = 60;
    static constexpr int kChannelChoicesLimit = 40;

    explicit SportsPreferences(PreferencesStore &store);

    bool hideScores(qint64 profileId) const;
    void setHideScores(qint64 profileId, bool hide);
    QList<SportsFavorite> favorites(qint64 profileId) const;
    // Keeps the last 60, the most recently followed.
    void setFavorites(qint64 profileId, const QList<SportsFavorite> &favorites);
    // In stored order, the oldest first.
    SportsChannelChoices channelChoices(qint64 profileId) const;
    // Sets the choice last, or clears it; the oldest go beyond 40.
    void setChannelChoice(qint64 profileId, const QString &eventKey, const std::optional<SportsChannelChoice> &choice);

private:
    PreferencesStore &m_store;
};
