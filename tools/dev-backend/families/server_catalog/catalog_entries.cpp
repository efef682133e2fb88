/*
 * Turns the raw film and series lists of published snapshots into uniform entries, and entries
 * into the item JSON the player reads. Building an entry reads the portal's loosely typed fields
 * once, so filters, sorting and JSON output work on settled values. Each entry points at its
 * source inside the vector it was built from: that vector must outlive the entries and must not
 * grow or be reassigned meanwhile. Optional texts stay empty in the entry and become null only
 * when the JSON is written.
 */
#include "families/server_catalog/catalog_entries.h"

#include <QRegularExpression>

namespace {

// Accepts an id sent as a number or as text: 42 and "42" both give "42". Null or a missing field
// gives an empty text.
QString textOf(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// The text "7.5" gives 7.5, while "" or "N/A" gives no rating, which is kept apart from a rating
// of 0. For a JSON number ok stays false, hence the second look at isDouble.
std::optional<double> ratingOf(const QJsonValue &value)
{
    bool ok = false;
    const double rating = value.isDouble() ? value.toDouble() : value.toString().toDouble(&ok);
    return value.isDouble() || ok ? std::optional<double>(rating) : std::nullopt;
}

QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Portals list genres and cast as one text: "Drama, Crime" or "Drama / Crime".
QStringList namesOf(const QJsonValue &value)
{
    // Static, so the pattern is compiled once and not for each title.
    static const QRegularExpression separators(QStringLiteral("[,/]"));
    QStringList names;
    // Blank parts are dropped: "Drama, , Crime" gives two names.
    for (const QString &name : value.toString().split(separators))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

// The portal supplies names without person ids, so each id is 0. The order counts from 0 in the
// portal's sequence.
QJsonArray castJson(const QStringList &names)
{
    QJsonArray cast;
    for (qsizetype order = 0; order < names.size(); ++order)
        cast.append(QJsonObject{{QStringLiteral("id"), 0}, {QStringLiteral("name"), names.at(order)}, {QStringLiteral("order"), order}});
    return cast;
}

} // namespace

// Source "s1" and provider id "42" give "s1:42". The source part keeps equal provider ids of two
// portals apart, and itemId puts the kind in front: "movie:s1:42".
QString CatalogEntry::streamId() const
{
    return source->id + QLatin1Char(':') + providerId;
}

// An entry holds nothing about quality or language, so both are null for each stream.
QJsonObject CatalogEntry::streamJson() const
{
    return QJsonObject{{QStringLiteral("streamId"), streamId()},
                       {QStringLiteral("sourceId"), source->id},
                       {QStringLiteral("sourceName"), source->name},
                       {QStringLiteral("rawName"), title},
                       {QStringLiteral("quality"), QJsonValue::Null},
                       {QStringLiteral("language"), QJsonValue::Null},
                       {QStringLiteral("containerExt"), orNull(extension)},
                       {QStringLiteral("categoryId"), orNull(categoryId)},
                       {QStringLiteral("categoryName"), orNull(categoryName)},
                       {QStringLiteral("isPlayable"), true}};
}

QJsonObject CatalogEntry::json() const
{
    // The update time is that of the source's publication, so all items of one source share it and
    // it moves when the source is published again.
    QJsonObject item{{QStringLiteral("id"), itemId()},
                       {QStringLiteral("type"), kind},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("matched"), false},
                       {QStringLiteral("tmdbId"), QJsonValue::Null},
                       {QStringLiteral("posterUrl"), orNull(icon)},
                       {QStringLiteral("rating"), rating ? QJsonValue(*rating) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("overview"), orNull(overview)},
                       {QStringLiteral("releaseDate"), orNull(releaseDate)},
                       {QStringLiteral("genres"), QJsonArray::fromStringList(genres)},
                       {QStringLiteral("cast"), castJson(cast)},
                       {QStringLiteral("streams"), QJsonArray{streamJson()}},
                       {QStringLiteral("categoryId"), orNull(categoryId)},
                       {QStringLiteral("categoryName"), orNull(categoryName)},
                       {QStringLiteral("source"), QJsonObject{{QStringLiteral("id"), source->id}, {QStringLiteral("name"), source->name}}},
                       {QStringLiteral("updatedAt"), source->publishedAt}};
    // A film has no such keys at all, rather than keys set to null.
    if (kind == QLatin1String("series")) {
        item.insert(QStringLiteral("status"), orNull(status));
        item.insert(QStringLiteral("networks"), networks);
        item.insert(QStringLiteral("secondarySources"), QJsonArray::fromStringList(secondarySources));
    }
    return item;
}

namespace CatalogEntries {

// Any kind other than "movie" is read as series, so callers check a client's value first. Entries
// follow the order of the sources and, within each, the portal's order, which the lists rely on
// when no sort is asked for.
std::vector<CatalogEntry> of(const std::vector<PublishedSource> &sources, const QString &kind)
{
    const bool movies = kind == QLatin1String("movie");
    std::vector<CatalogEntry> entries;
    // The loop variable must stay a reference: the entry keeps its address, and a copy would be
    // gone after the loop turn.
    for (const PublishedSource &source : sources) {
        const QJsonObject categories = source.snapshot.value(movies ? QLatin1String("movieCategories") : QLatin1String("seriesCategories")).toObject();
        for (const QJsonValue value : source.snapshot.value(movies ? QLatin1String("movies") : QLatin1String("series")).toArray()) {
            const QJsonObject raw = value.toObject();
            CatalogEntry entry;
            entry.kind = kind;
            entry.source = &source;
            entry.providerId = textOf(raw.value(movies ? QLatin1String("stream_id") : QLatin1String("series_id")));
            // Without a provider id the item could not be addressed or played, so it is left out.
            if (entry.providerId.isEmpty())
                continue;
            entry.title = raw.value(QLatin1String("name")).toString();
            entry.categoryId = textOf(raw.value(QLatin1String("category_id")));
            // An id missing from the category map leaves the name empty, which becomes null in the
            // JSON.
            entry.categoryName = categories.value(entry.categoryId).toString();
            entry.icon = raw.value(movies ? QLatin1String("stream_icon") : QLatin1String("cover")).toString();
            entry.rating = ratingOf(raw.value(QLatin1String("rating")));
            entry.extension = raw.value(QLatin1String("container_extension")).toString();
            // A missing or unreadable value becomes 0 and so sorts behind dated titles when the
            // newest come first.
            entry.added = textOf(raw.value(QLatin1String("added"))).toLongLong();
            entry.overview = raw.value(QLatin1String("plot")).toString().trimmed();
            // Both spellings are accepted. If both are present "releaseDate" is taken, even when
            // its value is empty.
            entry.releaseDate = raw.value(raw.contains(QLatin1String("releaseDate")) ? QLatin1String("releaseDate") : QLatin1String("releasedate"))
                                    .toString()
                                    .trimmed();
            entry.genres = namesOf(raw.value(QLatin1String("genre")));
            entry.cast = namesOf(raw.value(QLatin1String("cast")));
            entry.status = raw.value(QLatin1String("status")).toString();
            entry.networks = raw.value(QLatin1String("networks")).toArray();
            for (const QJsonValue name : raw.value(QLatin1String("secondarySources")).toArray())
                entry.secondarySources << name.toString();
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The result points into the given vector and is valid only while that vector is unchanged. The
// first match wins, so the order of the entries matters when films and series are searched
// together.
const CatalogEntry *withStreamId(const std::vector<CatalogEntry> &entries, const QString &streamId)
{
    for (const CatalogEntry &entry : entries)
        if (entry.streamId() == streamId)
            return &entry;
    return nullptr;
}

} // namespace CatalogEntries
