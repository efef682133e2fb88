/*
 * Decides what a home card displays by taking, for each part, the first usable value among the
 * row, its artwork and the title map. The order differs by kind: a movie card prefers the artwork
 * and falls back to the row, while a series card mostly prefers the row's own columns. The
 * remaining functions turn genre text into names and build the backdrop and logo addresses to
 * load.
 */
#include "features/home/domain/home_card_presentation_rules.h"

#include "core/utils/string_cleaner.h"
#include "features/home/domain/json_value_text.h"
#include "shared/utils/image_address_rules.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr auto kSpotlightBackdropSize = "w1280";

std::optional<QString> titleOf(const HomeTitleMap &titles, qint64 id)
{
    const auto found = titles.constFind(id);
    return found == titles.cend() ? std::nullopt : std::optional(*found);
}

// Tells a null string from an empty one. An empty logo stays a value, which firstNonEmpty skips
// but resolveBackdropImage receives as it is.
std::optional<QString> textOrNone(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional(text);
}

} // namespace

HomeCardPresentation resolveMovieCardPresentation(const std::optional<HomeCardArtwork> &artwork, const Channel &movie,
                                                  const HomeTitleMap &titles, HomeCardFlags flags)
{
    const HomeCardArtwork art = artwork.value_or(HomeCardArtwork{});
    const std::optional<QString> logo = textOrNone(movie.logo);
    HomeCardPresentation presentation;
    ResolveTitleOptions options;
    // The title map, keyed by row id, only counts when the artwork has no title. The row's own
    // group and name are passed to resolveTitle separately.
    options.tmdbTitle = firstNonEmpty({art.tmdbTitle, titleOf(titles, movie.id)});
    presentation.title = StringCleaner::resolveTitle(movie.group, movie.name, options);
    presentation.posterUrl = firstNonEmpty({art.posterPath, logo});
    presentation.immersiveUrl = resolveBackdropImage(art.backdropPath, logo, art.posterPath);
    // The row's logo serves above as a poster and is not used as a title logo.
    presentation.titleLogoUrl = firstNonEmpty({art.logoPath});
    presentation.isWatched = flags.isWatched;
    presentation.isFavorite = flags.isFavorite;
    return presentation;
}

HomeCardPresentation resolveSeriesCardPresentation(const std::optional<HomeCardArtwork> &artwork, const SeriesData &series,
                                                   const HomeTitleMap &titles)
{
    const HomeCardArtwork art = artwork.value_or(HomeCardArtwork{});
    HomeCardPresentation presentation;
    ResolveTitleOptions options;
    options.tmdbTitle = firstNonEmpty({series.tmdbTitle, art.tmdbTitle, titleOf(titles, series.id)});
    presentation.title = StringCleaner::resolveTitle(series.groupTitle, series.name, options);
    presentation.posterUrl = firstNonEmpty({series.posterPath, art.posterPath, series.logo});
    // Both the row and the artwork can hold a backdrop and a poster, but resolveBackdropImage
    // takes one of each, so each pair is reduced to its first usable value beforehand.
    presentation.immersiveUrl = resolveBackdropImage(firstNonEmpty({series.backdropPath, art.backdropPath}), series.logo,
                                                     firstNonEmpty({series.posterPath, art.posterPath}));
    presentation.titleLogoUrl = firstNonEmpty({art.logoPath, series.logoPath});
    return presentation;
}

QStringList parseHomeGenreList(const std::optional<QString> &genres)
{
    const QString text = genres.value_or(QString()).trimmed();
    if (text.isEmpty())
        return {};
    QStringList names;
    if (text.startsWith(u'[') && text.endsWith(u']')) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        // Bracketed text that is not a valid array, such as "[Drama, Crime]" without quotes, gives
        // no names. Splitting it at the commas instead would leave brackets in the names.
        if (error.error != QJsonParseError::NoError || !document.isArray())
            return {};
        for (const QJsonValue &value : document.array())
            if (const QString name = jsonValueText(value).trimmed(); !name.isEmpty())
                names.append(name);
        return names;
    }
    // Blank parts are dropped: "Drama, ,Crime" gives "Drama" and "Crime". Text with a bracket at
    // one end only is split here as well.
    for (const QString &part : text.split(u','))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names.append(name);
    return names;
}

QString homeSpotlightBackdropUrl(const std::optional<QString> &url)
{
    const QString trimmed = url.value_or(QString()).trimmed();
    // An absent or blank address gives an empty string, so no size is requested for an address
    // that is not there.
    if (trimmed.isEmpty())
        return {};
    return upgradeResolvedImageUrl(trimmed, QString::fromLatin1(kSpotlightBackdropSize));
}

QStringList homeArtworkPrecacheUrls(const std::optional<QString> &backdrop, const std::optional<QString> &logo)
{
    QStringList urls;
    const auto add = [&urls](const QString &url) {
        // When the upgrade leaves a backdrop address unchanged, the large and the given one are
        // the same text and the second is dropped here. The order of the calls is the order of the
        // list, so the large backdrop comes first.
        if (!url.isEmpty() && !urls.contains(url))
            urls.append(url);
    };
    const QString trimmedBackdrop = backdrop.value_or(QString()).trimmed();
    if (!trimmedBackdrop.isEmpty()) {
        add(homeSpotlightBackdropUrl(trimmedBackdrop).trimmed());
        add(trimmedBackdrop);
    }
    add(logo.value_or(QString()).trimmed());
    return urls;
}
