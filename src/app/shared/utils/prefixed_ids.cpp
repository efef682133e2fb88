#include "shared/utils/prefixed_ids.h"

namespace PrefixedIds {

bool hasPrefix(const QString &id, std::span<const QStringView> prefixes)
{
    for (const QStringView prefix : prefixes)
        if (id.startsWith(prefix))
            return true;
    return false;
}

QString stripPrefix(const QString &id, std::span<const QStringView> prefixes)
{
    for (const QStringView prefix : prefixes)
        if (id.startsWith(prefix))
            return id.mid(prefix.size());
    return id;
}

} // namespace PrefixedIds
