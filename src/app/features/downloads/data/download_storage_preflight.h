#pragma once

// The free-space check before a new download row is written: the volume must hold what this download
// and the other active downloads still have to write, plus a margin the system keeps for itself.
#include "features/downloads/domain/download_item.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QSet>

#include <functional>
#include <optional>

struct DownloadVolumeSpace {
    qint64 availableBytes = 0;
};

class DownloadStorageProbe {
public:
    virtual ~DownloadStorageProbe() = default;
    // None when the platform cannot measure; throws when measuring failed.
    virtual std::optional<DownloadVolumeSpace> measure() = 0;
};

// The volume that holds `directory` (or the nearest folder of it that exists).
class PlatformDownloadStorageProbe final : public DownloadStorageProbe {
public:
    explicit PlatformDownloadStorageProbe(QString directory);
    std::optional<DownloadVolumeSpace> measure() override;

private:
    QString m_directory;
};

struct DownloadStorageDecision {
    qint64 availableBytes = -1;
    qint64 requiredBytes = 0;
};

class DownloadStoragePreflight {
public:
    static constexpr qint64 kReserveBytes = 64LL * 1024 * 1024;

    using ActiveDownloads = std::function<QCoro::Task<QList<DownloadItem>>()>;

    DownloadStoragePreflight(DownloadStorageProbe &probe, ActiveDownloads activeDownloads);

    // Throws DownloadStorageInsufficient or DownloadStorageUnavailable.
    QCoro::Task<DownloadStorageDecision> check(std::optional<qint64> expectedBytes, QSet<qint64> replacedIds);

private:
    DownloadStorageProbe &m_probe;
    ActiveDownloads m_activeDownloads;
};
