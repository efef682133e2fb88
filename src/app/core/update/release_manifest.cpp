/*
 * Turns the manifest's JSON into an update result, accepting several spellings for most values.
 * readDocument yields the top-level object; readRelease picks the platform's part of it, reads
 * version, build, address and notes through the tolerant helpers, and compares them with the
 * installed release. Only a missing payload or version makes readRelease throw; other values that
 * are absent or unreadable become none, false or a fallback.
 */
#include "core/update/release_manifest.h"

#include "core/errors/app_exception.h"
#include "core/network/http_response.h"
#include "core/update/update_config.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace ReleaseManifest {

namespace {

const QString kPlatform = QStringLiteral("windows");

// Whole numbers lose their decimal point, so 2.0 gives "2". A version written as the JSON number
// 2.10 arrives as "2.1", since a double keeps no trailing zero; only a quoted version keeps its
// digits.
QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Below this bound a double holds whole numbers exactly and the cast fits a qint64.
        if (number == std::trunc(number) && std::abs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

bool isAbsent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

// The first key whose value, as trimmed text, is not empty.
std::optional<QString> firstText(const QJsonObject &object, const QStringList &keys, bool skipLists = false)
{
    for (const QString &key : keys) {
        const QJsonValue value = object.value(key);
        if (isAbsent(value) || (skipLists && value.isArray()))
            continue;
        // A blank value does not end the search: a "version" of spaces lets "latestVersion" be
        // read.
        const QString text = textOf(value).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

std::optional<int> integerOf(const QJsonValue &value)
{
    if (isAbsent(value))
        return std::nullopt;
    if (value.isDouble())
        return static_cast<int>(std::trunc(value.toDouble()));
    bool ok = false;
    // The whole text must be a number: "51" gives 51, "51b" gives none.
    const int number = textOf(value).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

bool booleanOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (isAbsent(value))
        return false;
    // Going through textOf lets the number 1 count as true like the text "1"; 2 or "no" gives
    // false.
    const QString text = textOf(value).trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes") ||
           text == QLatin1String("required");
}

std::optional<QUrl> absoluteUrl(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    // A relative address such as "/download" has no scheme or host and gives none, so updateUriOf
    // moves on to its next candidate.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QJsonObject platformPayload(const QJsonObject &document)
{
    const QJsonValue platforms = document.value(QStringLiteral("platforms"));
    // The entry under "platforms" wins over a top-level "windows", and that one over "latest". A
    // value that is not an object is passed over rather than treated as an error.
    if (platforms.isObject() && platforms.toObject().value(kPlatform).isObject())
        return platforms.toObject().value(kPlatform).toObject();
    for (const QString &key : {kPlatform, QStringLiteral("latest")})
        if (document.value(key).isObject())
            return document.value(key).toObject();
    throw ParseException(QStringLiteral("No release payload found for platform \"windows\"."));
}

std::optional<QString> platformUrlOf(const QJsonObject &object)
{
    const QJsonValue urls = object.value(QStringLiteral("urls"));
    if (!urls.isObject())
        return std::nullopt;
    return firstText(urls.toObject(), {kPlatform});
}

QUrl updateUriOf(const QJsonObject &payload, const QJsonObject &document)
{
    const std::optional<QString> direct =
        firstText(payload, {QStringLiteral("updateUrl"), QStringLiteral("url"), QStringLiteral("downloadUrl"),
                            QStringLiteral("storeUrl"), QStringLiteral("link")});
    // The candidates run from the most specific to the most general, and the first absolute
    // address wins. Each group gives only its first non-empty text: if "updateUrl" holds an
    // unusable one, "url" is not tried and the search goes on with the "urls" objects.
    for (const std::optional<QString> &candidate :
         {direct, platformUrlOf(payload), platformUrlOf(document),
          firstText(document, {QStringLiteral("fallbackUrl"), QStringLiteral("website"), QStringLiteral("homepage")})})
        if (const std::optional<QUrl> url = absoluteUrl(candidate))
            return *url;
    return UpdateConfig::fallbackUri();
}

std::optional<QString> releaseNotesOf(const QJsonObject &payload)
{
    // Lists are skipped here because textOf would return them as raw JSON; a "releaseNotes" list
    // is joined line by line below.
    if (const auto text = firstText(payload,
                                    {QStringLiteral("releaseNotes"), QStringLiteral("notes"),
                                     QStringLiteral("changelog"), QStringLiteral("description")},
                                    true))
        return text;
    const QJsonValue list = payload.value(QStringLiteral("releaseNotes"));
    if (!list.isArray())
        return std::nullopt;
    QStringList lines;
    for (const QJsonValue &item : list.toArray()) {
        const QString line = textOf(item).trimmed();
        // Blank items are dropped: "Faster start", "" and "New icons" give two lines.
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.isEmpty() ? std::nullopt : std::optional<QString>(lines.join('\n'));
}

std::optional<int> buildNumberOf(const QJsonObject &payload)
{
    for (const QString &key :
         {QStringLiteral("build"), QStringLiteral("buildNumber"), QStringLiteral("latestBuildNumber")})
        if (!isAbsent(payload.value(key)))
            return integerOf(payload.value(key));
    return std::nullopt;
}

QList<qint64> versionNumbers(const QString &version)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QList<qint64> numbers;
    // Every run of digits counts, whatever stands between them: "v2.8.0" gives 2, 8, 0.
    for (const QRegularExpressionMatch &match : digits.globalMatch(version.trimmed()))
        numbers.append(match.captured().toLongLong());
    // A text without digits compares as version 0.
    if (numbers.isEmpty())
        numbers.append(0);
    return numbers;
}

} // namespace

QJsonObject readDocument(const QByteArray &body)
{
    QJsonParseError error;
    std::optional<QJsonValue> value = decodeJsonValue(body, &error);
    if (!value)
        throw ParseException(error.errorString());
    // The manifest may be JSON wrapped in a JSON string, so one layer is unwrapped; a second layer
    // would still be a string and fail the object check.
    if (value->isString()) {
        value = decodeJsonValue(value->toString().toUtf8(), &error);
        if (!value)
            throw ParseException(error.errorString());
    }
    if (!value->isObject())
        throw ParseException(QStringLiteral("Invalid release manifest JSON payload."));
    return value->toObject();
}

int compareVersions(const QString &first, const QString &second)
{
    const QList<qint64> a = versionNumbers(first);
    const QList<qint64> b = versionNumbers(second);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // Missing parts count as 0, so "2.8" equals "2.8.0". Parts compare as numbers, so "2.10"
        // is above "2.9".
        const qint64 left = a.value(i, 0);
        const qint64 right = b.value(i, 0);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

AppUpdateCheckResult readRelease(const QJsonObject &document, const InstalledAppVersion &installed)
{
    const QJsonObject payload = platformPayload(document);
    const std::optional<QString> latestVersion =
        firstText(payload, {QStringLiteral("version"), QStringLiteral("latestVersion")});
    if (!latestVersion)
        throw ParseException(QStringLiteral("Invalid release manifest: missing \"version\" value."));
    const std::optional<int> latestBuild = buildNumberOf(payload);
    const std::optional<QString> minimumVersion =
        firstText(payload, {QStringLiteral("minSupportedVersion"), QStringLiteral("minimumVersion"),
                            QStringLiteral("minVersion")});

    const int comparison = compareVersions(installed.version, *latestVersion);
    // The build decides only between equal versions with both builds known: 2.8.0 with build 43 is
    // older than 2.8.0 with build 51, but a missing build on either side gives no update.
    const bool newerBuild =
        comparison == 0 && installed.buildNumber && latestBuild && *latestBuild > *installed.buildNumber;

    AppUpdateCheckResult result;
    result.platform = kPlatform;
    result.currentVersion = installed.version;
    result.currentBuildNumber = installed.buildNumber;
    result.latestVersion = *latestVersion;
    result.latestBuildNumber = latestBuild;
    result.isUpdateAvailable = comparison < 0 || newerBuild;
    // Set independently of isUpdateAvailable: an installed 2.7.0 below a minimum of 2.8.0 is
    // mandatory even without either flag. AppStartupUpdatePrompt tests availability first, so a
    // mandatory mark alone brings no offer there.
    result.isMandatory = booleanOf(payload.value(QStringLiteral("mandatory"))) ||
                         booleanOf(payload.value(QStringLiteral("required"))) ||
                         (minimumVersion && compareVersions(installed.version, *minimumVersion) < 0);
    result.updateUri = updateUriOf(payload, document);
    result.releaseNotes = releaseNotesOf(payload);
    result.packageName = installed.packageName;
    result.sha256 = firstText(payload, {QStringLiteral("sha256")});
    return result;
}

} // namespace ReleaseManifest
