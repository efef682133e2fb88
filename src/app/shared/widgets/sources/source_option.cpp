/*
 * Converts a version to and from the map that QML handles. Both directions must use the same keys,
 * so a new field has to be added to each. Optional fields keep the difference between absent and
 * empty, which matters to readers that fall back only when a field is absent.
 */
#include "shared/widgets/sources/source_option.h"

namespace {

std::optional<QString> optionalText(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    // Covers a missing key as well as undefined or null from QML; an empty string still counts as
    // present.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

void putOptional(QVariantMap &map, const char *key, const std::optional<QString> &value)
{
    if (value)
        map.insert(QLatin1String(key), *value);
}

} // namespace

SourceOption SourceOption::fromVariant(const QVariantMap &map)
{
    SourceOption option;
    option.sourceLabel = map.value(QStringLiteral("sourceLabel")).toString();
    option.title = optionalText(map, "title");
    option.category = optionalText(map, "category");
    option.resolution = optionalText(map, "resolution");
    option.streamUrl = map.value(QStringLiteral("streamUrl")).toString();
    // A missing or non-numeric id becomes 0.
    option.itemId = map.value(QStringLiteral("itemId")).toLongLong();
    option.sourceItemId = optionalText(map, "sourceItemId");
    return option;
}

QVariantMap SourceOption::toVariant() const
{
    QVariantMap map{{QStringLiteral("sourceLabel"), sourceLabel},
                    {QStringLiteral("streamUrl"), streamUrl},
                    {QStringLiteral("itemId"), itemId}};
    putOptional(map, "title", title);
    putOptional(map, "category", category);
    putOptional(map, "resolution", resolution);
    putOptional(map, "sourceItemId", sourceItemId);
    return map;
}
