#pragma once

// Turns a completed download into the channel record the player route plays; the route then finds the
// download's file for it (by the download's own id, whatever the catalogue holds now) and plays that
// in place of the address.
#include "core/database/app_database.h"
#include "core/models/channel.h"
#include "features/downloads/domain/download_item.h"

#include <QPointer>

class OfflinePlaybackLauncher {
public:
    enum class Outcome {
        opened,
        // The file is no longer on disk: the caller says so and offers to download it again or remove it.
        fileMissing,
        // The view that asked went, or the services are not there.
        notOpened,
    };

    OfflinePlaybackLauncher() = delete;

    static QCoro::Task<Channel> buildChannel(AppDatabase &database, DownloadItem item, qint64 profileId);
    // Opens the player on the download's file once its locks let it, unless `view`, the one that
    // asked, is gone once the record is built. Throws when the record cannot be built.
    static QCoro::Task<Outcome> play(QPointer<QObject> view, DownloadItem item, qint64 profileId);
};
