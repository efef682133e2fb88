#pragma once

// The catalogue preparation (ingest) of a source as readiness and the server catalogue both see it.
#include "server/backend_context.h"

#include <QDateTime>

#include <optional>

namespace ProviderIngest {

// Seconds since the ingest started at `startedAt`, while it still runs; none once it has ended.
std::optional<qint64> runningSeconds(const BackendContext &context, const QString &startedAt, const QDateTime &now);

} // namespace ProviderIngest
