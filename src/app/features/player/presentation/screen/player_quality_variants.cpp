/*
 * Collects the other versions of the movie or episode being played, publishes them in the screen's
 * fields, and restarts playback on the version the viewer picks. A refresh goes from the
 * eligibility check through the movie or episode loader to one apply step, which also rebuilds the
 * screen. The picker works later from the published list, so it runs no lookup of its own. Much of
 * the work is suspended coroutines, so results are checked against a screen guard, and in a
 * refresh also against a request number, before shared fields are touched.
 */
#include "features/player/presentation/screen/player_quality_variants.h"

#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/string_cleaner.h"
#include "domain/movies/movie_item.h"
#include "features/player/data/catalog_playback_resolution.h"
#include "features/player/data/player_catalog_lookups.h"
#include "features/player/domain/episodes/episode_identity.h"
#include "features/player/domain/live/zap_rules.h"
#include "features/player/domain/next_episode.h"
#include "features/player/domain/tracks/quality_variant_rules.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_start_sequence.h"
#include "features/playlist/data/playlist_repository.h"

#include <algorithm>
#include <numeric>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

// Falls from the resolution to the cleaned group name and then to a numbered source. The
// uncategorized placeholder counts as no group, so a row at position 2 with no resolution and that
// group becomes "Source 2".
QString labelForSeries(const SeriesData &row, int position)
{
    const QString resolution = row.resolution.value_or(QString()).trimmed();
    if (!resolution.isEmpty())
        return resolution;
    const QString group = StringCleaner::cleanCategoryName(row.groupTitle).trimmed();
    if (!group.isEmpty() && group != Channel::kUncategorized())
        return group;
    return QStringLiteral("Source %1").arg(position);
}

} // namespace

// Works on a copy of the current channel, because the field may name another item by the time the
// lookup returns.
QCoro::Task<> PlayerQualityVariants::refreshOnDemandQualityVariants()
{
    const PlayerScreenFields &fields = m_screen.fields();
    const Channel current = fields.currentChannel;
    // For a merged live channel the variant list is left as it stands; going on would reach the
    // branch below, which can empty it.
    if (fields.currentAggregatedChannel && current.isLive())
        co_return;
    // An item that cannot have variants clears the list, so the versions of the previous item do
    // not stay on offer.
    if (!QualityVariantRules::isOnDemandQualityEligible(current)) {
        applyOnDemandQualityVariants({}, std::nullopt);
        co_return;
    }
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // Numbers the refreshes so that a slow one cannot overwrite a newer one: if calls 1 and 2
    // overlap, call 1 resumes, finds the counter at 2 and drops its result.
    const int request = ++m_requestId;
    try {
        const QList<Channel> variants = co_await loadOnDemandQualityVariants(current);
        // The guard is tested first, since the counter and the screen may no longer exist after
        // the wait. The target comparison also drops the result when the viewer moved on without a
        // new request being numbered.
        if (!self || request != m_requestId ||
            !QualityVariantRules::isSameQualityVariantTarget(current, m_screen.fields().currentChannel))
            co_return;
        applyOnDemandQualityVariants(variants, QualityVariantRules::selectCurrentQualityVariant(variants, current));
    } catch (...) {
        diagnostics().debug(kCategory, QStringLiteral("Failed to load on-demand quality variants: ") +
                                           ErrorDescription(std::current_exception()).text);
        // A failed lookup is treated as no variants, but only if no newer refresh has started
        // whose list this would wipe.
        if (self && request == m_requestId)
            applyOnDemandQualityVariants({}, std::nullopt);
    }
}

// Picks the loader by item type; anything eligible that is not an episode is looked up as a movie.
// The channel is taken by value so that the coroutine keeps its own copy while suspended.
QCoro::Task<QList<Channel>> PlayerQualityVariants::loadOnDemandQualityVariants(Channel channel)
{
    if (!QualityVariantRules::isOnDemandQualityEligible(channel))
        co_return QList<Channel>();
    if (channel.itemType == QLatin1String("EPISODE"))
        co_return co_await loadEpisodeQualityVariants(channel);
    co_return co_await loadMovieQualityVariants(channel);
}

