/*
 * Splits the profile's sources into the active one and an ordered list of others, and runs the
 * actions on them. Changes of the source list or the active id go through rebuild, which picks the
 * active source, orders the rest, adjusts the account and statistics watches and then tells the
 * page. Refreshing, deleting and saving an order are coroutines started without being awaited; a
 * state member blocks a second run of each, and a QPointer is checked after suspension before the
 * controller is touched. Adding, editing and deleting first pass the edit permission check.
 */
#include "features/sources/presentation/manage_sources_controller.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/sources/data/playlist_orders_repository.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/domain/source_order.h"
#include "features/sources/domain/source_status_format.h"
#include "features/sources/presentation/legal_mentions.h"
#include "features/sources/providers/source_edit_access.h"
#include "features/sources/providers/source_list_providers.h"

#include <QPointer>
#include <QSet>

namespace {

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

QList<qint64> idsOf(const QList<Playlist> &playlists)
{
    QList<qint64> ids;
    for (const Playlist &playlist : playlists)
        ids.append(playlist.id);
    return ids;
}

} // namespace

// The card model and both watches must exist before the closing rebuild: it dereferences
// m_activeId and ends by filling the model. Later changes reach the page through the watch
// callbacks.
ManageSourcesController::ManageSourcesController(QObject *parent)
    : QObject(parent)
    , m_others(std::make_unique<SourceCardModel>())
{
    ProviderContainer &container = providerContainer();
    m_sources = std::make_unique<ProviderWatch<SourceListState>>(container, playlistsProvider, &SourceListState::changed, [this] { rebuild(); });
    m_activeId = std::make_unique<ProviderWatch<ActivePlaylistNotifier>>(container, activePlaylistIdProvider, &ActivePlaylistNotifier::changed,
                                                                         [this] { rebuild(); });
    rebuild();
}

ManageSourcesController::~ManageSourcesController() = default;

// Returns the status kept by the last full rebuild, not the live one, so it still says "data"
// while a loaded list is being reloaded.
QString ManageSourcesController::status() const
{
    return m_status;
}

QString ManageSourcesController::errorText() const
{
    return SensitiveDataRedactor::redactText(sources().errorText());
}

// Derives everything shown from the source list, the stored active id and the local order. With
// sources 1, 2, 3 and no stored id, 1 becomes active; a local order of 3, 2 then shows the others
// as 3, 2.
void ManageSourcesController::rebuild()
{
    // A reload keeps the page as it is until the new list is there.
    if (sources().status() == SourceListState::Status::loading && m_status == QLatin1String("data"))
        return;
    m_status = sources().statusName();
    const QList<Playlist> &playlists = sources().playlists();
    const std::optional<qint64> activeId = (*m_activeId)->storedId(sources().profileId());
    m_active.reset();
    for (const Playlist &playlist : playlists) {
        if (activeId && playlist.id == *activeId)
            m_active = playlist;
    }
    // A stored id that matches no source, or none at all, falls back to the first source, so
    // m_active is empty only when the list is.
    if (!m_active && !playlists.isEmpty())
        m_active = playlists.constFirst();
    QList<Playlist> others;
    for (const Playlist &playlist : playlists) {
        if (!m_active || playlist.id != m_active->id)
            others.append(playlist);
    }
    // With no others the local order is dropped, so a later list starts without it. Otherwise it
    // is reconciled with the ids now present before it is used.
    if (others.isEmpty())
        m_localOrder.reset();
    else
        m_localOrder = SourceOrder::syncLocalOrder(m_localOrder, idsOf(others));
    // The order holds only ids, so each is matched to its playlist; an id without a match adds
    // nothing.
    QList<Playlist> displayed;
    for (const qint64 id : m_localOrder.value_or(QList<qint64>())) {
        for (const Playlist &playlist : others) {
            if (playlist.id == id)
                displayed.append(playlist);
        }
    }
    m_displayed = idsOf(displayed);
    m_displayedPlaylists = displayed;
    // The watches are brought up to date before showAccounts, which reads the account states and
    // makes the page read active() again.
    followAccounts(playlists);
    followStats();
    showAccounts();
}

// Also the callback of the account watches: an account answer renews the cards and the page's
// values without recomputing the order or the active source.
void ManageSourcesController::showAccounts()
{
    m_others->setCards(m_displayedPlaylists, accounts(), providerContainer().clock().now());
    emit sourcesChanged();
}

