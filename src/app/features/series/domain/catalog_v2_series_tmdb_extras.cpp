/*
 * Reads the credits and videos blocks out of one TV details object. Qt's JSON getters return empty
 * values for missing or wrongly typed members, so an incomplete answer leads to an empty cast or
 * no trailer and not to an error.
 */
#include "features/series/domain/catalog_v2_series_tmdb_extras.h"

#include "core/utils/text_spaces.h"
#include "features/tmdb/data/tmdb_service.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Members without a billing order come after every ordered one.
constexpr qint64 kUnorderedCast = 1073741824;

// Accepts a number where text is expected and writes it with up to 17 significant digits, so 1399
// becomes "1399"; other types count as empty.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return TextSpaces::trimmed(value.toString());
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return {};
}

std::optional<QString> trailerKeyFrom(const QJsonValue &videos, const QString &languageCode)
{
    const QJsonArray results = videos.toObject().value(QStringLiteral("results")).toArray();
    QList<QJsonObject> youtube;
    for (const QJsonValue &entry : results) {
        const QJsonObject video = entry.toObject();
        // Videos from other sites or without a key are dropped first, so `pick` can return the
        // first match as it stands.
        if (entry.isObject() && video.value(QStringLiteral("site")).toString() == QLatin1String("YouTube")
            && !textOf(video.value(QStringLiteral("key"))).isEmpty())
            youtube.append(video);
    }
    // Returns the first video of the type in TMDB's order; with `inLanguage` false the language is
    // not looked at.
    const auto pick = [&](const char *type, bool inLanguage) -> std::optional<QString> {
        for (const QJsonObject &video : youtube) {
            if (video.value(QStringLiteral("type")).toString() != QLatin1String(type))
                continue;
            if (inLanguage && video.value(QStringLiteral("iso_639_1")).toString() != languageCode)
                continue;
            return textOf(video.value(QStringLiteral("key")));
        }
        return std::nullopt;
    };
    // Language counts for more than type: with the UI in "de", a German teaser is chosen over an
    // English trailer, which is used only when there is no German video of either type.
    if (auto key = pick("Trailer", true))
        return key;
    if (auto key = pick("Teaser", true))
        return key;
    if (auto key = pick("Trailer", false))
        return key;
    return pick("Teaser", false);
}

QList<CatalogV2CastMember> castFrom(const QJsonValue &credits)
{
    QList<CatalogV2CastMember> cast;
    for (const QJsonValue &entry : credits.toObject().value(QStringLiteral("cast")).toArray()) {
        const QJsonObject person = entry.toObject();
        const QJsonValue id = person.value(QStringLiteral("id"));
        const QString name = textOf(person.value(QStringLiteral("name")));
        // An entry needs a numeric id and a name; the character, picture and order may be missing.
        if (!entry.isObject() || !id.isDouble() || name.isEmpty())
            continue;
        CatalogV2CastMember member;
        member.id = qint64(id.toDouble());
        member.name = name;
        const QString character = textOf(person.value(QStringLiteral("character")));
        if (!character.isEmpty())
            member.character = character;
        const QJsonValue profilePath = person.value(QStringLiteral("profile_path"));
        if (profilePath.isString() && !profilePath.toString().isEmpty())
            member.profilePath = TmdbService::getImageUrl(profilePath.toString(), QStringLiteral("w185"));
        const QJsonValue order = person.value(QStringLiteral("order"));
        if (order.isDouble())
            member.order = qint64(order.toDouble());
        cast.append(std::move(member));
    }
    // Orders 2, none, 0 become 0, 2, none. The sort is stable, so members with equal or no order
    // keep the sequence TMDB gave them.
    std::stable_sort(cast.begin(), cast.end(), [](const CatalogV2CastMember &a, const CatalogV2CastMember &b) {
        return a.order.value_or(kUnorderedCast) < b.order.value_or(kUnorderedCast);
    });
    // Cut only after sorting, otherwise a leading member listed late could be lost.
    if (cast.size() > CatalogV2SeriesTmdbExtras::kMaxCast)
        cast.resize(CatalogV2SeriesTmdbExtras::kMaxCast);
    return cast;
}

} // namespace

CatalogV2SeriesTmdbExtras CatalogV2SeriesTmdbExtras::fromTvDetails(const QJsonObject &details, const QString &languageCode)
{
    // The values are assigned by position, so they must follow the order of the struct's fields.
    return CatalogV2SeriesTmdbExtras{castFrom(details.value(QStringLiteral("credits"))),
                                     trailerKeyFrom(details.value(QStringLiteral("videos")), languageCode)};
}