// Builds one channel per movie row that shares the TMDB id within the profile. Each gets a label
// from its resolution, else its source's name, else its place in the list.
QCoro::Task<QList<Channel>> PlayerQualityVariants::loadMovieQualityVariants(Channel channel)
{
    // Copied before the first wait. The code after each wait uses this copy and not the screen,
    // which is why this loader carries no guard, unlike the episode loader.
    const PlayerServices services = m_screen.services();
    const QString tmdbId = channel.tmdbId.trimmed();
    const qint64 profileId = services.environment ? services.environment->activeProfileIdInt() : 0;
    if (tmdbId.isEmpty() || profileId <= 0 || !services.playlists ||
        channel.streamUrl.trimmed().startsWith(QLatin1String("catalog-v2://stream/")))
        co_return QList<Channel>();
    // The environment needs no null check here: without one the profile id is 0 and the condition
    // above has already returned.
    const QSet<QString> hidden = services.environment->hiddenMovieCategories();
    const QList<MovieItem> rows = co_await services.playlists->getMovieVariants(tmdbId, profileId, hidden);
    // A single row leaves nothing to choose from, so it is reported as no variants.
    if (rows.size() < 2)
        co_return QList<Channel>();
    QHash<qint64, QString> sourceNames;
    QHash<qint64, QString> labels;
    QList<qint64> ids;
    for (int position = 0; position < rows.size(); ++position) {
        const MovieItem &row = rows.at(position);
        ids.append(row.id);
        QString label = row.resolution.value_or(QString()).trimmed();
        if (label.isEmpty()) {
            // Names are looked up once per source and kept even when empty, so several rows from a
            // source that is missing or unnamed do not repeat the query.
            if (!sourceNames.contains(row.playlistId)) {
                const std::optional<Playlist> source = co_await services.playlists->getPlaylistById(row.playlistId);
                sourceNames.insert(row.playlistId, source ? source->name.trimmed() : QString());
            }
            label = sourceNames.value(row.playlistId);
        }
        if (label.isEmpty())
            label = QStringLiteral("Source %1").arg(position + 1);
        labels.insert(row.id, label);
    }
    // The ids are passed beside the labels because the hash does not keep the row order.
    const QHash<qint64, QString> numbered = QualityVariantRules::dedupeVariantLabels(ids, labels);
    QList<Channel> variants;
    for (const MovieItem &row : rows) {
        Channel variant = row.toLegacyChannel();
        // The label travels in originalName, which is where savePreferredVariant reads it back.
        variant.originalName = numbered.value(row.id);
        variants.append(variant);
    }
    co_return variants;
}

// Finds variants at series level first, then looks for the same episode in each series found.
QCoro::Task<QList<Channel>> PlayerQualityVariants::loadEpisodeQualityVariants(Channel channel)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const PlayerServices services = m_screen.services();
    const qint64 profileId = services.environment ? services.environment->activeProfileIdInt() : 0;
    if (!services.playlists || !services.db || profileId <= 0)
        co_return QList<Channel>();
    QString tmdbId = channel.tmdbId.trimmed();
    // An episode without its own TMDB id borrows that of its series. If neither has one, other
    // sources cannot be matched and the result is empty.
    if (tmdbId.isEmpty() && channel.seriesId && *channel.seriesId > 0) {
        PlayerCatalogLookups lookups(*services.db);
        if (const std::optional<SeriesSummary> series = co_await lookups.series(*channel.seriesId))
            tmdbId = series->tmdbId.value_or(QString());
    }
    if (tmdbId.isEmpty())
        co_return QList<Channel>();
    const std::vector<SeriesData> rows = co_await services.playlists->getSeriesVariants(tmdbId, profileId);
    if (rows.size() < 2)
        co_return QList<Channel>();
    QHash<qint64, QString> labels;
    QList<qint64> ids;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        ids.append(rows[position].id);
        // The position is made one-based for the label, so the first unnamed row reads "Source 1"
        // and not "Source 0".
        labels.insert(rows[position].id, labelForSeries(rows[position], int(position) + 1));
    }
    const QHash<qint64, QString> numbered = QualityVariantRules::dedupeVariantLabels(ids, labels);
    QList<Channel> variants;
    for (const SeriesData &row : rows) {
        const QString label = numbered.value(row.id);
        // resolveEpisodeVariantChannel reads the screen as soon as it starts, so the guard is
        // tested before each call, not just once before the loop.
        if (!self)
            co_return QList<Channel>();
        // A series that lacks the episode is skipped. Three series of which the second has no
        // match give two variants, so the result can be shorter than the row list, even below two.
        if (const std::optional<Channel> variant = co_await resolveEpisodeVariantChannel(channel, label, row))
            variants.append(*variant);
    }
    co_return variants;
}

