#include "features/sources/presentation/manage_sources_controller.h"

#include "core/config/feature_flags.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "di/service_locator.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_parser.h"
#include "features/auth/data/auth_repository.h"
#include "features/playlist/data/background_task.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/data/playlist_orders_repository.h"
#include "features/sources/data/source_content_counts_repository.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/domain/source_order.h"
#include "features/sources/domain/source_status_format.h"
#include "features/sources/presentation/legal_mentions.h"
#include "features/sources/providers/source_list_providers.h"

#include <QPointer>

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

// The backend's counts of the profile's published catalogues; none without a backend profile, without
// the server catalogue, or when the backend has none. The application has no offline mode yet that
// would also rule the request out.
QCoro::Task<std::optional<SourceContentCountsMap>> backendContentCounts()
{
    ServiceLocator &locator = serviceLocator();
    const std::optional<Profile> &profile = providerContainer().read(activeProfileNotifierProvider)->valueOrNull();
    const QString backendProfileId = profile ? profile->backendId.value_or(QString()).trimmed() : QString();
    if (backendProfileId.isEmpty() || !FeatureFlags::catalogV2VodEnabled())
        co_return std::nullopt;
    try {
        SourceContentCountsRepository repository(locator.get<HttpClient>(), locator.get<AuthRepository>());
        co_return co_await repository.fetch(backendProfileId);
    } catch (...) {
        diagnostics().warning(QStringLiteral("Sources"), QStringLiteral("[Sources] Backend content counts unavailable: ") + redactedErrorText(std::current_exception()));
    }
    co_return std::nullopt;
}

// The figures of a published server catalogue, when the backend has them for this source.
std::optional<PlaylistContentStats> publishedStats(const std::optional<SourceContentCountsMap> &counts, const QString &backendId)
{
    if (!counts || !counts->contains(backendId))
        return std::nullopt;
    const SourceContentCounts &entry = counts->value(backendId);
    if (!entry.hasPublishedCatalog)
        return std::nullopt;
    return PlaylistContentStats{entry.liveCount, entry.movieCount, entry.seriesCount, entry.tmdbMatchedMovieCount, entry.tmdbMatchedSeriesCount};
}

} // namespace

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

QString ManageSourcesController::status() const
{
    return m_status;
}

QString ManageSourcesController::errorText() const
{
    return SensitiveDataRedactor::redactText(sources().errorText());
}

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
    if (!m_active && !playlists.isEmpty())
        m_active = playlists.constFirst();
    QList<Playlist> others;
    for (const Playlist &playlist : playlists) {
        if (!m_active || playlist.id != m_active->id)
            others.append(playlist);
    }
    if (others.isEmpty())
        m_localOrder.reset();
    else
        m_localOrder = SourceOrder::syncLocalOrder(m_localOrder, idsOf(others));
    QList<Playlist> displayed;
    for (const qint64 id : m_localOrder.value_or(QList<qint64>())) {
        for (const Playlist &playlist : others) {
            if (playlist.id == id)
                displayed.append(playlist);
        }
    }
    m_displayed = idsOf(displayed);
    loadAccounts(playlists);
    if (m_active && m_active->id != m_statsFor)
        loadStats(m_active->id);
    m_others->setCards(displayed, m_accounts, providerContainer().clock().now());
    emit sourcesChanged();
}

