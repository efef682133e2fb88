#pragma once

// The summary of the open football or rugby game, or the weekend of the open race, as the details
// show them: the latest answer stays while a reload runs, and a day refresh reloads it while the event
// is in play and once more when its status changes.
#include "features/sports/domain/sports_event_summary.h"
#include "features/sports/domain/sports_f1_weekend.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>

class SportsRepository;

// Whether the day's new copy of the open event asks for fresh insights.
bool sportsInsightsNeedReload(const std::optional<SportsEventStatus> &previous, SportsEventStatus current);
// Football, rugby and F1 have insights; tennis and basketball none.
bool sportsHasInsights(SportKind sport);

class SportsOpenEventInsights : public QObject {
    Q_OBJECT

public:
    explicit SportsOpenEventInsights(SportsRepository &repository, QObject *parent = nullptr);

    // Forgets the previous event's insights; the weekend stays keyed by the start as opened.
    void open(const SportsEvent &event);
    void close();
    void reload();

    const std::optional<SportsEventSummary> &summary() const { return m_summary; }
    const std::optional<SportsF1Weekend> &weekend() const { return m_weekend; }
    bool loading() const { return m_loading; }

signals:
    void changed();

private:
    QCoro::Task<> load(quint64 generation);

    SportsRepository &m_repository;
    std::optional<SportsEvent> m_opened;
    std::optional<SportsEventSummary> m_summary;
    std::optional<SportsF1Weekend> m_weekend;
    bool m_loading = false;
    quint64 m_generation = 0;
};
