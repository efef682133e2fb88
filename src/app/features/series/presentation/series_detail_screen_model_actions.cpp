// The series page's actions on the series and its episodes: My list, an episode's watched mark and
// the downloads of an episode or a season.
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/errors/state_error.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/downloads/domain/canonical_id.h"
#include "features/downloads/presentation/download_requester.h"
#include "features/favorites/data/catalog/catalog_v2_favorite_controller.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/favorites/providers/favorite_paged_providers.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/providers/episode_progress_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/data/series_detail_favorites.h"
#include "features/series/domain/season_names.h"
#include "features/series/providers/series_detail_state.h"
#include "shared/utils/display_formatters.h"

#include <QPointer>

namespace {

const QString kLogCategory = QStringLiteral("Series");
const QString kSeriesItemType = QStringLiteral("SERIES");
const QString kDownloadsCategory = QStringLiteral("DOWNLOADS");

// The pair is built anew for each call from what the service locator holds at that moment. Without
// a favourites repository the result is empty, which readFavorite takes as nothing to do and
// writeFavorite reports as a failure. The catalogue controller is optional: it is passed on as a
// pointer that may be null.
std::optional<SeriesDetailFavorites> detailFavorites()
{
    FavoritesRepository *favorites = serviceLocator().tryGet<FavoritesRepository>();
    if (!favorites)
        return std::nullopt;
    return SeriesDetailFavorites(*favorites, serviceLocator().tryGet<CatalogV2FavoriteController>());
}

} // namespace

// The index counts into the episodes the state holds now. One outside that list, or a missing
// requester or state, is ignored without a notice.
void SeriesDetailScreenModel::downloadEpisode(DownloadRequester *requester, int index)
{
    if (!requester || !m_state || index < 0 || index >= int(m_state->episodes().size()))
        return;
    const SeriesData *series = shown();
    requester->downloadEpisode(m_state->episodes()[size_t(index)], shownSeasonNumber(), series ? std::optional<SeriesData>(*series) : std::nullopt);
}

// Uses the same three inputs as downloadEpisode (episode, shown season number, shown series), so
// the ids describe the episode a download from this row would be started for. A change to one of
// the two methods has to be made in the other as well.
QStringList SeriesDetailScreenModel::episodeDownloadCandidates(int index) const
{
    if (!m_state || index < 0 || index >= int(m_state->episodes().size()))
        return {};
    const SeriesData *series = shown();
    return CanonicalId::candidatesForEpisode(CanonicalId::episodeOf(
        m_state->episodes()[size_t(index)], shownSeasonNumber(), series ? std::optional<SeriesData>(*series) : std::nullopt));
}

// A negative season index means that no season is shown and gives an empty name. The state is read
// without a check of its own, so this relies on seasonIndex() being negative whenever there is no
// state.
QString SeriesDetailScreenModel::shownSeasonName() const
{
    const int season = seasonIndex();
    return season < 0 ? QString() : translateSeasonName(AppTexts::instance().table(), m_state->seasons()[size_t(season)].name);
}

QString SeriesDetailScreenModel::seasonDownloadTitle() const
{
    return AppTexts::instance().table().seriesDownloadSeasonTitle(shownSeasonName());
}

QString SeriesDetailScreenModel::seasonDownloadText() const
{
    if (!m_state)
        return {};
    const AppLocalizations &texts = AppTexts::instance().table();
    const std::vector<EpisodesData> &episodes = m_state->episodes();
    qint64 seconds = 0;
    // A negative duration counts as 0, so it can't shorten the sum: 1500, -1 and 1200 give 2700
    // seconds.
    for (const EpisodesData &episode : episodes)
        seconds += std::max<qint64>(episode.duration, 0);
    const QString count = texts.seriesEpisodeCount(qint64(episodes.size()));
    const std::optional<QString> length = formatRunningTime(texts, std::chrono::seconds(seconds));
    // When no running time can be formatted from the sum, the text names the episode count alone.
    return length ? texts.seriesDownloadSeasonTextWithLength(count, *length) : texts.seriesDownloadSeasonText(count);
}