QVariantMap ManageSourcesController::active() const
{
    if (!m_active)
        return {};
    const AppLocalizations &t = texts();
    QVariantMap values = SourceDisplay::of(*m_active, m_accounts.value(m_active->id), providerContainer().clock().now()).values;
    const bool statsKnown = m_activeStats && m_statsFor == m_active->id;
    values.insert(QStringLiteral("statsLoading"), !statsKnown && !m_statsFailed);
    if (statsKnown) {
        const PlaylistContentStats &stats = *m_activeStats;
        values.insert(QStringLiteral("counts"), SourceStatusFormat::formatCounts(stats.channelCount, stats.movieCount, stats.seriesCount));
        values.insert(QStringLiteral("moviesCoverage"), t.sourceTmdbMovies(SourceStatusFormat::formatCoverage(stats.movieCount, stats.moviesTmdbCount)));
        values.insert(QStringLiteral("moviesCoverageColor"), SourceStatusFormat::coverageColor(stats.movieCount, stats.moviesTmdbCount));
        values.insert(QStringLiteral("seriesCoverage"), t.sourceTmdbSeries(SourceStatusFormat::formatCoverage(stats.seriesCount, stats.seriesTmdbCount)));
        values.insert(QStringLiteral("seriesCoverageColor"), SourceStatusFormat::coverageColor(stats.seriesCount, stats.seriesTmdbCount));
    } else if (m_statsFailed) {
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

bool ManageSourcesController::reorderPossible() const
{
    return m_displayed.size() >= 2 && sources().profileId() > 0;
}

void ManageSourcesController::loadAccounts(const QList<Playlist> &playlists)
{
    for (const Playlist &playlist : playlists) {
        if (!playlist.isXtream() || m_accounts.contains(playlist.id))
            continue;
        // Without an address and both credentials the portal is not asked.
        if (playlist.url.isEmpty() || playlist.username.isEmpty() || playlist.password.isEmpty()) {
            m_accounts.insert(playlist.id, SourceAccountState{false, std::nullopt});
            continue;
        }
        m_accounts.insert(playlist.id, SourceAccountState{});
        loadAccount(playlist);
    }
}

QCoro::Task<> ManageSourcesController::loadAccount(Playlist playlist)
{
    const QPointer<ManageSourcesController> self(this);
    SourceAccountState state{false, std::nullopt};
    try {
        const XtreamSource source{playlist.url, playlist.username, playlist.password,
                                  playlist.userAgent.isEmpty() ? std::nullopt : std::optional<QString>(playlist.userAgent)};
        state.info = co_await serviceLocator().get<XtreamParser>().fetchAccountInfo(source);
    } catch (...) {
        state.info.reset();
    }
    if (!self)
        co_return;
    m_accounts.insert(playlist.id, state);
    rebuild();
}

QCoro::Task<> ManageSourcesController::loadStats(qint64 playlistId)
{
    m_statsFor = playlistId;
    m_activeStats.reset();
    m_statsFailed = false;
    const QPointer<ManageSourcesController> self(this);
    std::optional<PlaylistContentStats> stats;
    bool failed = false;
    const std::optional<Playlist> source = m_active && m_active->id == playlistId ? m_active : std::nullopt;
    try {
        if (source && source->isXtream() && !source->backendId.isEmpty())
            stats = publishedStats(co_await backendContentCounts(), source->backendId);
        if (!stats)
            stats = co_await serviceLocator().get<PlaylistRepository>().getPlaylistContentStats(playlistId);
    } catch (...) {
        failed = true;
    }
    if (!self || m_statsFor != playlistId)
        co_return;
    m_activeStats = stats;
    m_statsFailed = failed;
    emit sourcesChanged();
}

void ManageSourcesController::activate(qint64 playlistId)
{
    (*m_activeId)->setActivePlaylistId(sources().profileId(), playlistId);
}

void ManageSourcesController::refresh(qint64 playlistId)
{
    for (const Playlist &playlist : sources().playlists()) {
        if (playlist.id == playlistId)
            refreshSource(playlist);
    }
}

QCoro::Task<> ManageSourcesController::refreshSource(Playlist playlist)
{
    const QPointer<ManageSourcesController> self(this);
    std::exception_ptr failure;
    try {
        co_await serviceLocator().get<PlaylistRepository>().syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"));
    } catch (...) {
        failure = std::current_exception();
    }
    ProviderContainer &container = providerContainer();
    if (failure) {
        container.invalidate(playlistsProvider);
        if (self)
            emit errorMessage(texts().sourceRefreshError(SourceFailureTexts::playlistLoadErrorText(PlaylistLoadErrors::of(failure))));
        co_return;
    }
    invalidateSourceDependents(container);
    if (self) {
        m_statsFor = 0;
        emit successMessage(texts().sourceRefreshed(playlist.name));
    }
}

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

bool ManageSourcesController::applyMove(int from, int to)
{
    if (m_saving || m_displayed.size() < 2)
        return false;
    const std::optional<QList<qint64>> moved = SourceOrder::move(m_displayed, from, to);
    if (!moved)
        return false;
    m_localOrder = *moved;
    m_saving = true;
    emit savingChanged();
    rebuild();
    persistOrder(*moved);
    return true;
}

QCoro::Task<> ManageSourcesController::persistOrder(QList<qint64> ids)
{
    const QPointer<ManageSourcesController> self(this);
    const qint64 profileId = sources().profileId();
    const std::optional<qint64> activeId = m_active ? std::optional<qint64>(m_active->id) : std::nullopt;
    if (profileId > 0) {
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

void ManageSourcesController::deleteSource(qint64 playlistId)
{
    if (m_deleting)
        return;
    runDeletion(playlistId);
}

QCoro::Task<> ManageSourcesController::runDeletion(qint64 playlistId)
{
    m_deleting = true;
    emit deletingChanged();
    const QPointer<ManageSourcesController> self(this);
    bool failed = false;
    try {
        co_await serviceLocator().get<PlaylistRepository>().deletePlaylist(playlistId);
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
