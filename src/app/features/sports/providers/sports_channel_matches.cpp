/*
 * Remembers one set of inputs and refreshes the matches for it through run(), which raises the
 * generation, arms the midnight timer and starts the search and the guide reload as separate
 * coroutines. Each coroutine compares its generation after waiting and drops its outcome when a
 * newer run or clear() has overtaken it. Listeners hear changed() when loading begins and again
 * when results land. run() reads m_inputs unchecked, so it must be set first.
 */
#include "features/sports/providers/sports_channel_matches.h"

#include "core/di/service_locator.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/sports/domain/sports_channel_window.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("SportHub");

} // namespace

SportsChannelMatches::ReloadStaleGuides SportsChannelMatches::playlistGuideReload()
{
    // Looked up once, when the function is made, and captured as a raw pointer: the repository
    // must outlive the returned function. Without one, the answer is false.
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    return [playlists](qint64 profileId) -> QCoro::Task<bool> {
        if (!playlists)
            co_return false;
        try {
            co_return co_await playlists->reloadStaleEpgSources(profileId);
        } catch (...) {
            // Turning the failure into false matters because reloadStaleGuides() awaits this
            // without a try block of its own.
            diagnostics().warning(kCategory, QStringLiteral("[SPORT-HUB] stale guide reload failed"), std::nullopt, std::current_exception());
        }
        co_return false;
    };
}

SportsChannelMatches::SportsChannelMatches(Clock &clock, Find find, ReloadStaleGuides reloadStaleGuides, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_find(std::move(find))
    , m_reloadStaleGuides(std::move(reloadStaleGuides))
{
}

SportsChannelMatches::~SportsChannelMatches() = default;

void SportsChannelMatches::follow(const SportsDay &day, qint64 profileId, const SportsChannelVisibility &visibility)
{
    const QString signature = day.matchSignature();
    if (m_inputs && m_inputs->signature == signature && m_inputs->profileId == profileId && m_inputs->visibility == visibility) {
        // The day is still replaced although no search starts, so that a later run at midnight or
        // after a guide change works on the newest events.
        m_inputs->day = day;
        return;
    }
    m_inputs = Inputs{day, signature, profileId, visibility};
    run();
}

void SportsChannelMatches::searchAgain()
{
    // Only the search: the guide that changed is the news, reloading stale ones again would be none.
    if (m_inputs)
        run(false);
}

void SportsChannelMatches::clear()
{
    // Raising the generation makes searches still under way discard their results instead of
    // refilling what is cleared here.
    ++m_generation;
    m_midnight.reset();
    m_inputs.reset();
    const bool had = !m_found.isEmpty() || m_loading;
    m_found.clear();
    m_loading = false;
    if (had)
        emit changed();
}

void SportsChannelMatches::run(bool reloadStale)
{
    const quint64 generation = ++m_generation;
    m_midnight.reset();
    const QDateTime now = m_clock.now();
    bool anyLater = false;
    bool anySearched = false;
    for (const SportsEvent &event : m_inputs->day.events) {
        const SportsChannelWindow window = sportsChannelWindowOf(event, now);
        anyLater = anyLater || window == SportsChannelWindow::later;
        anySearched = anySearched || window == SportsChannelWindow::searched;
    }
    // The clock alone moves a game of tomorrow into the search at midnight.
    if (anyLater) {
        // With ten seconds left until the change, the timer waits eleven. The lower bound of 0
        // keeps a change already past from giving a negative delay.
        const auto untilChange = std::chrono::milliseconds(now.msecsTo(sportsChannelWindowNextChange(now))) + kPastMidnight;
        m_midnight = m_clock.startTimer(std::max(untilChange, std::chrono::milliseconds(0)), [this] { run(); });
    }
    // The timer armed above stays, so a day with only later events is still searched when its time
    // comes.
    if (m_inputs->profileId <= 0 || !anySearched) {
        m_found.clear();
        m_loading = false;
        emit changed();
        return;
    }
    // Earlier matches stay readable while loading. The flag is set before the search starts
    // because the search may finish without suspending, and would then have its cleared flag
    // overwritten.
    m_loading = true;
    emit changed();
    search(generation);
    // A newer run may have started during the calls above; the reload is then left to that one.
    if (reloadStale && m_reloadStaleGuides && generation == m_generation)
        reloadStaleGuides(generation, m_inputs->profileId);
}

QCoro::Task<> SportsChannelMatches::search(quint64 generation)
{
    const QPointer<SportsChannelMatches> self(this);
    // The callable and the inputs are copied into the coroutine, since this object may be
    // destroyed or its inputs replaced during the wait.
    const Find find = m_find;
    SportsDay day = m_inputs->day;
    const QDateTime now = m_clock.now();
    const qint64 profileId = m_inputs->profileId;
    SportsChannelVisibility visibility = m_inputs->visibility;
    SportsEventChannels found;
    try {
        found = co_await find(std::move(day), now, profileId, std::move(visibility));
    } catch (...) {
        // After a failure, found stays empty and the code continues, so loading still ends and the
        // old matches are dropped.
        diagnostics().warning(kCategory, QStringLiteral("[SPORT-HUB] channel search failed"), std::nullopt, std::current_exception());
    }
    // self is tested first: once the object is gone, m_generation can no longer be read.
    if (!self || generation != m_generation)
        co_return;
    m_found.clear();
    for (const auto &[eventId, channels] : found)
        m_found.insert(eventId, channels);
    m_loading = false;
    emit changed();
}

QCoro::Task<> SportsChannelMatches::reloadStaleGuides(quint64 generation, qint64 profileId)
{
    const QPointer<SportsChannelMatches> self(this);
    const ReloadStaleGuides reload = m_reloadStaleGuides;
    // False ends the chain. True leads to a run that asks for a reload again, so repetition stops
    // once the callback answers false.
    const bool reloaded = co_await reload(profileId);
    // The guide that came back may carry the day's games: the search runs again on it.
    if (reloaded && self && generation == m_generation && m_inputs)
        run();
}
