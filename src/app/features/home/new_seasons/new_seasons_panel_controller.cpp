/*
 * Each action is a coroutine that may outlast the controller, so it copies the actions and the
 * trigger to locals before it first suspends. After that a QPointer tells whether the controller
 * still exists, and signals are emitted only if it does. An exception from the actions is logged
 * and ends in failed instead of reaching the caller.
 */
#include "features/home/new_seasons/new_seasons_panel_controller.h"

#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <QPointer>

namespace {

// To be called inside a catch block only, since std::current_exception() is null elsewhere.
void logFailure(const QString &what)
{
    diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[Home] new seasons: ") + what, QString(), std::current_exception());
}

} // namespace

NewSeasonsPanelController::NewSeasonsPanelController(std::shared_ptr<NewSeasonsActions> actions, std::function<void()> raiseRefreshTrigger,
                                                     QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_raiseRefreshTrigger(std::move(raiseRefreshTrigger))
{
}

QCoro::Task<> NewSeasonsPanelController::openSeries(qint64 profileId, SeriesData series)
{
    const QPointer<NewSeasonsPanelController> self(this);
    const std::shared_ptr<NewSeasonsActions> actions = m_actions;
    const std::function<void()> raiseRefreshTrigger = m_raiseRefreshTrigger;
    std::optional<NewEpisodesStateData> state;
    try {
        // Only a series without a catalogue view is reloaded. This comes first so that its new
        // episodes are stored before the page is requested; if it throws, the series is not marked
        // and its news stays unseen.
        if (!catalogV2SeriesViewFromMirror(series))
            co_await actions->reloadSeriesInfo(series.id);
        // Read before marking: the mark may clear what the page opens at.
        state = co_await actions->newEpisodesInfo(profileId, series.id);
        co_await actions->markSeen(profileId, series.id);
    } catch (...) {
        logFailure(QStringLiteral("series not opened"));
        if (self)
            emit failed();
        co_return;
    }
    // Raised before the check on self: the mark is stored by now, so the lists are out of date
    // even if the panel has gone.
    raiseRefreshTrigger();
    if (!self)
        co_return;
    // A target season of 4 opens the page at 4; a missing state and a state without a target
    // season both give -1.
    const int season = state && state->targetSeason ? int(*state->targetSeason) : -1;
    emit seriesPageRequested(series.id, series.name, season);
}

QCoro::Task<> NewSeasonsPanelController::markAllAsSeen(qint64 profileId)
{
    const QPointer<NewSeasonsPanelController> self(this);
    const std::shared_ptr<NewSeasonsActions> actions = m_actions;
    const std::function<void()> raiseRefreshTrigger = m_raiseRefreshTrigger;
    int marked = 0;
    try {
        marked = co_await actions->markAllSeen(profileId);
    } catch (...) {
        logFailure(QStringLiteral("notifications not marked"));
        if (self)
            emit failed();
        co_return;
    }
    // As in openSeries(), the lists must be read again whether or not the controller survived the
    // wait.
    raiseRefreshTrigger();
    if (self)
        emit markedAll(marked);
}

QCoro::Task<> NewSeasonsPanelController::runManualCheck(qint64 profileId)
{
    // No suspension lies between this test and setChecking(true), so a second call during a
    // running check returns here and the server is asked once.
    if (m_checking)
        co_return;
    const QPointer<NewSeasonsPanelController> self(this);
    const std::shared_ptr<NewSeasonsActions> actions = m_actions;
    const std::function<void()> raiseRefreshTrigger = m_raiseRefreshTrigger;
    setChecking(true);
    bool ok = true;
    try {
        co_await actions->refreshFromServer(profileId);
    } catch (...) {
        ok = false;
        logFailure(QStringLiteral("check failed"));
    }
    // Must precede setChecking(), which touches members. Unlike the other two actions, a check
    // whose controller has gone does not raise the trigger.
    if (!self)
        co_return;
    // Cleared on success and failure alike, or the test at the top would block every later check.
    // It also comes before failed, so a handler of that signal can start a new check.
    setChecking(false);
    if (!ok) {
        emit failed();
        co_return;
    }
    raiseRefreshTrigger();
}

void NewSeasonsPanelController::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    m_checking = checking;
    emit checkingChanged();
}
