/*
 * Converts guide sources between the local row and the backend's JSON. Reading passes each field
 * through a small helper: texts are coerced leniently, missing or null values take a default, and
 * a priority or flag of the wrong type throws. The address loses its logins on reading and gets
 * them back on pushing, so local rows and read sources are compared in the same stored form. The
 * change test uses the same reading and can therefore throw the same errors.
 */
#include "features/epg/domain/epg_source_wire.h"

#include "core/errors/state_error.h"
#include "core/utils/iso_time.h"
#include "core/utils/source_login_address.h"
#include "features/epg/domain/epg_auto_source_snapshot.h"

#include <QJsonValue>

#include <cmath>

namespace {

// The callers pass text that is already trimmed, so a value of spaces alone also becomes none.
std::optional<QString> blankAsNone(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

// QJsonObject gives Undefined for a missing key and Null for an explicit null; both count as not
// sent.
bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// The fallback covers only an absent value: the string "true" or the number 1 throws instead of
// being converted.
bool readBool(const QJsonObject &source, const QString &key, bool fallback)
{
    const QJsonValue value = source.value(key);
    if (isAbsent(value))
        return fallback;
    if (!value.isBool())
        throw EpgRemoteFieldTypeError(key);
    return value.toBool();
}

qint64 readPriority(const QJsonObject &source)
{
    const QJsonValue value = source.value(QStringLiteral("priority"));
    if (isAbsent(value))
        return 0;
    if (!value.isDouble())
        throw EpgRemoteFieldTypeError(QStringLiteral("priority"));
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return qint64(std::trunc(value.toDouble()));
}

std::optional<QDateTime> readDate(const QJsonObject &source, const QString &key)
{
    // Going through text() makes a missing or null date none, not an error.
    const std::optional<QString> value = EpgSourceWire::text(source.value(key));
    return value ? IsoTime::parseToLocal(*value) : std::nullopt;
}

// An unset text goes out as an explicit null, so its key is still present in the body.
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

EpgRemoteFieldTypeError::EpgRemoteFieldTypeError(const QString &field)
    : std::runtime_error(QStringLiteral("TypeError: the guide source field \"%1\" has the wrong type").arg(field).toStdString())
{
}

std::optional<QString> EpgSourceWire::text(const QJsonValue &value)
{
    if (isAbsent(value))
        return std::nullopt;
    // A blank string comes back as an empty string, not none; callers that want none wrap the
    // result in blankAsNone.
    if (value.isString())
        return value.toString().trimmed();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole numbers below 9.0e15, where a double still holds integers exactly, print all their
        // digits: 1234567 gives "1234567", where the default double format would give
        // "1.23457e+06". Others, such as 1.5, use that format.
        return number == std::trunc(number) && std::abs(number) < 9.0e15 ? QString::number(qint64(number))
                                                                          : QString::number(number);
    }
    // Arrays and objects have no text form here.
    return std::nullopt;
}

// Unlike the priority, a wrong type does not throw: 3.9 gives 3, while 0.7, -2 and the string "5"
// all give 1.
qint64 EpgSourceWire::readVersion(const QJsonObject &source)
{
    const QJsonValue value = source.value(QStringLiteral("version"));
    if (value.isDouble()) {
        const qint64 whole = qint64(std::trunc(value.toDouble()));
        if (whole > 0)
            return whole;
    }
    return 1;
}

RemoteEpgSource RemoteEpgSource::read(const QJsonObject &source)
{
    RemoteEpgSource remote;
    remote.backendId = blankAsNone(EpgSourceWire::text(source.value(QStringLiteral("id")))).value_or(QString());
    // The id is checked before the other fields, so a source without one reports that error even
    // when another field is also wrong.
    if (remote.backendId.isEmpty())
        throw StateError(QStringLiteral("Remote EPG source id is missing"));
    // The default name stands in for a missing or null value only; a blank name stays empty. The
    // origin type below works the same way.
    remote.name = EpgSourceWire::text(source.value(QStringLiteral("name"))).value_or(QStringLiteral("EPG"));
    // As this device stores it: a source's password gives way to its login's mark.
    remote.url = SourceLoginAddress::withoutLogins(EpgSourceWire::text(source.value(QStringLiteral("url"))).value_or(QString()));
    remote.userAgent = blankAsNone(EpgSourceWire::text(source.value(QStringLiteral("userAgent"))));
    remote.priority = readPriority(source);
    remote.enabled = readBool(source, QStringLiteral("enabled"), true);
    remote.originType = EpgSourceWire::text(source.value(QStringLiteral("originType"))).value_or(QStringLiteral("manual"));
    remote.linkedPlaylistBackendId = blankAsNone(EpgSourceWire::text(source.value(QStringLiteral("linkedPlaylistBackendId"))));
    remote.isAutoManaged = readBool(source, QStringLiteral("isAutoManaged"), false);
    remote.version = EpgSourceWire::readVersion(source);
    remote.updatedAt = readDate(source, QStringLiteral("updatedAt"));
    remote.createdAt = readDate(source, QStringLiteral("createdAt"));
    return remote;
}

QJsonObject EpgSourceWire::pushBody(const EpgSourceRecord &row, const QString &backendProfileId)
{
    // The row's version goes out as the expected one, with anything below 1 sent as 1, the same
    // floor that readVersion applies. A source never synced sends null for "lastSync".
    return QJsonObject{
        {QStringLiteral("profileId"), backendProfileId},
        {QStringLiteral("name"), row.name},
        {QStringLiteral("url"), SourceLoginAddress::withLogins(row.url)},
        {QStringLiteral("userAgent"), textOrNull(row.userAgent)},
        {QStringLiteral("priority"), row.priority},
        {QStringLiteral("enabled"), row.enabled},
        {QStringLiteral("originType"), row.originType},
        {QStringLiteral("linkedPlaylistBackendId"), textOrNull(row.linkedPlaylistBackendId)},
        {QStringLiteral("isAutoManaged"), row.isAutoManaged},
        {QStringLiteral("lastSync"), row.lastSync ? QJsonValue(IsoTime::utcMillis(*row.lastSync)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("expectedVersion"), row.syncVersion > 0 ? row.syncVersion : qint64(1)},
    };
}

bool EpgSourceWire::hasMaterialRemoteChange(const std::optional<EpgSourceRecord> &local, const QJsonObject &source)
{
    // Answered before reading, so without a local row a malformed source does not throw here.
    if (!local)
        return true;
    const RemoteEpgSource remote = RemoteEpgSource::read(source);
    // Version and dates are left out, so a source that differs only in those counts as unchanged.
    return local->name != remote.name || local->url != remote.url
        || EpgAutoSourceSnapshot::present(local->userAgent) != remote.userAgent || local->priority != remote.priority
        || local->enabled != remote.enabled || local->originType != remote.originType
        || EpgAutoSourceSnapshot::present(local->linkedPlaylistBackendId) != remote.linkedPlaylistBackendId
        || local->isAutoManaged != remote.isAutoManaged;
}