// Builds a playable channel from the matching episode row and its series. Yields none when the
// current channel has no episode id, the profile or database is absent, or no row with a stream
// address is found.
QCoro::Task<std::optional<Channel>> PlayerQualityVariants::resolveEpisodeVariantChannel(Channel current, QString label,
                                                                                       SeriesData series)
{
    const PlayerServices services = m_screen.services();
    const qint64 profileId = services.environment ? services.environment->activeProfileIdInt() : 0;
    if (!current.episodeId || profileId <= 0 || !services.db)
        co_return std::nullopt;
    PlayerCatalogLookups lookups(*services.db);
    const std::optional<EpisodeVariantRow> row = co_await lookups.sameEpisodeInSeries(*current.episodeId, series.id, profileId);
    if (!row || row->streamUrl.trimmed().isEmpty())
        co_return std::nullopt;
    ResolveTitleOptions options;
    options.tmdbTitle = series.tmdbTitle;
    Channel variant;
    variant.id = row->id;
    variant.episodeId = row->id;
    variant.playlistId = series.playlistId;
    variant.name = StringCleaner::resolveTitle(series.groupTitle, series.name, options) + QStringLiteral(" - ") +
                   episodeCode(row->seasonNumber, row->episodeNumber);
    variant.streamUrl = row->streamUrl;
    // The group stays that of the playing item, while the playlist and series ids come from the
    // other source.
    variant.group = current.group;
    // Artwork falls from the episode's cover to the series logo and then to the logo already
    // showing.
    variant.logo = row->cover.value_or(series.logo.value_or(current.logo));
    variant.tmdbId = series.tmdbId.value_or(QString());
    variant.duration = row->duration.value_or(current.duration);
    variant.isFavorite = false;
    variant.originalName = label;
    variant.itemType = QStringLiteral("EPISODE");
    variant.seriesId = series.id;
    co_return variant;
}

// Publishes the list and, when the matched variant is a different target from the current channel,
// makes it the current one.
void PlayerQualityVariants::applyOnDemandQualityVariants(QList<Channel> variants, std::optional<Channel> matched)
{
    PlayerScreenFields &fields = m_screen.fields();
    // Decided before the field is written below; compared afterwards, the two would be the same
    // channel and the favourite check would be skipped.
    const bool replace = matched && !QualityVariantRules::isSameQualityVariantTarget(*matched, fields.currentChannel);
    fields.qualityVariants = std::move(variants);
    fields.multiQuality = fields.qualityVariants.size() > 1;
    if (replace)
        fields.currentChannel = *matched;
    // The fields are updated even on an unmounted screen; only the rebuild and the favourite check
    // are left out.
    if (!m_screen.mounted())
        return;
    m_screen.rebuild();
    // The favourite state belonged to the replaced channel and has to be read again for the new
    // one. It runs detached, so this function does not wait for it.
    if (replace)
        runDetached(m_screen.progress().checkFavoriteStatus(), QStringLiteral("Favourite check failed"));
}

