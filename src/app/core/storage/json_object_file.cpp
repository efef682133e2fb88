/*
 * Reads one JSON object from a path and writes one back. Loading parses the whole content; when it
 * does not parse, or parses to something other than an object, moveAside renames the file under
 * the name chosen by corruptCopyPath and the caller gets an empty object. Saving builds the new
 * content in a temporary file through QSaveFile and swaps it in at commit, so the previous content
 * stays until the last step succeeds.
 */
#include "core/storage/json_object_file.h"

#include "core/errors/app_exception.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace {

QString corruptCopyPath(const QString &path, const Clock &clock)
{
    const QString stamp = clock.now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString candidate = QStringLiteral("%1.%2.corrupt").arg(path, stamp);
    // Two files set aside in the same millisecond would share a name, so a counter starting at 2
    // is added: "a.json.20250102-030405678.corrupt", then "a.json.20250102-030405678-2.corrupt".
    for (int attempt = 2; QFileInfo::exists(candidate); ++attempt)
        candidate = QStringLiteral("%1.%2-%3.corrupt").arg(path, stamp).arg(attempt);
    return candidate;
}

void moveAside(const QString &path, const QString &reason, const Clock &clock)
{
    const QString target = corruptCopyPath(path, clock);
    // A failed rename must throw: with an empty object returned instead, the next save would
    // overwrite the content that was to be kept.
    if (!QFile::rename(path, target))
        throw AppException(QStringLiteral("Cannot move the unreadable file %1 aside").arg(QFileInfo(path).fileName()));
    diagnostics().warning(QStringLiteral("GENERAL"),
                          QStringLiteral("[Storage] %1 could not be read (%2); kept as %3, starting from defaults")
                              .arg(QFileInfo(path).fileName(), reason, QFileInfo(target).fileName()));
}

} // namespace

QJsonObject loadJsonObjectFile(const QString &path, const Clock &clock)
{
    QFile file(path);
    // A missing file is the normal first start, so it gives an empty object without a warning.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Cannot read %1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
    const QByteArray content = file.readAll();
    // Closed before moveAside may rename it, because Windows does not rename a file that Qt still
    // holds open.
    file.close();

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    // A file of zero bytes is a parse error too, so it is also set aside.
    if (error.error != QJsonParseError::NoError) {
        moveAside(path, error.errorString(), clock);
        return {};
    }
    // Valid JSON such as [1] parses without error but holds no object.
    if (!document.isObject()) {
        moveAside(path, QStringLiteral("not a JSON object"), clock);
        return {};
    }
    return document.object();
}

void saveJsonObjectFile(const QString &path, const QJsonObject &object,
                        std::optional<QFileDevice::Permissions> permissions)
{
    PrivateFiles::makeFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Throws, so no later step runs; the QSaveFile is then destroyed uncommitted, which discards
    // the temporary file.
    const auto fail = [&](const QString &what) {
        throw AppException(
            QStringLiteral("Cannot %1 %2: %3").arg(what, QFileInfo(path).fileName(), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("open"));
    // Set before the write, so the content never sits on disk under wider permissions.
    if (!file.setPermissions(permissions.value_or(PrivateFiles::kFile)))
        fail(QStringLiteral("protect"));
    if (file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) < 0)
        fail(QStringLiteral("write"));
    if (!file.commit())
        fail(QStringLiteral("save"));
}