// Keeps one account watch per Xtream source, the active one included. Existing watches are kept
// across rebuilds, so only a newly seen id creates one.
void ManageSourcesController::followAccounts(const QList<Playlist> &playlists)
{
    QSet<qint64> xtream;
    for (const Playlist &playlist : playlists) {
        if (!playlist.isXtream())
            continue;
        xtream.insert(playlist.id);
        if (!m_accounts.contains(playlist.id)) {
            m_accounts.emplace(playlist.id, std::make_unique<ProviderWatch<XtreamAccountInfoState>>(
                                                providerContainer(), xtreamAccountInfoProvider, playlist.id, &XtreamAccountInfoState::changed,
                                                [this] { showAccounts(); }));
        }
    }
    // Drops the watches of sources that left the list or are no longer Xtream.
    std::erase_if(m_accounts, [&](const auto &entry) { return !xtream.contains(entry.first); });
}

// Keeps a single statistics watch, for the active source; id 0 stands for no source. An unchanged
// id returns early, so a rebuild does not replace the running watch.
void ManageSourcesController::followStats()
{
    const qint64 activeId = m_active ? m_active->id : 0;
    if (activeId == m_statsFor)
        return;
    m_statsFor = activeId;
    m_stats.reset();
    if (activeId != 0) {
        m_stats = std::make_unique<ProviderWatch<PlaylistContentStatsState>>(providerContainer(), playlistContentStatsProvider, activeId,
                                                                             &PlaylistContentStatsState::changed, [this] { emit sourcesChanged(); });
    }
}

// Takes a snapshot of the watched accounts by source id. A watch without a holder yields a default
// state, and a source that isn't Xtream has no entry.
QHash<qint64, SourceAccountState> ManageSourcesController::accounts() const
{
    QHash<qint64, SourceAccountState> states;
    for (const auto &[id, watch] : m_accounts) {
        const XtreamAccountInfoState *account = watch->holder();
        states.insert(id, account ? SourceAccountState{!account->settled(), account->value()} : SourceAccountState{});
    }
    return states;
}

// Builds the values of the active source's card, or an empty map when there is none. The
// statistics keys are added only once the figures are known or have failed; until then only
// statsLoading is true.
QVariantMap ManageSourcesController::active() const
{
    if (!m_active)
        return {};
    const AppLocalizations &t = texts();
    QVariantMap values = SourceDisplay::of(*m_active, accounts().value(m_active->id), providerContainer().clock().now()).values;
    // The id check keeps figures watched for one source from appearing on another.
    const PlaylistContentStatsState *holder = m_stats && m_statsFor == m_active->id ? m_stats->holder() : nullptr;
    const std::optional<PlaylistContentStats> known = holder ? holder->value() : std::nullopt;
    const bool statsFailed = holder && holder->failed();
    // Known figures win over a failure: if both are present, the figures are shown.
    values.insert(QStringLiteral("statsLoading"), !known && !statsFailed);
    if (known) {
        const PlaylistContentStats &stats = *known;
        values.insert(QStringLiteral("counts"), SourceStatusFormat::formatCounts(stats.channelCount, stats.movieCount, stats.seriesCount));
        values.insert(QStringLiteral("moviesCoverage"), t.sourceTmdbMovies(SourceStatusFormat::formatCoverage(stats.movieCount, stats.moviesTmdbCount)));
        values.insert(QStringLiteral("moviesCoverageColor"), SourceStatusFormat::coverageColor(stats.movieCount, stats.moviesTmdbCount));
        values.insert(QStringLiteral("seriesCoverage"), t.sourceTmdbSeries(SourceStatusFormat::formatCoverage(stats.seriesCount, stats.seriesTmdbCount)));
        values.insert(QStringLiteral("seriesCoverageColor"), SourceStatusFormat::coverageColor(stats.seriesCount, stats.seriesTmdbCount));
    } else if (statsFailed) {
        values.insert(QStringLiteral("counts"), t.sourceNotAvailable());
        values.insert(QStringLiteral("moviesCoverage"), t.sourceNotAvailable());
        values.insert(QStringLiteral("seriesCoverage"), t.sourceNotAvailable());
    }
    return values;
}

QString ManageSourcesController::otherSubtitle() const
{
    if (m_displayed.isEmpty())
        return texts().sourceNoOther();
    return texts().sourceOtherCount(static_cast<int>(m_displayed.size()));
}