// Offers the variants sorted by resolution, best first, and reopens playback on the answer. A
// quality or channel switch already under way makes it return at once.
QCoro::Task<> PlayerQualityVariants::showQualitySelectionDialog()
{
    PlayerScreenFields &fields = m_screen.fields();
    if (fields.isSwitchingQuality || fields.isSwitchingChannel)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // Set before the first wait so that a second call finds it while the dialog is open or the
    // player restarts.
    fields.isSwitchingQuality = true;
    // Holds an exception until the switching flag has been cleared; thrown straight out, it would
    // leave the flag set and block later switches.
    std::exception_ptr failure;
    try {
        // During a catch-up session the current channel is not the one to compare with, so the
        // live channel behind the session marks the current entry.
        const Channel playing = m_screen.catchup().session() ? m_screen.catchup().liveChannel() : fields.currentChannel;
        // A copy, because the answer is an index and a refresh may replace the field's list while
        // the dialog is open.
        const QList<Channel> variants = fields.qualityVariants;
        QList<QualityPickerEntry> entries;
        for (const Channel &variant : variants)
            entries.append(QualityVariantRules::pickerEntry(variant, fields.episodeCode));
        // Sorts indices rather than entries, so a shown row can be traced back to its variant.
        // Ranks 1, 3, 3 give the order 1, 2, 0, and choosing the first row opens variant 1. The
        // stable sort keeps equal ranks in list order.
        QList<int> order(entries.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&entries](int a, int b) {
            return QualityVariantRules::resolutionRank(entries.at(a).resolution) >
                   QualityVariantRules::resolutionRank(entries.at(b).resolution);
        });
        if (entries.size() >= 2) {
            PlayerDialog dialog;
            dialog.kind = QStringLiteral("quality");
            dialog.title = playing.itemType == QLatin1String("EPISODE")
                               ? EpisodeIdentity::resolveEpisodeDisplayTitle(fields.episodeCode, playing.name, std::nullopt)
                               : EpisodeIdentity::resolveCurrentDisplayTitle(playing, std::nullopt);
            dialog.payload = {{QStringLiteral("logo"), playing.logo}};
            // Focus stays on the first row when no entry matches the playing id.
            int focused = 0;
            for (int shown = 0; shown < order.size(); ++shown) {
                const QualityPickerEntry &entry = entries.at(order.at(shown));
                const bool current = entry.itemId == playing.id;
                if (current)
                    focused = shown;
                dialog.entries.append(QVariantMap{{QStringLiteral("label"), entry.sourceLabel},
                                                  {QStringLiteral("secondary"), entry.title},
                                                  {QStringLiteral("detail"), entry.detail.value_or(QString())},
                                                  {QStringLiteral("resolution"), entry.resolution.value_or(QString())},
                                                  {QStringLiteral("current"), current}});
            }
            dialog.focusedIndex = focused;
            const std::optional<int> answer = co_await m_screen.dialogs().ask(dialog);
            // A dismissed dialog or an index outside the list changes nothing, and neither does
            // choosing the version already playing.
            if (self && answer && *answer >= 0 && *answer < order.size()) {
                const Channel chosen = variants.at(order.at(*answer));
                if (chosen.id != playing.id) {
                    // Read before the player is recreated, while it still reports the old
                    // position. The cast drops the fraction, so 83,900 ms resumes at 83 s; live
                    // playback has no start position.
                    const std::optional<qint64> start =
                        playing.isLive() ? std::nullopt
                                         : std::optional<qint64>(std::chrono::duration_cast<std::chrono::seconds>(
                                                                     m_screen.player().state().position)
                                                                     .count());
                    // Stored before the restart, so the choice is remembered even if the new
                    // stream fails to open.
                    savePreferredVariant(chosen);
                    co_await m_screen.startSequence().recreatePlayer();
                    if (self && m_screen.mounted()) {
                        // The channel has to be in place before initializePlayer, because the
                        // options passed to it carry only the start position.
                        fields.currentChannel = chosen;
                        m_screen.rebuild();
                        m_screen.refreshCurrentEpisodeCode();
                        runDetached(m_screen.progress().checkFavoriteStatus(), QStringLiteral("Favourite check failed"));
                        PlayerStartOptions options;
                        options.startPositionSeconds = start;
                        co_await m_screen.startSequence().initializePlayer(options);
                    }
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success, dismissal and failure alike. The guard matters because the fields belong
    // to the screen.
    if (self)
        fields.isSwitchingQuality = false;
    if (failure)
        std::rethrow_exception(failure);
}

// Remembers the chosen version of a merged live channel; without a merged channel, as with a
// movie, nothing is stored.
void PlayerQualityVariants::savePreferredVariant(const Channel &chosen)
{
    const std::optional<AggregatedChannel> &merged = m_screen.fields().currentAggregatedChannel;
    PreferencesStore *preferences = m_screen.services().preferences;
    if (!merged || !preferences)
        return;
    const PlayerEnvironment *environment = m_screen.services().environment;
    const bool smart = environment && environment->smartGroupingEnabled();
    // With smart grouping the key leaves out the group, so one choice holds for the channel name
    // across groups. Otherwise each group keeps its own. The profile id separates viewers, with
    // "default" when there is no environment.
    const QString key = ZapRules::channelVersionPreferenceKey(smart ? std::nullopt : std::optional<QString>(merged->group),
                                                              merged->name,
                                                              environment ? environment->activeProfileId() : QStringLiteral("default"));
    preferences->setInt(key, chosen.id);
    // The name stands in only when originalName is null. The id is stored in any case, the label
    // only when something remains after trimming.
    const QString label = (chosen.originalName.isNull() ? chosen.name : chosen.originalName).trimmed();
    if (!label.isEmpty())
        preferences->setString(ZapRules::channelVersionPreferenceLabelKey(key), label);
}
