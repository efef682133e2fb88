#pragma once

// Asks a playback engine for the length of a media address.
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class DurationProbeService {
public:
    virtual ~DurationProbeService() = default;

    // None for a blank address, an address that does not open, or one whose length is not known in time.
    virtual QCoro::Task<std::optional<std::chrono::milliseconds>> probeDuration(QString url) = 0;
};