void SeriesDetailScreenModel::downloadSeason(DownloadRequester *requester)
{
    if (!requester || !m_state || m_state->episodes().empty())
        return;
    const std::vector<EpisodesData> &episodes = m_state->episodes();
    // The rows are copied out of the state, because the catalogue branch hands them to a coroutine
    // that goes on after this method has returned.
    QList<EpisodesData> rows(episodes.begin(), episodes.end());
    const QString seasonName = shownSeasonName();
    // A catalogue series first needs its mirrored row, which takes an asynchronous step; any other
    // series goes to the requester at once with the row already shown. The coroutine's end is not
    // waited for here, and it reports its own failures.
    if (m_catalogView) {
        downloadCatalogueSeason(requester, std::move(rows), shownSeasonNumber(), seasonName, *m_catalogView);
        return;
    }
    const SeriesData *series = shown();
    requester->downloadSeason(rows, shownSeasonNumber(), series ? std::optional<SeriesData>(*series) : std::nullopt, seasonName);
}

// All parameters are taken by value, so the coroutine owns them across its suspension. References
// to the caller's locals or to m_catalogView could dangle by the time it resumes. The requester
// comes as a QPointer, which turns null if the object is destroyed meanwhile.
QCoro::Task<> SeriesDetailScreenModel::downloadCatalogueSeason(QPointer<DownloadRequester> requester, QList<EpisodesData> episodes,
                                                               qint64 seasonNumber, QString seasonName, CatalogV2SeriesView series)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    // Only episodes the catalogue can give a play address for are downloaded.
    episodes.removeIf([](const EpisodesData &episode) { return episode.catalogV2EpisodeId.value_or(QString()).trimmed().isEmpty(); });
    std::optional<SeriesData> mirrored;
    try {
        // A missing mirror is thrown as an error so that it takes the same way out as a failed
        // mirroring: one log entry and one notice.
        CatalogSeriesMirror *mirror = serviceLocator().tryGet<CatalogSeriesMirror>();
        if (!mirror)
            throw StateError(QStringLiteral("No catalogue mirror"));
        // The download keeps the series' row as the catalogue describes it now.
        mirrored = co_await mirror->ensureSeriesMirror(series);
    } catch (...) {
        // The log entry uses only the coroutine's own copies and is written even when the model is
        // gone. Only the notice below needs the model alive.
        diagnostics().warning(kDownloadsCategory, QStringLiteral("Catalog V2 season download mirror failed seriesItemId=%1 season=%2: ")
                                                      .arg(series.catalogItemId)
                                                      .arg(seasonNumber)
                                                      + redactedErrorText(std::current_exception()));
        if (self)
            emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().downloadUnableToStart());
        co_return;
    }
    // Both objects may have been destroyed while the mirror was awaited. A season left without
    // episodes by the filter above also ends here, with no notice.
    if (!self || !requester || episodes.isEmpty())
        co_return;
    requester->downloadSeason(episodes, seasonNumber, mirrored, seasonName);
}

QString SeriesDetailScreenModel::episodeHeading(int index) const
{
    if (!m_state || index < 0 || index >= int(m_state->episodes().size()))
        return {};
    const EpisodesData &episode = m_state->episodes()[size_t(index)];
    // A TMDB title that is missing or only spaces gives way to the episode's own name.
    const QString tmdbTitle = episode.tmdbTitle.value_or(QString()).trimmed();
    // Episode 3 named Pilot, without a TMDB title, reads "E3 · Pilot". The title is put in last,
    // so a percent sign and digit inside it are not taken for a placeholder.
    return QStringLiteral("E%1 · %2").arg(episode.episodeNumber).arg(tmdbTitle.isEmpty() ? episode.name : tmdbTitle);
}

void SeriesDetailScreenModel::toggleEpisodeWatched(int index)
{
    if (!m_state || index < 0 || index >= int(m_state->episodes().size()))
        return;
    const QModelIndex row = m_episodes.index(index);
    // The current mark comes from the list model, not from the episode row, and its opposite is
    // written. This relies on m_episodes holding the same episodes in the same order as the state.
    // Nothing is changed in the model here; writeEpisodeWatched invalidates the progress provider
    // once the write has ended.
    writeEpisodeWatched(m_state->episodes()[size_t(index)].id, !m_episodes.data(row, SeriesEpisodeListModel::WatchedRole).toBool());
}

