#pragma once

// The active profile's sports settings as the hub shows them: hidden scores, followed teams and
// players, the channels picked by hand. A change shows at once, then is stored for the profile;
// switching profile reloads all three at once, so that no change made meanwhile lands in the previous
// profile's.
#include "features/sports/data/sports_preferences.h"

#include <QObject>

#include <memory>

class ProviderContainer;
class ValueHolder;
template <typename Holder> class ProviderWatch;

class SportsProfileSettings : public QObject {
    Q_OBJECT

public:
    // Follows the active profile of `container`.
    SportsProfileSettings(SportsPreferences &preferences, ProviderContainer &container, QObject *parent = nullptr);
    ~SportsProfileSettings() override;

    qint64 profileId() const { return m_profileId; }

    bool hideScores() const { return m_hideScores; }
    void toggleHideScores();

    const QList<SportsFavorite> &favorites() const { return m_favorites; }
    bool follows(const QString &participantId) const;
    // Unfollows every favourite of the participant's id, or follows it last.
    void toggleFavorite(const SportsParticipant &participant, SportKind sport);

    const SportsChannelChoices &channelChoices() const { return m_choices; }
    // Picks the row for the event (moved last), or clears the pick.
    void choose(const QString &eventKey, const std::optional<SportsChannelRow> &row);

signals:
    void changed();

private:
    void load();

    SportsPreferences &m_preferences;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    qint64 m_profileId = 0;
    bool m_hideScores = false;
    QList<SportsFavorite> m_favorites;
    SportsChannelChoices m_choices;
};
