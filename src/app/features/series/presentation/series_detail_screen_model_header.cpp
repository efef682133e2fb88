// The series page's header: what it shows of the series shown (or of the opened row) and, for a
// catalogue series, of the catalogue's copy.
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/l10n/app_texts.h"
#include "domain/series/localized_text.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/series/domain/catalog_v2_series_page_facts.h"
#include "features/series/domain/catalog_v2_series_tmdb_extras.h"
#include "features/series/domain/series_cast.h"
#include "features/series/domain/series_hero_metadata.h"
#include "features/series/domain/series_info_row_rules.h"
#include "features/series/providers/series_detail_state.h"
#include "features/tmdb/data/tmdb_row_text.h"
#include "shared/utils/display_formatters.h"
#include "shared/utils/image_address_rules.h"
#include "shared/widgets/phone/phone_detail_rules.h"

// The catalogue's copy goes first, then the opened row. Keys are trimmed, so one of only spaces
// counts as missing and the next source is tried. TMDB is left out here; trailerKey() adds it as
// the last choice.
QString SeriesDetailScreenModel::catalogueTrailerKey() const
{
    const QString catalogue = m_catalogView ? m_catalogView->trailerKey.value_or(QString()).trimmed() : QString();
    if (!catalogue.isEmpty())
        return catalogue;
    return m_opened ? m_opened->trailerKey.value_or(QString()).trimmed() : QString();
}

QString SeriesDetailScreenModel::trailerKey() const
{
    const QString key = catalogueTrailerKey();
    if (!key.isEmpty())
        return key;
    const CatalogV2SeriesTmdbExtras *extras = tmdbExtras();
    return extras ? extras->trailerKey.value_or(QString()).trimmed() : QString();
}

QString SeriesDetailScreenModel::title() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const TmdbMetadata *tmdb = enriched();
    // The row's own TMDB title wins, then the title of the enriched metadata, then the plain name.
    // With a blank tmdbTitle and no metadata, a row named "Dark" is shown as "Dark".
    return TmdbRowText::firstNonEmpty({series->tmdbTitle, tmdb ? std::optional(tmdb->title) : std::nullopt}).value_or(series->name);
}

QString SeriesDetailScreenModel::plot() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const TmdbMetadata *tmdb = enriched();
    // The plot resolved from the row for the current language goes before the TMDB overview. With
    // neither, the text is empty.
    return TmdbRowText::firstNonEmpty({resolvedPlot(*series, languageCode()), tmdb ? std::optional(tmdb->overview) : std::nullopt}).value_or(QString());
}

QString SeriesDetailScreenModel::backdropUrl() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const TmdbMetadata *tmdb = enriched();
    // Real backdrops are tried first, the row's and then TMDB's. The row's logo and poster come
    // into play only in the fallback below, so they can't push aside a TMDB backdrop.
    if (std::optional<QString> backdrop = TmdbRowText::firstNonEmpty({series->backdropPath, tmdb ? std::optional(tmdb->backdropPath) : std::nullopt}))
        return *backdrop;
    return resolveBackdropImage(series->backdropPath, series->logo, series->posterPath).value_or(QString());
}

QString SeriesDetailScreenModel::posterUrl() const
{
    const SeriesData *series = heroRow();
    return series ? resolvePosterImage(series->posterPath, series->logo, series->backdropPath).value_or(QString()) : QString();
}

QString SeriesDetailScreenModel::titleLogoUrl() const
{
    const SeriesData *series = heroRow();
    return series ? series->logoPath.value_or(QString()).trimmed() : QString();
}

