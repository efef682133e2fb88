#pragma once

// A JSON object kept in one file: read at start, replaced whole and atomically on every save. A file
// that cannot be understood is kept aside under a timestamped ".corrupt" name, so nothing is lost and
// the caller starts from an empty object.
#include "core/utils/clock.h"

#include <QFileDevice>
#include <QJsonObject>
#include <QString>

#include <optional>

// Throws AppException when the file exists but cannot be read, or cannot be moved aside.
QJsonObject loadJsonObjectFile(const QString &path, const Clock &clock);

// Throws AppException when the file cannot be written. `permissions` (by default the user's alone) are
// set before the new content becomes visible.
void saveJsonObjectFile(const QString &path, const QJsonObject &object,
                        std::optional<QFileDevice::Permissions> permissions = std::nullopt);
