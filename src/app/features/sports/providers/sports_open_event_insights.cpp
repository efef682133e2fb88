/*
 * Fetches and holds the extra details of one opened event. open() drops the earlier details and
 * calls reload(), which announces the loading state and starts load(); load() asks the repository
 * for a race weekend or a game summary, stores what came and announces the end.
 */
#include "features/sports/providers/sports_open_event_insights.h"

#include "core/services/diagnostics_service.h"
#include "features/sports/data/sports_repository.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("SportHub");

} // namespace

bool sportsInsightsNeedReload(const std::optional<SportsEventStatus> &previous, SportsEventStatus current)
{
    // An event out of play with an unchanged status needs no reload. Without a previous status,
    // only being in play counts.
    return isInPlay(current) || (previous && *previous != current);
}

bool sportsHasInsights(SportKind sport)
{
    return sport == SportKind::football || sport == SportKind::rugby || sport == SportKind::f1;
}

SportsOpenEventInsights::SportsOpenEventInsights(SportsRepository &repository, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
{
}

void SportsOpenEventInsights::open(const SportsEvent &event)
{
    m_opened = event;
    m_summary.reset();
    m_weekend.reset();
    m_loading = false;
    reload();
}

void SportsOpenEventInsights::close()
{
    m_opened.reset();
    m_summary.reset();
    m_weekend.reset();
    m_loading = false;
    // Makes a load still running outdated, so its answer is dropped. No signal is sent from here.
    ++m_generation;
}

void SportsOpenEventInsights::reload()
{
    if (!m_opened || !sportsHasInsights(m_opened->sport))
        return;
    // The earlier summary or weekend is left in place, so slots of this first signal can show it
    // together with the loading state.
    m_loading = true;
    emit changed();
    load(++m_generation);
}

QCoro::Task<> SportsOpenEventInsights::load(quint64 generation)
{
    QPointer<SportsOpenEventInsights> self(this);
    // Copied before the wait, since close() empties m_opened and open() replaces it while the
    // fetch runs.
    const SportsEvent event = *m_opened;
    std::optional<SportsEventSummary> summary;
    std::optional<SportsF1Weekend> weekend;
    try {
        if (event.sport == SportKind::f1)
            weekend = co_await m_repository.fetchF1Weekend(event.id, event.startsAt);
        else
            summary = co_await m_repository.fetchSummary(event.id);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[SPORT-HUB] event insights unavailable"), std::nullopt, std::current_exception());
    }
    if (!self || generation != m_generation)
        co_return;
    // A failed reload keeps the earlier answer.
    if (summary)
        m_summary = std::move(summary);
    if (weekend)
        m_weekend = std::move(weekend);
    // Reached after a failed fetch too, as the exception is caught above; otherwise the loading
    // state would never end.
    m_loading = false;
    emit changed();
}
