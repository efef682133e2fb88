#include "features/catalog_v2/data/catalog_stored_hidden_categories.h"

#include "core/utils/text_spaces.h"

namespace {

struct Published {
    QString profileId;
    QSet<QString> movies;
    QSet<QString> series;
};

Published &published()
{
    static Published value;
    return value;
}

QSet<QString> trimmedNames(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &name : names) {
        const QString trimmed = TextSpaces::trimmed(name);
        if (!trimmed.isEmpty())
            set.insert(trimmed);
    }
    return set;
}

} // namespace

void CatalogStoredHiddenCategories::publish(const QString &profileId, const QStringList &movieNames, const QStringList &seriesNames)
{
    const QString id = TextSpaces::trimmed(profileId);
    if (id.isEmpty()) {
        published() = Published{};
        return;
    }
    published() = Published{id, trimmedNames(movieNames), trimmedNames(seriesNames)};
}

std::optional<QSet<QString>> CatalogStoredHiddenCategories::namesFor(const QString &profileId, CatalogV2ContentType type)
{
    const Published &current = published();
    if (current.profileId.isEmpty() || current.profileId != TextSpaces::trimmed(profileId))
        return std::nullopt;
    return type == CatalogV2ContentType::movie ? current.movies : current.series;
}
