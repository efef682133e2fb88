/*
 * Turns the backend's loosely typed JSON into the values the sync works with, and builds the body
 * for creating a profile. Both timestamps and cursors pass through parseIso, which yields a UTC
 * instant and the microseconds apart. Unreadable input leads to none, an empty value or a default
 * rather than an exception. parseSyncResponse also decides whether an answer is a full snapshot or
 * a delta.
 */
#include "features/profile/data/profile_wire.h"

#include "core/network/http_error.h"
#include "core/providers/safe_cast_list.h"
#include "core/utils/text_spaces.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace ProfileWire {

namespace {

const QString kContext = QStringLiteral("ProfileRepository");

QJsonValue nullable(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

struct IsoInstant {
    QDateTime utc;
    // The microseconds below the millisecond, which QDateTime does not keep.
    int micros = 0;
};

// Date, optional time (with "T" or a blank), optional fraction of up to nine digits, optional zone.
std::optional<IsoInstant> parseIso(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "([+-]?\\d{4,6})-(\\d{2})-(\\d{2})"
        "(?:[Tt ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,](\\d{1,9}))?)?)?)?"
        " ?(?:([Zz])|([+-])(\\d{2})(?::?(\\d{2}))?)?")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Groups that did not match give an empty text, which toInt reads as 0, so a date alone means
    // midnight. The pattern checks only digit counts; a month 13 or an hour 25 is caught by the
    // validity test below.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Padded and cut to six digits: ".5" becomes "500000", that is 500 ms and 0 µs; ".1234567"
    // becomes "123456", that is 123 ms and 456 µs, and the seventh digit is lost.
    const QString fraction = (match.captured(7) + QStringLiteral("000000")).left(6);
    const int micros = fraction.toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), micros / 1000);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime instant;
    if (!match.captured(8).isEmpty()) {
        instant = QDateTime(date, time, QTimeZone::utc());
    } else if (!match.captured(9).isEmpty()) {
        const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        // In seconds east of UTC: "+05:30" gives 5 * 3600 + 30 * 60 = 19800, so 12:00 there
        // becomes 06:30 UTC.
        const int offset = sign * (match.captured(10).toInt() * 3600 + match.captured(11).toInt() * 60);
        instant = QDateTime(date, time, QTimeZone(offset));
    } else {
        instant = QDateTime(date, time);
    }
    // Also catches an offset that QTimeZone does not accept, since the pattern allows any two
    // digits for the hours.
    if (!instant.isValid())
        return std::nullopt;
    return IsoInstant{instant.toUTC(), micros % 1000};
}

} // namespace

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // The limit lies just below 2^53, up to which a double holds each integer exactly, so 42.0
        // becomes "42" without rounding. Other numbers get 17 significant digits, enough to read
        // the same double back.
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

std::optional<QString> optionalText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

qint64 versionOf(const QJsonValue &answer)
{
    const QJsonValue version = answer.toObject().value(QStringLiteral("version"));
    if (version.isDouble()) {
        const double number = version.toDouble();
        // A version of 2.5, 0 or -3 fails here and ends as 1, like a missing one.
        if (std::trunc(number) == number && number > 0 && number < 9.0e15)
            return qint64(number);
    } else if (version.isString()) {
        bool ok = false;
        const qint64 parsed = version.toString().trimmed().toLongLong(&ok);
        if (ok && parsed > 0)
            return parsed;
    }
    return 1;
}

std::optional<QDateTime> updatedAtOf(const QJsonValue &answer)
{
    const QJsonValue value = answer.toObject().value(QStringLiteral("updatedAt"));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    const std::optional<IsoInstant> parsed = parseIso(value.toString().trimmed());
    if (!parsed)
        return std::nullopt;
    // The microseconds are dropped here; only the cursor keeps them.
    return parsed->utc;
}

// Two spellings of one instant give the same text: "12:00:00.123456+02:00" and "10:00:00.123456Z"
// on the same day both end in "10:00:00.123456Z".
std::optional<QString> normalizeServerCursor(const QString &cursor)
{
    const QString trimmed = cursor.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<IsoInstant> parsed = parseIso(trimmed);
    if (!parsed)
        return std::nullopt;
    QString text = parsed->utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits because they continue the milliseconds: 123 ms and 45 µs must read
    // ".123045", while ".12345" would be another instant.
    if (parsed->micros != 0)
        text += QStringLiteral("%1").arg(parsed->micros, 3, 10, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

std::vector<QJsonObject> objectsOf(const QJsonValue &value)
{
    std::vector<QJsonObject> objects;
    if (value.isUndefined() || value.isNull())
        return objects;
    for (const QJsonObject &entry : safeCastList(value, kContext))
        objects.push_back(entry);
    return objects;
}

RemoteProfilesSyncPayload parseSyncResponse(const QJsonValue &answer, const std::optional<QString> &sentCursor)
{
    RemoteProfilesSyncPayload payload;
    payload.serverCursor = sentCursor;
    if (answer.isArray()) {
        payload.profiles = objectsOf(answer);
        payload.isFullSnapshot = true;
        return payload;
    }
    // An answer that is neither array nor object leaves both lists empty, yet still counts as full
    // when no cursor was sent.
    payload.isFullSnapshot = !sentCursor;
    if (!answer.isObject())
        return payload;
    const QJsonObject object = answer.toObject();
    payload.profiles = objectsOf(object.value(QStringLiteral("profiles")));
    payload.deleted = objectsOf(object.value(QStringLiteral("deleted")));
    const QJsonValue cursor = object.value(QStringLiteral("serverCursor"));
    // An object without a cursor clears the sent one, so runSync leaves its stored cursor alone. A
    // value that is no text goes through textForm and is judged later by normalizeServerCursor.
    payload.serverCursor = cursor.isUndefined() || cursor.isNull() ? std::nullopt : std::optional<QString>(textForm(cursor));
    return payload;
}

// " Kids " and "kids" fold to the same name.
QString foldedName(const QString &name)
{
    return TextSpaces::trimmed(name).toLower();
}

std::optional<int> httpStatusOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &http) {
        return http.statusCode();
    } catch (...) {
        return std::nullopt;
    }
}

QJsonObject createBody(const QString &name, const std::optional<QString> &avatar, const std::optional<QString> &pin)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("avatar"), nullable(avatar)}, {QStringLiteral("pin"), nullable(pin)}};
}

} // namespace ProfileWire
