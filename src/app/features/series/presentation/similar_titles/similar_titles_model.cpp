/*
 * Builds the row of similar titles for a film or series page from lists held by providers. Each
 * setter and componentComplete() lead to follow(), which drops the old watches and makes new ones
 * for the present kind and key; from then on a change in a watch just emits changed. titles() and
 * status() hold no copy of their own but work out their answer from the watched holders when
 * asked. For series, a second layer of watches follows the TMDB record of each listed row, so
 * cards first built from the row can improve later.
 */
#include "features/series/presentation/similar_titles/similar_titles_model.h"

#include "core/providers/provider_container.h"
#include "core/utils/string_cleaner.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/providers/enriched_series_metadata_provider.h"
#include "features/tmdb/data/tmdb_row_text.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "shared/utils/image_address_rules.h"

namespace {

// The title the card shows: TMDB's when it has one, else the cleaned name.
QString cardTitle(const std::optional<QString> &tmdbTitle, const QString &name)
{
    // A title of nothing but spaces counts as missing.
    const QString tmdb = tmdbTitle.value_or(QString()).trimmed();
    return tmdb.isEmpty() ? StringCleaner::cleanMovieTitle(name) : tmdb;
}

QVariantMap card(qint64 id, const QString &title, const std::optional<QString> &imageUrl, const QString &group)
{
    // The id goes to QML as a double, which holds whole numbers exactly up to 2^53.
    return {{QStringLiteral("id"), double(id)},
            {QStringLiteral("title"), title},
            {QStringLiteral("imageUrl"), imageUrl.value_or(QString())},
            {QStringLiteral("subtitle"), StringCleaner::cleanCategoryName(group)}};
}

// TMDB's title only while TMDB is on; else the name as the source's cleaning rules show it.
QVariantMap movieCard(const Movie &row)
{
    const QString title = StringCleaner::resolveTitle(row.group, row.name, {.tmdbTitle = tmdbEnabled() ? row.tmdbTitle : std::nullopt});
    return card(row.id, title, resolvePosterImage(row.posterPath, row.logo), row.group);
}

// A series card prefers what its TMDB record holds, once read.
QVariantMap seriesCard(const SeriesData &row, const TmdbMetadata *tmdb)
{
    // Without a record the row alone must do, so the card can show before the record is there.
    if (!tmdb)
        return card(row.id, cardTitle(row.tmdbTitle, row.name), resolvePosterImage(row.posterPath, row.logo), row.groupTitle);
    ResolveTitleOptions options;
    options.tmdbTitle = tmdb->title;
    // The first address that isn't empty wins, and posters and logo come before backdrops. If the
    // record has only a backdrop and the row only a logo, the card shows the logo.
    const std::optional<QString> image = TmdbRowText::firstNonEmpty({tmdb->posterPath, row.posterPath, row.logo, tmdb->backdropPath, row.backdropPath});
    return card(row.id, StringCleaner::resolveTitle(row.groupTitle, row.name, options), image, row.groupTitle);
}

// Keeps the order of the rows and leaves out the page's own title and those in hidden categories.
// The group is read through a function because the two row types name that field differently.
template <typename Row>
void appendCards(QVariantList &cards, const QList<Row> &rows, qint64 ownId, const QSet<QString> &hidden, QString (*groupOf)(const Row &),
                 const std::function<QVariantMap(const Row &)> &cardOf)
{
    for (const Row &row : rows) {
        if (row.id != ownId && !hidden.contains(groupOf(row)))
            cards.append(cardOf(row));
    }
}

QString movieGroup(const Movie &row) { return row.group; }
QString seriesGroup(const SeriesData &row) { return row.groupTitle; }

} // namespace

SimilarTitlesModel::SimilarTitlesModel(QObject *parent)
    : QObject(parent)
{
}

SimilarTitlesModel::~SimilarTitlesModel() = default;

void SimilarTitlesModel::componentComplete()
{
    if (!m_container)
        m_container = &providerContainer();
    // Must be set before follow(), which makes no watches without it. Setters that ran earlier
    // have therefore only stored their values, and a single set of watches is made here for all of
    // them.
    m_complete = true;
    follow();
}

void SimilarTitlesModel::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    follow();
}

void SimilarTitlesModel::setOwnId(double id)
{
    // Compared as whole numbers, so 12.0 and 12.7 are the same id and the second starts nothing
    // new.
    if (qint64(id) == m_ownId)
        return;
    m_ownId = qint64(id);
    follow();
}

void SimilarTitlesModel::setTmdbId(const QString &id)
{
    if (id == m_tmdbId)
        return;
    m_tmdbId = id;
    follow();
}

