/*
 * Supplies the cards of titles similar to one film or series. A new kind, own id or TMDB id goes
 * through follow(), which rebuilds the provider watches once the component is complete and the own
 * id is positive. The watches store no cards: they emit changed(), and status() and titles() work
 * out their answer from the watched list and the hidden categories when read. At most one of the
 * film and series watches exists at a time.
 */
#include "features/tmdb/presentation/similar_titles_model.h"

#include "core/providers/provider_container.h"
#include "core/utils/string_cleaner.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/utils/image_address_rules.h"

namespace {

// The title the card shows: TMDB's when it has one, else the cleaned name.
QString cardTitle(const std::optional<QString> &tmdbTitle, const QString &name)
{
    const QString tmdb = tmdbTitle.value_or(QString()).trimmed();
    return tmdb.isEmpty() ? StringCleaner::cleanMovieTitle(name) : tmdb;
}

// groupOf bridges the two row types, which keep their category under different field names.
template <typename Row>
void appendCards(QVariantList &cards, const QList<Row> &rows, qint64 ownId, const QSet<QString> &hidden,
                 QString (*groupOf)(const Row &))
{
    for (const Row &row : rows) {
        const QString group = groupOf(row);
        // The hidden set is compared with the raw group; the cleaned name is for display and might
        // no longer match.
        if (row.id == ownId || hidden.contains(group))
            continue;
        // The id goes out as a double, the number type of QML scripts, which is exact for integers
        // up to 2^53.
        cards.append(QVariantMap{{QStringLiteral("id"), double(row.id)},
                                 {QStringLiteral("title"), cardTitle(row.tmdbTitle, row.name)},
                                 {QStringLiteral("imageUrl"), resolvePosterImage(row.posterPath, row.logo).value_or(QString())},
                                 {QStringLiteral("subtitle"), StringCleaner::cleanCategoryName(group)}});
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
    // A container set earlier is kept. Until m_complete is set, follow() creates no watch, so
    // setters may run in any order before this.
    if (!m_container)
        m_container = &providerContainer();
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
    // Compared after truncation, so 12.7 following 12 counts as no change and keeps the watches.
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
    // The old watches go first, so a switch from films to series cannot leave a film list for
    // holder() and titles() to find.
    m_movies.reset();
    m_series.reset();
    m_hidden.reset();
    if (m_complete && m_ownId > 0) {
        // A change in the hidden categories only signals changed(); titles() then filters the list
        // already held, without asking for it again.
        m_hidden = std::make_unique<ProviderWatch<ActiveHiddenCategories>>(
            *m_container, isSeries() ? hiddenSeriesCategoriesProvider : hiddenMoviesCategoriesProvider, &ActiveHiddenCategories::changed,
            [this] { emit changed(); });
        const auto onChange = [this] { emit changed(); };
        if (isSeries())
            m_series = std::make_unique<ProviderWatch<AsyncValue<QList<SeriesData>>>>(*m_container, similarSeriesProvider, key(),
                                                                                     &AsyncValueBase::changed, onChange);
        else
            m_movies = std::make_unique<ProviderWatch<AsyncValue<QList<Movie>>>>(*m_container, similarMoviesProvider, key(),
                                                                                &AsyncValueBase::changed, onChange);
    }
    // Emitted even when no watch was made, so that readers drop the cards of the previous title.
    emit changed();
}

// Needs m_container. The assertion lets one function serve both providers; the trimmed id makes "
// 42" and "42" the same key.
std::tuple<qint64, QString, qint64> SimilarTitlesModel::key() const
{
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
    // Without a watch there is nothing to wait for once complete: an own id of 0 reports Loaded
    // with no cards. Before completion it reports Loading.
    if (!value)
        return m_complete ? Loaded : Loading;
    if (value->hasFailed())
        return Failed;
    return value->isLoading() ? Loading : Loaded;
}

QSet<QString> SimilarTitlesModel::hiddenGroups() const
{
    if (!m_container)
        return {};
    return m_container->read(isSeries() ? hiddenSeriesCategoriesProvider : hiddenMoviesCategoriesProvider)->state();
}

QVariantList SimilarTitlesModel::titles() const
{
    QVariantList cards;
    // A list not read yet has no value, which gives an empty result rather than an error; status()
    // tells the two apart.
    if (m_movies && m_movies->holder()->value())
        appendCards<Movie>(cards, *m_movies->holder()->value(), m_ownId, hiddenGroups(), movieGroup);
    else if (m_series && m_series->holder()->value())
        appendCards<SeriesData>(cards, *m_series->holder()->value(), m_ownId, hiddenGroups(), seriesGroup);
    return cards;
}

void SimilarTitlesModel::retry()
{
    // The same own id condition as in follow(), and key() reads through the container, so both are
    // checked first.
    if (!m_container || m_ownId <= 0)
        return;
    if (isSeries())
        m_container->invalidate(similarSeriesProvider, key());
    else
        m_container->invalidate(similarMoviesProvider, key());
}
