#pragma once

// Labels of live programme information shown beside a channel.
#include <QString>

class LiveEpgFormat {
public:
    LiveEpgFormat() = delete;

    // The first of "8K", "4K", "UHD", "FHD", "HEVC", "HD", "SD" found as a separate token of the name, or
    // "" ("Sport 4K UHD" gives "4K", "NovaHD" gives ""). It names a version; merging ignores it.
    static QString qualityLabel(const QString &channelName);
};
