/*
 * Derives what a film shows on screen from its row, without state of its own. card() gathers the
 * title, metadata line and watched mark from its sibling functions, so a change to one of them
 * reaches the grid card as well.
 */
#include "features/movies/presentation/movie_cards.h"

#include "core/l10n/app_texts.h"
#include "core/utils/string_cleaner.h"
#include "shared/utils/display_formatters.h"

#include <QDate>

#include <algorithm>
#include <chrono>

namespace MovieCards {

QString runningTime(const MovieItem &item)
{
    // versionRunningTime() gets both the seconds of the duration and the minutes of the runtime; a
    // missing result becomes an empty text, which metadataLine() leaves out.
    return formatRunningTime(AppTexts::instance().table(), versionRunningTime(item.duration, item.runtime)).value_or(QString());
}

QString metadataLine(const MovieItem &item)
{
    QStringList parts;
    const QString date = item.releaseDate.value_or(QString());
    // Four leading digits are enough here, so a bare "2019" shows as a year, although
    // releaseYear() finds none in it.
    if (date.size() >= 4 && std::all_of(date.begin(), date.begin() + 4, [](QChar c) { return c.isDigit(); }))
        parts << date.left(4);
    if (const QString time = runningTime(item); !time.isEmpty())
        parts << time;
    return parts.join(QStringLiteral(" · "));
}

std::optional<int> releaseYear(const MovieItem &item)
{
    const QString date = item.releaseDate.value_or(QString()).trimmed();
    // Cutting to ten characters lets a date with a time, such as "2019-07-12T00:00:00", read as
    // its date.
    const QDate parsed = QDate::fromString(date.left(10), Qt::ISODate);
    return parsed.isValid() && parsed.year() > 0 ? std::optional<int>(parsed.year()) : std::nullopt;
}


QString displayTitle(const MovieItem &item, bool tmdbTitles)
{
    return StringCleaner::resolveTitle(item.group, item.name, {.tmdbTitle = tmdbTitles ? item.tmdbTitle : std::nullopt});
}

bool isWatched(const MovieItem &item, const QSet<QString> &watched)
{
    // A film counts as watched by its row id or by its address; an empty address is not looked up.
    return watched.contains(QString::number(item.id)) || (!item.streamUrl.isEmpty() && watched.contains(item.streamUrl));
}

MediaCardListModel::Card card(const MovieItem &item, const QSet<QString> &watched, bool tmdbTitles)
{
    return {.title = displayTitle(item, tmdbTitles),
            .subtitle = metadataLine(item),
            .imageUrl = item.preferredPoster().value_or(QString()),
            .rating = item.rating.value_or(0),
            .watched = isWatched(item, watched),
            .favorite = item.isFavorite};
}

} // namespace MovieCards
