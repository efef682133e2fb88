/*
 * Turns a rail's card map into trimmed, typed fields and answers what kind of title the card
 * stands for. The parsed kind, id and series id decide everything after that: which row ids
 * enrichment may ask about and under which key the spotlight knows the card.
 */
#include "features/home/spotlight/home_spotlight_card.h"

#include "shared/utils/display_formatters.h"

namespace {

QString text(const QVariantMap &card, const char *key)
{
    return card.value(QLatin1String(key)).toString().trimmed();
}

std::optional<qint64> positiveId(const QString &text)
{
    bool ok = false;
    // Text that is no number fails the conversion, and 0 or a negative id is refused too: "42"
    // gives 42, "0" and "abc" give none.
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional(id) : std::nullopt;
}

} // namespace

HomeSpotlightCard HomeSpotlightCard::fromMap(const QVariantMap &card)
{
    HomeSpotlightCard parsed;
    // The kind tests below compare with lower-case words, so the kind is lowered once here.
    parsed.kind = text(card, "kind").toLower();
    parsed.id = text(card, "id");
    parsed.seriesId = text(card, "seriesId");
    parsed.title = text(card, "title");
    parsed.posterUrl = text(card, "posterUrl");
    parsed.backdropUrl = text(card, "backdropUrl");
    parsed.logoUrl = text(card, "logoUrl");
    parsed.year = text(card, "year");
    parsed.rating = text(card, "rating");
    parsed.plot = text(card, "plot");
    parsed.tmdbId = text(card, "tmdbId");
    parsed.category = text(card, "category");
    const QVariant genres = card.value(QStringLiteral("genres"));
    parsed.genres = genres.canConvert<QStringList>() ? genres.toStringList() : QStringList();
    parsed.genres.removeIf([](const QString &genre) { return genre.trimmed().isEmpty(); });
    parsed.durationSeconds = card.value(QStringLiteral("durationSeconds")).toLongLong();
    parsed.artworkFromSnapshot = card.value(QStringLiteral("artworkFromSnapshot")).toBool();
    return parsed;
}

bool HomeSpotlightCard::isMovie() const
{
    return kind == QLatin1String("movie");
}

bool HomeSpotlightCard::isSeries() const
{
    // An episode without a series id is no series: it gets no series row id, and its key takes the
    // channel form.
    return kind == QLatin1String("series") || (kind == QLatin1String("episode") && !seriesId.isEmpty());
}

std::optional<qint64> HomeSpotlightCard::movieId() const
{
    return isMovie() ? positiveId(id) : std::nullopt;
}

std::optional<qint64> HomeSpotlightCard::seriesRowId() const
{
    if (!isSeries())
        return std::nullopt;
    return positiveId(spotlightSeriesId());
}

std::optional<double> HomeSpotlightCard::positiveRating() const
{
    bool ok = false;
    // Ratings may come with a decimal comma: "7,5" is read as 7.5, while "0" and "N/A" give none.
    const double value = QString(rating).replace(u',', u'.').toDouble(&ok);
    return ok && value > 0 ? std::optional(value) : std::nullopt;
}

// An episode of series 42 and the card of series 42 both give "series:42", so moving between them
// stays on one title. An episode with id 7 and no series gives "channel:EPISODE:7".
QString homeSpotlightKey(const HomeSpotlightCard &card)
{
    if (card.isMovie())
        return QStringLiteral("movie:") + card.id;
    if (card.isSeries())
        return QStringLiteral("series:") + card.spotlightSeriesId();
    return QStringLiteral("channel:") + card.kind.toUpper() + u':' + card.id;
}

bool homeSpotlightCardIsEditorial(const HomeSpotlightCard &card)
{
    const bool knownLogo = !card.logoUrl.isEmpty() && !card.artworkFromSnapshot;
    return !card.plot.isEmpty() || knownLogo || (card.isSeries() && card.positiveRating());
}

std::optional<std::chrono::milliseconds> homeMovieRunningTime(const Movie &row)
{
    return versionRunningTime(row.duration, row.runtime);
}