// Each fact is left out when its value is missing, so a position in the list has no fixed meaning.
// A 2015 release with 3 seasons, no rating and no network gives the year, the season count and
// then the genres, if there are some.
QStringList SeriesDetailScreenModel::facts() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    const AppLocalizations &texts = AppTexts::instance().table();
    QStringList facts;
    // A year of 1900 or before is a placeholder date, not a release.
    if (series->releaseDate && series->releaseDate->isValid() && series->releaseDate->date().year() > 1900)
        facts << QString::number(series->releaseDate->date().year());
    // This is the count stored in the row, whereas heroMetadata() counts the seasons the state has
    // loaded, so the two can differ.
    if (series->numberOfSeasons && *series->numberOfSeasons > 0)
        facts << texts.seriesSeasonCount(*series->numberOfSeasons);
    // A rating of 0 or less is left out. The number is formatted for the locale of the app's
    // texts.
    if (series->rating && *series->rating > 0)
        facts << QStringLiteral("★ ") + formatRating(QLocale(texts.localeName()), *series->rating);
    // A catalogue series names the catalogue's first network.
    if (m_catalogView && !m_catalogView->networks.isEmpty())
        facts << m_catalogView->networks.first().name;
    else if (const QStringList networks = PhoneDetailRules::namesFromJsonList(series->networks.value_or(QString())); !networks.isEmpty())
        facts << networks.first();
    if (const QString shownGenres = genres(); !shownGenres.isEmpty())
        facts << shownGenres;
    return facts;
}

QString SeriesDetailScreenModel::genres() const
{
    const SeriesData *series = heroRow();
    return series ? formatGenres(series->genres) : QString();
}

QVariantList SeriesDetailScreenModel::heroMetadata() const
{
    const SeriesData *series = heroRow();
    if (!series)
        return {};
    // Before the state exists the count is 0, and the metadata is built all the same.
    const qint64 seasonCount = m_state ? qint64(m_state->seasons().size()) : 0;
    const AppLocalizations &texts = AppTexts::instance().table();
    // The catalogue's copy replaces the row as the source of the metadata; the two are not merged.
    // A hero row is still needed for either branch.
    if (m_catalogView)
        return seriesHeroMetadataVariant(catalogV2SeriesHeroMetadata(*m_catalogView, seasonCount, texts, QLocale()));
    return seriesHeroMetadataVariant(seriesHeroMetadata(*series, seasonCount, texts, QLocale()));
}

QVariantList SeriesDetailScreenModel::infoItems() const
{
    const SeriesData *series = heroRow();
    return series ? seriesInfoItemsVariant(seriesInfoItems(*series, AppTexts::instance().table())) : QVariantList();
}

QVariantList SeriesDetailScreenModel::networks() const
{
    // Only a catalogue series has networks to show here. The networks stored in the row appear
    // through facts() alone.
    return m_catalogView ? catalogV2SeriesShownNetworks(m_catalogView->networks) : QVariantList();
}

bool SeriesDetailScreenModel::creditsTheTvdb() const
{
    // The leading :: reaches the free function. Without it the name would find this member, which
    // takes no argument.
    return m_catalogView && ::creditsTheTvdb(m_catalogView->secondarySources);
}

QStringList SeriesDetailScreenModel::genreNames() const
{
    const SeriesData *series = heroRow();
    // Here too the :: is needed to call the free function and not this method.
    return series ? ::genreNames(series->genres) : QStringList();
}

QList<SeriesCastMember> SeriesDetailScreenModel::catalogueCast() const
{
    // An empty catalogue cast falls through to the one stored in the row, so a catalogue entry
    // without people doesn't hide those the row knows.
    if (m_catalogView && !m_catalogView->cast.isEmpty())
        return seriesCastOf(m_catalogView->cast);
    const SeriesData *series = heroRow();
    return series ? decodeSeriesCast(series->cast) : QList<SeriesCastMember>();
}

QVariantList SeriesDetailScreenModel::cast() const
{
    QList<SeriesCastMember> cast = catalogueCast();
    // The TMDB cast is a substitute, never an addition: it is used only when catalogueCast() found
    // nobody.
    if (const CatalogV2SeriesTmdbExtras *extras = tmdbExtras(); cast.isEmpty() && extras)
        cast = seriesCastOf(extras->cast);
    return seriesCastRecords(cast);
}

bool SeriesDetailScreenModel::catalogueSeries() const
{
    // Asks the opened row itself and not m_catalogView, so the answer doesn't depend on that copy
    // having been filled.
    return m_opened && catalogV2SeriesViewFromMirror(*m_opened).has_value();
}
