// A catalogue series' versions on its page: the series plays in one version (a parent stream), and an
// episode offered by several provider streams asks which one plays it. The episode is mirrored bound to
// the stream chosen, which the player then asks the play address of.
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/catalog_v2/domain/catalog_v2_season_views.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/series/domain/catalog_v2_version_choice.h"
#include "features/series/providers/series_detail_state.h"

#include <QPointer>

namespace {

const QString kLogCategory = QStringLiteral("Series");

QVariantList variantsOf(const QList<SourceOption> &options)
{
    QVariantList list;
    for (const SourceOption &option : options)
        list.append(option.toVariant());
    return list;
}

// "episode:42", " 42 " and "42" name one episode.
QString episodeKey(const std::optional<QString> &id)
{
    // A missing id and a blank one both come out as an empty key, which catalogueEpisode takes as
    // "no id". Text that does not decode as a catalogue id is kept trimmed, as its own key.
    const QString trimmed = id.value_or(QString()).trimmed();
    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(trimmed);
    return ref ? ref->id : trimmed;
}

} // namespace

QCoro::Task<> SeriesDetailScreenModel::readCatalogueVersions(quint64 generation)
{
    // The model can be destroyed while the reads below are suspended. After them self is tested
    // before any member is touched, and the catch block uses no member at all.
    const QPointer<SeriesDetailScreenModel> self(this);
    CatalogV2PlaybackServices *catalog = serviceLocator().tryGet<CatalogV2PlaybackServices>();
    if (!catalog || !m_catalogView)
        co_return;
    // Copied because m_catalogView may be replaced while the coroutine waits; both reads must
    // speak of the same series.
    const CatalogV2SeriesView series = *m_catalogView;
    try {
        const QSet<QString> hidden = co_await loadedHiddenCategories(*m_container, hiddenSeriesCategoriesProvider);
        const CatalogV2SeriesEpisodesPage page = co_await catalog->listSeriesEpisodes(series.catalogItemId, hidden, series.catalogProfileId);
        QList<CatalogV2SeasonView> seasons = co_await catalog->seasonViews(page, series, hidden, series.catalogStreamId);
        // A generation that moved on during the reads means this answer belongs to an earlier
        // load, so it is dropped instead of overwriting newer seasons.
        if (!self || generation != m_generation)
            co_return;
        m_catalogSeasons = std::move(seasons);
        emit changed();
        // Comes after m_catalogSeasons is stored, since mirrorListedEpisodes returns at once
        // without it.
        mirrorListedEpisodes(generation);
    } catch (...) {
        // The episodes still play in the version the catalogue gives them.
        diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 series versions unread: ") + redactedErrorText(std::current_exception()));
    }
}

QList<CatalogV2EpisodeStreamSummary> SeriesDetailScreenModel::seriesVersions() const
{
    return m_catalogSeasons ? catalogV2SeriesVersions(*m_catalogSeasons) : QList<CatalogV2EpisodeStreamSummary>();
}

std::optional<QString> SeriesDetailScreenModel::seriesVersion() const
{
    // The version picked by the user wins over the one the catalogue gives; with neither, there is
    // no version.
    return m_seriesVersion ? m_seriesVersion : (m_catalogView ? std::optional<QString>(m_catalogView->catalogStreamId) : std::nullopt);
}

QVariantList SeriesDetailScreenModel::versionOptions() const
{
    const std::optional<CatalogV2VersionChoice> choice = selectSeriesVersion(seriesVersion(), sourcePickerTitle(), seriesVersions());
    return choice ? variantsOf(choice->options) : QVariantList();
}

QVariantMap SeriesDetailScreenModel::currentVersionOption() const
{
    const std::optional<CatalogV2VersionChoice> choice = selectSeriesVersion(seriesVersion(), sourcePickerTitle(), seriesVersions());
    return choice ? choice->options[choice->current].toVariant() : QVariantMap();
}

bool SeriesDetailScreenModel::alternateVersionActive() const
{
    // Picking the catalogue's own version again sets m_seriesVersion but gives false here, so
    // playCatalogueEpisode goes back to the ordinary way of playing.
    return m_seriesVersion && m_catalogView && *m_seriesVersion != m_catalogView->catalogStreamId;
}

void SeriesDetailScreenModel::chooseSeriesVersion(int versionIndex)
{
    const QList<CatalogV2EpisodeStreamSummary> versions = seriesVersions();
    // The index counts in seriesVersions(), which is worked out afresh here, so an index from a
    // longer, older list is ignored.
    if (versionIndex < 0 || versionIndex >= versions.size())
        return;
    m_seriesVersion = versions[versionIndex].parentStreamId;
    emit changed();
}