void SimilarTitlesModel::follow()
{
    // Everything tied to the former kind or key goes first, so no list or record of the former
    // title can show up in the new row.
    m_movies.reset();
    m_series.reset();
    m_seriesRecords.clear();
    m_hidden.reset();
    // Without an id above 0 no watch is made, and the row stays empty.
    if (m_complete && m_ownId > 0) {
        m_hidden = std::make_unique<ProviderWatch<ActiveHiddenCategories>>(
            *m_container, isSeries() ? hiddenSeriesCategoriesProvider : hiddenMoviesCategoriesProvider, &ActiveHiddenCategories::changed,
            [this] { emit changed(); });
        const auto onChange = [this] { emit changed(); };
        if (isSeries())
            m_series = std::make_unique<ProviderWatch<AsyncValue<QList<SeriesData>>>>(*m_container, similarSeriesProvider, key(),
                                                                                     &AsyncValueBase::changed, [this] {
                                                                                         // The records are followed before the signal, so
                                                                                         // whoever reads the titles on it already finds a
                                                                                         // watch for each listed row.
                                                                                         followSeriesRecords();
                                                                                         emit changed();
                                                                                     });
        else
            m_movies = std::make_unique<ProviderWatch<AsyncValue<QList<Movie>>>>(*m_container, similarMoviesProvider, key(),
                                                                                &AsyncValueBase::changed, onChange);
    }
    // The list may already be held by the container, in which case its records are followed right
    // away and not at its next change.
    followSeriesRecords();
    emit changed();
}

void SimilarTitlesModel::followSeriesRecords()
{
    if (!m_series || !m_series->holder()->value() || !tmdbEnabled())
        return;
    for (const SeriesData &row : *m_series->holder()->value()) {
        // Gives an empty slot for a new id and the existing watch for a known one, so repeated
        // calls add just the rows not yet followed. Watches of rows that have left the list stay
        // until follow() clears the map.
        std::unique_ptr<ProviderWatch<EnrichedMetadataValue>> &record = m_seriesRecords[row.id];
        if (!record)
            record = std::make_unique<ProviderWatch<EnrichedMetadataValue>>(*m_container, enrichedSeriesMetadataProvider, row.id,
                                                                            &AsyncValueBase::changed, [this] { emit changed(); });
    }
}

const TmdbMetadata *SimilarTitlesModel::seriesRecord(qint64 seriesId) const
{
    const auto found = m_seriesRecords.find(seriesId);
    return found == m_seriesRecords.end() ? nullptr : enrichedRecord(found->second);
}

std::tuple<qint64, QString, qint64> SimilarTitlesModel::key() const
{
    // One key function serves both families, which works only while their key types are the same.
    static_assert(std::is_same_v<SimilarSeriesKey, SimilarMoviesKey>);
    return {m_ownId, m_tmdbId.trimmed(), m_container->read(activeProfileIdIntProvider)->value().toLongLong()};
}

const AsyncValueBase *SimilarTitlesModel::holder() const
{
    if (m_movies)
        return m_movies->holder();
    return m_series ? m_series->holder() : nullptr;
}

int SimilarTitlesModel::status() const
{
    const AsyncValueBase *value = holder();
    // No list is followed: before completion that reads as loading, afterwards, with no valid id,
    // as a finished and empty row.
    if (!value)
        return m_complete ? Loaded : Loading;
    // Tested before loading, so a holder that reports both shows as failed.
    if (value->hasFailed())
        return Failed;
    return value->isLoading() ? Loading : Loaded;
}

QSet<QString> SimilarTitlesModel::hiddenGroups() const
{
    if (!m_container)
        return {};
    // Read from the container directly; the watch in m_hidden serves to announce changes.
    return m_container->read(isSeries() ? hiddenSeriesCategoriesProvider : hiddenMoviesCategoriesProvider)->state();
}

QVariantList SimilarTitlesModel::titles() const
{
    QVariantList cards;
    // Asks for a held value and not for the status, so rows still held during a new read keep
    // their cards.
    if (m_movies && m_movies->holder()->value())
        appendCards<Movie>(cards, *m_movies->holder()->value(), m_ownId, hiddenGroups(), movieGroup, movieCard);
    else if (m_series && m_series->holder()->value())
        appendCards<SeriesData>(cards, *m_series->holder()->value(), m_ownId, hiddenGroups(), seriesGroup,
                                [this](const SeriesData &row) { return seriesCard(row, seriesRecord(row.id)); });
    return cards;
}

void SimilarTitlesModel::retry()
{
    // Without a container or a valid id follow() has made no watch, so there is nothing to read
    // again.
    if (!m_container || m_ownId <= 0)
        return;
    if (isSeries())
        m_container->invalidate(similarSeriesProvider, key());
    else
        m_container->invalidate(similarMoviesProvider, key());
}
