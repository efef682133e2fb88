#include "families/provider_sources/provider_ingest.h"

#include <algorithm>

namespace ProviderIngest {

std::optional<qint64> runningSeconds(const BackendContext &context, const QString &startedAt, const QDateTime &now)
{
    const QDateTime started = QDateTime::fromString(startedAt, Qt::ISODateWithMs);
    const qint64 elapsed = started.isValid() ? started.secsTo(now) : 0;
    return elapsed < context.options.ingestDuration.count() ? std::optional<qint64>(std::max<qint64>(elapsed, 0)) : std::nullopt;
}

} // namespace ProviderIngest
