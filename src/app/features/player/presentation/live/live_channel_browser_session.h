#pragma once

// The in-player channel browser's memory across its openings on one player screen: the category shown
// last, the channel highlighted last and how many channels of the category are loaded.
#include <QString>

#include <optional>

class LiveChannelBrowserSession {
public:
    static constexpr int kInitialLimit = 120;
    static constexpr int kLimitStep = 120;

    std::optional<QString> categoryId;
    std::optional<qint64> focusedChannelId;
    int limit = kInitialLimit;
};