// Finds the catalogue's view of a listed row, bound to the series' version where that version
// offers it. Gives nothing until both the state and the catalogue's seasons are there.
std::optional<CatalogV2EpisodeView> SeriesDetailScreenModel::catalogueEpisode(int index) const
{
    if (!m_catalogSeasons || !m_state || index < 0 || index >= int(m_state->episodes().size()))
        return std::nullopt;
    const EpisodesData &row = m_state->episodes()[size_t(index)];
    const QString key = episodeKey(row.catalogV2EpisodeId);
    const qint64 seasonNumber = shownSeasonNumber();
    for (const CatalogV2SeasonView &season : *m_catalogSeasons)
        for (const CatalogV2EpisodeView &episode : season.episodes) {
            // A row with an id is matched by id alone and never falls back to numbers. Without
            // one, the shown season and the episode number decide: row 3 while season 2 is shown
            // matches only season 2, episode 3.
            const bool same = !key.isEmpty() ? episodeKey(episode.catalogEpisodeId) == key
                                             : episode.seasonNumber == seasonNumber && episode.episodeNumber == row.episodeNumber;
            if (!same)
                continue;
            // The episode in the series' version, when it is offered there.
            const std::optional<QString> version = seriesVersion();
            for (const CatalogV2EpisodeStreamSummary &stream : episode.streams)
                if (version && stream.parentStreamId == *version)
                    return catalogV2EpisodeWithStream(episode, stream);
            // Not offered in the series' version: the episode is returned as the catalogue lists
            // it, so it stays playable.
            return episode;
        }
    return std::nullopt;
}

// True means the question was put and nothing plays yet; playEpisodeVersion carries on with the
// answer. False leaves the playing to the caller.
bool SeriesDetailScreenModel::askEpisodeVersion(int index)
{
    const std::optional<CatalogV2EpisodeView> episode = catalogueEpisode(index);
    const std::optional<CatalogV2VersionChoice> choice = episode ? selectEpisodeSource(*episode, sourcePickerTitle()) : std::nullopt;
    if (!choice)
        return false;
    // Kept because the answer is only an index into this episode's streams. It is set before the
    // signal, as a directly connected slot may answer during the emit.
    m_versionAsked = episode;
    emit episodeVersionChoiceRequested(index, variantsOf(choice->options), choice->title, choice->options[choice->current].toVariant());
    return true;
}

void SeriesDetailScreenModel::playEpisodeVersion(int index, int streamIndex)
{
    // m_playStarting turns away a second pick while the first is still being mirrored. m_opened is
    // tested because playMirrored reads its id without asking.
    if (m_playStarting || !m_versionAsked || streamIndex < 0 || streamIndex >= m_versionAsked->streams.size() || !m_opened)
        return;
    const CatalogV2EpisodeStreamSummary stream = m_versionAsked->streams[streamIndex];
    // The version picked for an episode becomes the series' own.
    if (stream.parentStreamId != seriesVersion())
        m_seriesVersion = stream.parentStreamId;
    emit changed();
    playMirrored(index, catalogV2EpisodeWithStream(*m_versionAsked, stream));
}

// The episode is taken by value: the coroutine outlives the call, and callers pass temporaries or
// locals that would be gone after the first suspension.
QCoro::Task<> SeriesDetailScreenModel::playMirrored(int index, CatalogV2EpisodeView episode)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    CatalogSeriesMirror *mirror = serviceLocator().tryGet<CatalogSeriesMirror>();
    const qint64 seriesId = m_opened->id;
    // Set before the first co_await, so it already holds when the caller gets control back. It is
    // cleared below after success and failure alike.
    m_playStarting = true;
    bool mirrored = false;
    try {
        if (mirror) {
            co_await mirror->ensureEpisodeMirror(episode, seriesId);
            mirrored = true;
        }
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 episode version not mirrored: ") + redactedErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    m_playStarting = false;
    // Play starts only once the mirror has taken the chosen stream. A missing mirror service
    // leaves mirrored false too and ends in the same notice as an error.
    if (mirrored)
        play(index);
    else
        emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().seriesPlayFailed());
}

void SeriesDetailScreenModel::playCatalogueEpisode(int index)
{
    // A negative index stands for the episode that episodeIndex() names. The resolved row serves
    // the version steps; playOrAskSource and play below get the index as it came.
    const int row = index >= 0 ? index : episodeIndex();
    if (askEpisodeVersion(row))
        return;
    // The episode is mirrored again only for a version other than the catalogue's own.
    const std::optional<CatalogV2EpisodeView> episode = alternateVersionActive() ? catalogueEpisode(row) : std::nullopt;
    if (episode)
        playMirrored(row, *episode);
    else if (m_state)
        playOrAskSource(index);
    else
        play(index);
}

QCoro::Task<> SeriesDetailScreenModel::mirrorListedEpisodes(quint64 generation)
{
    // A catalogue series known here by its row alone gets its episodes' rows from the catalogue's listing.
    CatalogSeriesMirror *mirror = serviceLocator().tryGet<CatalogSeriesMirror>();
    if (m_listingMirrored || !mirror || !m_catalogSeasons || !m_opened || m_status != NoSeasons)
        co_return;
    // Set before the first co_await, so a second call during the writes returns at once.
    m_listingMirrored = true;
    const QPointer<SeriesDetailScreenModel> self(this);
    // A copy, because the loop suspends at each episode and m_catalogSeasons may be replaced
    // meanwhile. The loop uses only locals, so it can also run on after the model is gone.
    const QList<CatalogV2SeasonView> seasons = *m_catalogSeasons;
    const qint64 seriesId = m_opened->id;
    try {
        for (const CatalogV2SeasonView &season : seasons)
            for (const CatalogV2EpisodeView &episode : season.episodes)
                if (!episode.catalogEpisodeId.value_or(QString()).trimmed().isEmpty())
                    co_await mirror->ensureEpisodeMirror(episode, seriesId);
    } catch (...) {
        // An error ends the loop at that episode, yet the reload below still runs and can show
        // those mirrored before it.
        diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 series episodes not mirrored: ") + redactedErrorText(std::current_exception()));
    }
    if (self && generation == m_generation)
        reload();
}
