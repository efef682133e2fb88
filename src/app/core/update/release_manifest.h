#pragma once

// Reads the release manifest of the product web site: the payload of this platform, the offered
// release and whether it replaces the installed one.
#include "core/update/app_update_models.h"

#include <QByteArray>
#include <QJsonObject>

namespace ReleaseManifest {

// The manifest as a JSON object; a JSON text inside a JSON string is decoded once more. Throws
// ParseException for anything else.
QJsonObject readDocument(const QByteArray &body);
// Throws ParseException when the payload or its version is missing.
AppUpdateCheckResult readRelease(const QJsonObject &document, const InstalledAppVersion &installed);
// -1, 0 or 1; versions are compared by their runs of digits, a missing position counting as 0.
int compareVersions(const QString &first, const QString &second);

} // namespace ReleaseManifest