// Needs two sources to swap and a profile, since persistOrder stores an order only for a profile
// id above 0.
bool ManageSourcesController::reorderPossible() const
{
    return m_displayed.size() >= 2 && sources().profileId() > 0;
}

// Changes only the stored choice; the page follows when m_activeId reports the change and runs
// rebuild.
void ManageSourcesController::activate(qint64 playlistId)
{
    (*m_activeId)->setActivePlaylistId(sources().profileId(), playlistId);
}

// One refresh runs at a time, whichever source it is for; an id not in the list does nothing.
void ManageSourcesController::refresh(qint64 playlistId)
{
    if (m_refreshing)
        return;
    for (const Playlist &playlist : sources().playlists()) {
        if (playlist.id == playlistId)
            refreshSource(playlist);
    }
}

// Only asks for the stop. m_refreshing stays set until refreshSource resumes and clears it, so no
// other refresh can start before then.
void ManageSourcesController::cancelRefresh()
{
    if (refreshCancellable())
        m_refreshing->control.cancel.cancel(QStringLiteral("refresh cancelled by the user"));
    emit refreshChanged();
}

// Once writing has begun the refresh can no longer be stopped from here, and a stop already asked
// for isn't offered again.
bool ManageSourcesController::refreshCancellable() const
{
    return m_refreshing && !m_refreshing->control.cancel.isCancelled() && !m_refreshing->writing;
}

// Progress that arrives after the refresh has ended is dropped, as there is no running state left
// to hold it.
void ManageSourcesController::onRefreshProgress(const QString &text, int done, int total)
{
    if (!m_refreshing)
        return;
    m_refreshing->text = text;
    m_refreshing->done = done;
    m_refreshing->total = total;
    emit refreshChanged();
}

// The playlist is taken by value because the list it came from may be replaced while the coroutine
// is suspended. The callbacks hold a QPointer, as the page may be closed before the refresh ends.
QCoro::Task<> ManageSourcesController::refreshSource(Playlist playlist)
{
    const QPointer<ManageSourcesController> self(this);
    m_refreshing = RunningRefresh{.playlistId = playlist.id, .name = playlist.name};
    m_refreshing->control.onProgress = [self](int, const QString &text, int done, int total) {
        if (self)
            self->onRefreshProgress(text, done, total);
    };
    m_refreshing->control.onWriteStarted = [self] {
        if (self && self->m_refreshing) {
            self->m_refreshing->writing = true;
            emit self->refreshChanged();
        }
    };
    // Copied after both callbacks are set, so the copy carries them; it lives in the coroutine and
    // doesn't depend on m_refreshing.
    const RefreshControl control = m_refreshing->control;
    emit refreshChanged();
    std::exception_ptr failure;
    bool accountSaved = true;
    try {
        accountSaved = co_await serviceLocator().get<PlaylistRepository>().refreshSavingToAccount(
            playlist.id, QStringLiteral("manage_sources_manual_refresh"), control);
    } catch (...) {
        failure = std::current_exception();
    }
    // The running state is cleared before any message goes out, so a handler already finds the
    // refresh ended.
    if (self) {
        m_refreshing.reset();
        emit refreshChanged();
    }
    // The providers are invalidated even if the controller is gone, because other screens may read
    // them too; only the messages need it alive.
    ProviderContainer &container = providerContainer();
    if (failure) {
        container.invalidate(playlistsProvider);
        if (!self)
            co_return;
        // A stop by the user is reported as a success message, not as an error.
        if (RefreshCancelledException::is(failure))
            emit successMessage(texts().sourceRefreshCancelled());
        else
            emit errorMessage(texts().sourceRefreshError(SourceFailureTexts::playlistLoadErrorText(PlaylistLoadErrors::of(failure), SourceLoadRoad::refresh)));
        co_return;
    }
    invalidateSourceDependents(container);
    if (!self)
        co_return;
    // The refresh itself succeeded in both cases; accountSaved only chooses whether the user is
    // told that saving to the account failed.
    if (accountSaved)
        emit successMessage(texts().sourceRefreshed(playlist.name));
    else
        emit errorMessage(texts().sourceRefreshedNotSaved(playlist.name));
}

// Moves by keyboard steps: index 2 with delta -1 goes to 1, and the focus is asked to follow to 1.
// A refused move leaves the focus alone.
void ManageSourcesController::moveOther(int index, int delta)
{
    if (applyMove(index, index + delta))
        emit otherFocusRequested(index + delta);
}

