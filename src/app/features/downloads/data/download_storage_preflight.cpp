/*
 * Compares the free bytes of the target volume with the sum of the reserve, the new download and
 * what the active downloads still have to write. The probe supplies the first figure and the
 * activeDownloads callback the items behind the last. A volume that cannot be measured lets the
 * download pass, whereas an exception while measuring refuses it.
 */
#include "features/downloads/data/download_storage_preflight.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "features/downloads/domain/download_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

PlatformDownloadStorageProbe::PlatformDownloadStorageProbe(QString directory)
    : m_directory(std::move(directory))
{
}

std::optional<DownloadVolumeSpace> PlatformDownloadStorageProbe::measure()
{
    QString existing = m_directory;
    // The download folder may not have been created yet, so the path climbs to the nearest
    // existing parent. At the root the parent equals the path itself, which ends the loop.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QStorageInfo volume(existing);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    return DownloadVolumeSpace{volume.bytesAvailable()};
}

DownloadStoragePreflight::DownloadStoragePreflight(DownloadStorageProbe &probe, ActiveDownloads activeDownloads)
    : m_probe(probe)
    , m_activeDownloads(std::move(activeDownloads))
{
}

QCoro::Task<DownloadStorageDecision> DownloadStoragePreflight::check(std::optional<qint64> expectedBytes,
                                                                     QSet<qint64> replacedIds)
{
    std::optional<DownloadVolumeSpace> space;
    try {
        space = m_probe.measure();
    } catch (const std::exception &error) {
        diagnostics().warning(QStringLiteral("DOWNLOADS"), QStringLiteral("Free space could not be measured; download refused"),
                              errorTypeName(error), error);
        throw DownloadStorageUnavailable(errorTypeName(error));
    }
    // The default decision, -1 available and 0 required, tells the caller that no comparison took
    // place.
    if (!space)
        co_return DownloadStorageDecision{};

    // An unknown, zero or negative size adds nothing, which leaves the reserve as the minimum.
    // With 100 MiB expected and one active item of 50 MiB that has 20 MiB written, required is 64
    // + 100 + 30 = 194 MiB.
    qint64 required = kReserveBytes + (expectedBytes && *expectedBytes > 0 ? *expectedBytes : 0);
    for (const DownloadItem &active : co_await m_activeDownloads()) {
        // Downloads about to be replaced will not write their remainder, and one of unknown size
        // offers no figure to add.
        if (replacedIds.contains(active.id) || !active.fileSize)
            continue;
        // Clamped at zero, so an item that has received more than its stated size does not lower
        // the requirement of the others.
        required += qMax<qint64>(0, *active.fileSize - active.bytesDownloaded);
    }
    if (space->availableBytes < required)
        throw DownloadStorageInsufficient(space->availableBytes, required);
    co_return DownloadStorageDecision{space->availableBytes, required};
}