QCoro::Task<> SeriesDetailScreenModel::writeEpisodeWatched(qint64 episodeId, bool watched)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    // Copied to a local because the model, and m_container with it, may be gone after the wait,
    // while the provider must be invalidated even then.
    ProviderContainer *container = m_container;
    EpisodeWatchRepository *episodes = serviceLocator().tryGet<EpisodeWatchRepository>();
    const AppLocalizations &texts = AppTexts::instance().table();
    // Stays false both when there is no repository and when the write throws, so the two cases end
    // in the same error notice.
    bool written = false;
    try {
        if (episodes) {
            co_await episodes->markEpisodeWatched(episodeId, watched, profileId());
            written = true;
        }
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Episode watched mark not changed: ") + redactedErrorText(std::current_exception()));
    }
    // A write that failed half-way may still have reached the store: the cards read what it holds.
    container->invalidate(seasonProgressProvider);
    if (!self)
        co_return;
    if (written)
        emit noticeRequested(QStringLiteral("success"), watched ? texts.seriesEpisodeMarkedWatched() : texts.seriesEpisodeMarkedUnwatched());
    else
        emit noticeRequested(QStringLiteral("error"), texts.seriesEpisodeWatchedFailed());
}

// Runs quietly: a failure is only logged and the last known m_favorite stays. The signal is sent
// only when the value read differs from the one held.
QCoro::Task<> SeriesDetailScreenModel::readFavorite()
{
    const QPointer<SeriesDetailScreenModel> self(this);
    std::optional<SeriesDetailFavorites> favorites = detailFavorites();
    if (!favorites || !m_opened)
        co_return;
    const QString profile = m_container->read(activeProfileIdProvider)->value().toString();
    try {
        const bool favorite = co_await favorites->isFavorite(*m_opened, profile);
        if (self && favorite != m_favorite) {
            m_favorite = favorite;
            emit favoriteChanged();
        }
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series favourite state unread: ") + redactedErrorText(std::current_exception()));
    }
}

void SeriesDetailScreenModel::toggleFavorite()
{
    // While one write is under way further presses are dropped, so two toggles can't overlap. The
    // check on m_opened belongs here too, as writeFavorite dereferences it without asking.
    if (!m_favoriteWriting && m_opened)
        writeFavorite();
}

QCoro::Task<> SeriesDetailScreenModel::writeFavorite()
{
    const QPointer<SeriesDetailScreenModel> self(this);
    ProviderContainer *container = m_container;
    std::optional<SeriesDetailFavorites> favorites = detailFavorites();
    const AppLocalizations &texts = AppTexts::instance().table();
    if (!favorites) {
        emit noticeRequested(QStringLiteral("error"), texts.seriesMyListFailed());
        co_return;
    }
    // Set only after the early exit above, which would otherwise leave the flag on and block every
    // later toggle.
    m_favoriteWriting = true;
    // The id and the profile are read before the wait, since m_opened can't be touched afterwards
    // if the model has been destroyed.
    const QString itemId = QString::number(m_opened->id);
    const QString profile = container->read(activeProfileIdProvider)->value().toString();
    // Still empty after the try block when the toggle threw; otherwise it holds the new state,
    // which may be false for a series just removed.
    std::optional<bool> favorite;
    try {
        favorite = co_await favorites->toggle(*m_opened, profile);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series favourite not changed: ") + redactedErrorText(std::current_exception()));
    }
    // A write that failed half-way may still have reached the store: the views read what it holds.
    invalidateAllFavoritesProviders(*container);
    // Like the call before it, this goes through the local container pointer and runs before the
    // check on self, so other views are refreshed even if the page was closed during the write.
    container->invalidate(isFavoriteProvider, FavoriteItemKey{itemId, kSeriesItemType});
    if (!self)
        co_return;
    // Cleared before both the failure exit and the signals, so a listener that reacts at once can
    // start another toggle.
    m_favoriteWriting = false;
    if (!favorite) {
        emit noticeRequested(QStringLiteral("error"), texts.seriesMyListFailed());
        // The outcome of a failed write is unknown, so the stored state is read again instead of
        // keeping the old value on trust.
        readFavorite();
        co_return;
    }
    m_favorite = *favorite;
    emit favoriteChanged();
    emit noticeRequested(QStringLiteral("success"), *favorite ? texts.seriesAddedToMyList() : texts.seriesRemovedFromMyList());
}