void ManageSourcesController::dropOther(int from, int reportedTo)
{
    if (reorderPossible())
        applyMove(from, SourceOrder::dropTarget(from, reportedTo));
}

// Shows the new order at once and stores it afterwards. Returns false while an earlier order is
// being saved, with fewer than two sources, or when SourceOrder::move gives no result.
bool ManageSourcesController::applyMove(int from, int to)
{
    if (m_saving || m_displayed.size() < 2)
        return false;
    const std::optional<QList<qint64>> moved = SourceOrder::move(m_displayed, from, to);
    if (!moved)
        return false;
    // Set before rebuild, which takes the display order from it. m_saving is also set before
    // persistOrder, which clears it and may finish without suspending.
    m_localOrder = *moved;
    m_saving = true;
    emit savingChanged();
    rebuild();
    persistOrder(*moved);
    return true;
}

// Stores the order for the current profile and then releases m_saving, also after a failure.
// Without a profile nothing is stored and the flag is released straight away.
QCoro::Task<> ManageSourcesController::persistOrder(QList<qint64> ids)
{
    const QPointer<ManageSourcesController> self(this);
    const qint64 profileId = sources().profileId();
    const std::optional<qint64> activeId = m_active ? std::optional<qint64>(m_active->id) : std::nullopt;
    if (profileId > 0) {
        // The displayed ids leave out the active source, so its id is passed separately to make
        // the full order.
        const QList<qint64> order = SourceOrder::fullOrder(activeId, ids);
        try {
            co_await serviceLocator().get<PlaylistOrdersRepository>().saveOrderedPlaylistIds(order, profileId);
            providerContainer().invalidate(playlistsProvider);
        } catch (const std::exception &error) {
            if (self)
                emit errorMessage(texts().sourceOrderSaveError(QString::fromUtf8(error.what())));
        }
    }
    if (!self)
        co_return;
    m_saving = false;
    emit savingChanged();
}

void ManageSourcesController::requestAdd()
{
    whenEditsAllowed([this] { emit addAllowed(); });
}

void ManageSourcesController::requestEdit(qint64 playlistId)
{
    whenEditsAllowed([this, playlistId] { emit editAllowed(playlistId); });
}

void ManageSourcesController::requestDelete(qint64 playlistId)
{
    whenEditsAllowed([this, playlistId] { emit deleteAllowed(playlistId); });
}

// Runs the action only if edits are allowed and the controller still exists. The second check
// matters because the callers' lambdas capture a bare this.
QCoro::Task<> ManageSourcesController::whenEditsAllowed(std::function<void()> then)
{
    const QPointer<ManageSourcesController> self(this);
    const bool allowed = co_await maySourcesBeEdited(providerContainer(), ProfilePinDialogs::instance());
    if (allowed && self)
        then();
}

void ManageSourcesController::deleteSource(qint64 playlistId)
{
    if (m_deleting)
        return;
    runDeletion(playlistId);
}

// Deletes one source; m_deleting is set before the first suspension, so a second request is
// refused even while the permission is being asked for.
QCoro::Task<> ManageSourcesController::runDeletion(qint64 playlistId)
{
    m_deleting = true;
    emit deletingChanged();
    const QPointer<ManageSourcesController> self(this);
    // The deletion itself is an edit too, however its dialog was reached; unlocked already, it asks nothing.
    if (!co_await maySourcesBeEdited(providerContainer(), ProfilePinDialogs::instance())) {
        if (self) {
            m_deleting = false;
            emit deletingChanged();
        }
        co_return;
    }
    if (!self)
        co_return;
    bool failed = false;
    try {
        co_await serviceLocator().get<PlaylistRepository>().deletePlaylist(playlistId);
        // Inside the try, so dependents are renewed only after a successful deletion, and before
        // the controller check, so it happens even if the page has closed.
        invalidateSourceDependents(providerContainer());
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    m_deleting = false;
    emit deletingChanged();
    if (failed) {
        emit errorMessage(texts().sourceUnexpectedError());
        co_return;
    }
    emit deletionFinished();
    emit successMessage(texts().sourceDeleted());
}

void ManageSourcesController::openLegalMentions()
{
    if (!LegalMentions::open())
        emit errorMessage(texts().sourceLegalMentionsFailed());
}
