#pragma once

// The backend's form of a guide source: the body the device pushes for a row, the reading of a guide
// source the backend sends (push answers and pulled changes), and whether such a source differs from a
// local row in anything that changes what the guide shows.
#include "core/database/tables/epg_sources_table.h"

#include <QJsonObject>

#include <optional>
#include <stdexcept>

// A field of a backend guide source with a value of the wrong JSON type.
class EpgRemoteFieldTypeError : public std::runtime_error {
public:
    explicit EpgRemoteFieldTypeError(const QString &field);
};

struct RemoteEpgSource {
    QString backendId;
    QString name;
    QString url;
    std::optional<QString> userAgent;
    qint64 priority = 0;
    bool enabled = true;
    QString originType;
    std::optional<QString> linkedPlaylistBackendId;
    bool isAutoManaged = false;
    qint64 version = 1;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> createdAt;

    // Throws StateError "Remote EPG source id is missing" without a usable "id", and
    // EpgRemoteFieldTypeError for a "priority" that is not a number or an "enabled" or
    // "isAutoManaged" that is not a boolean.
    static RemoteEpgSource read(const QJsonObject &source);
};

namespace EpgSourceWire {

QJsonObject pushBody(const EpgSourceRecord &row, const QString &backendProfileId);
// The value's text form, trimmed; none for a missing or null value.
std::optional<QString> text(const QJsonValue &value);
// "version": an integer above 0, or a number whose integer part is above 0; else 1.
qint64 readVersion(const QJsonObject &source);
// True without a local row, or when one of name, address, user agent, priority, enabled, origin, linked
// playlist and the playlist-linked flag differs.
bool hasMaterialRemoteChange(const std::optional<EpgSourceRecord> &local, const QJsonObject &source);

} // namespace EpgSourceWire
