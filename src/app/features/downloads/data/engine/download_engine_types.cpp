/*
 * Translates engine statuses to and from their text names, sorts out which of them end a task, and
 * names and classifies failures. Both directions of the status translation read one table, so they
 * cannot drift apart.
 */
#include "features/downloads/data/engine/download_engine_types.h"

#include <array>
#include <utility>

namespace {

// The task store writes these texts to its file. Changing one makes stored records with the old
// text unreadable, and they are dropped on load.
constexpr std::array<std::pair<EngineTaskStatus, const char *>, 8> kNames{{
    {EngineTaskStatus::enqueued, "enqueued"},
    {EngineTaskStatus::running, "running"},
    {EngineTaskStatus::complete, "complete"},
    {EngineTaskStatus::notFound, "notFound"},
    {EngineTaskStatus::failed, "failed"},
    {EngineTaskStatus::canceled, "canceled"},
    {EngineTaskStatus::waitingToRetry, "waitingToRetry"},
    {EngineTaskStatus::paused, "paused"},
}};

} // namespace

QString EngineTaskStatusText::name(EngineTaskStatus status)
{
    for (const auto &[member, text] : kNames) {
        if (member == status)
            return QString::fromLatin1(text);
    }
    return {};
}

// The match is exact, including case; an unknown or empty name gives no status.
std::optional<EngineTaskStatus> EngineTaskStatusText::fromName(const QString &name)
{
    for (const auto &[member, text] : kNames) {
        if (name == QLatin1String(text))
            return member;
    }
    return std::nullopt;
}

bool EngineTaskStatusText::isFinal(EngineTaskStatus status)
{
    return status == EngineTaskStatus::complete || status == EngineTaskStatus::notFound ||
           status == EngineTaskStatus::failed || status == EngineTaskStatus::canceled;
}

QString EngineFailure::kindName() const
{
    switch (kind) {
    case Kind::fileSystem:
        return QStringLiteral("FileSystemException");
    case Kind::connection:
        return QStringLiteral("ConnectionException");
    case Kind::http:
        return QStringLiteral("HttpResponseException");
    case Kind::sourceGone:
        return QStringLiteral("SourceGoneException");
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case Kind::general:
        break;
    }
    return QStringLiteral("GeneralException");
}

bool isInsufficientStorageFailure(const std::optional<EngineFailure> &failure)
{
    if (!failure || failure->kind != EngineFailure::Kind::fileSystem)
        return false;
    // The description is lowercased once, so the markers must be lowercase too: `Write failed:
    // ENOSPC` matches `enospc`.
    const QString text = failure->description.toLower();
    for (const char *marker : {"insufficient space to store the file", "enospc", "no space left on device",
                               "not enough space on the disk"}) {
        if (text.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}
