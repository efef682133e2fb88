#pragma once

// The channels found for the events of the day the hub shows. The search runs again when the day's
// match signature, the profile or what the profile hides changes; one second after the next local
// midnight while an event of the day waits for tomorrow's search window; and once a stale guide of the
// profile, reloaded beside the search, brought new programmes, or when told the guide changed. Time comes
// from the clock it is given.
#include "features/sports/domain/sports_channel_offers.h"
#include "features/sports/domain/sports_channel_visibility.h"
#include "features/sports/domain/sports_schedule.h"

#include <QHash>
#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class ClockTimer;

class SportsChannelMatches : public QObject {
    Q_OBJECT

public:
    using Find = std::function<QCoro::Task<SportsEventChannels>(SportsDay day, QDateTime now, qint64 profileId,
                                                                 SportsChannelVisibility visibility)>;
    // True when at least one of the profile's stale guides was reloaded; never throws.
    using ReloadStaleGuides = std::function<QCoro::Task<bool>(qint64 profileId)>;
    static constexpr std::chrono::seconds kPastMidnight{1};

    // Through the playlist repository of the service locator, which limits its reloads (once an hour per
    // profile, once a day per source), so that a search run again on a reloaded guide cannot loop.
    static ReloadStaleGuides playlistGuideReload();

    SportsChannelMatches(Clock &clock, Find find, ReloadStaleGuides reloadStaleGuides, QObject *parent = nullptr);
    ~SportsChannelMatches() override;

    // Searches again only when the day's signature, the profile or the visibility differs from the last
    // search's.
    void follow(const SportsDay &day, qint64 profileId, const SportsChannelVisibility &visibility);
    // The guide changed under the last search: it runs again on the same day, profile and visibility.
    void searchAgain();
    // Forgets the day and what was found for it.
    void clear();

    bool loading() const { return m_loading; }
    QList<SportsEventChannel> of(const QString &eventId) const { return m_found.value(eventId); }

signals:
    void changed();

private:
    struct Inputs {
        SportsDay day;
        QString signature;
        qint64 profileId = 0;
        SportsChannelVisibility visibility;
    };

    void run(bool reloadStale = true);
    QCoro::Task<> search(quint64 generation);
    QCoro::Task<> reloadStaleGuides(quint64 generation, qint64 profileId);

    Clock &m_clock;
    Find m_find;
    ReloadStaleGuides m_reloadStaleGuides;
    std::optional<Inputs> m_inputs;
    QHash<QString, QList<SportsEventChannel>> m_found;
    bool m_loading = false;
    quint64 m_generation = 0;
    std::unique_ptr<ClockTimer> m_midnight;
};
