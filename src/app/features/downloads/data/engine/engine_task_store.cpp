/*
 * Keeps the engine's task records in one JSON file. `load` turns each array entry back into a
 * record and drops those it cannot use; `save` writes the whole list to a second file and renames
 * it over the first, so a failed write leaves the earlier list in place. The list last written is
 * remembered in `m_saved`, which lets `save` skip changes that a later start would not notice.
 */
#include "features/downloads/data/engine/engine_task_store.h"

#include "core/utils/credential_free_address.h"
#include "core/utils/source_login_address.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>

namespace {

// Without a source's password: the address keeps its login's mark, and the transfer gives the password
// back as its request leaves.
QJsonObject toJson(const EngineTaskRecord &record)
{
    QJsonObject headers;
    for (auto it = record.task.headers.cbegin(); it != record.task.headers.cend(); ++it)
        headers.insert(it.key(), CredentialFreeAddress::of(it.value()));
    return QJsonObject{{QStringLiteral("taskId"), record.task.taskId},
                       {QStringLiteral("url"), SourceLoginAddress::withoutLogins(record.task.url.toString(QUrl::FullyEncoded))},
                       {QStringLiteral("headers"), headers},
                       {QStringLiteral("filename"), record.task.filename},
                       {QStringLiteral("directory"), record.task.directory},
                       {QStringLiteral("displayName"), record.task.displayName},
                       {QStringLiteral("retries"), record.task.retries},
                       {QStringLiteral("status"), EngineTaskStatusText::name(record.status)}};
}

// Absent or mistyped values read as empty, so the check at the end covers them too. Headers,
// directory and display name may be missing; task id, address, file name and a known status may
// not.
std::optional<EngineTaskRecord> fromJson(const QJsonObject &json)
{
    EngineTaskRecord record;
    record.task.taskId = json.value(QStringLiteral("taskId")).toString();
    record.task.url = QUrl(json.value(QStringLiteral("url")).toString());
    const QJsonObject headers = json.value(QStringLiteral("headers")).toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        record.task.headers.insert(it.key(), it.value().toString());
    record.task.filename = json.value(QStringLiteral("filename")).toString();
    record.task.directory = json.value(QStringLiteral("directory")).toString();
    record.task.displayName = json.value(QStringLiteral("displayName")).toString();
    // A record without a usable number gets the default of 3 retries.
    record.task.retries = json.value(QStringLiteral("retries")).toInt(EngineTask::kRetries);
    const std::optional<EngineTaskStatus> status =
        EngineTaskStatusText::fromName(json.value(QStringLiteral("status")).toString());
    if (record.task.taskId.isEmpty() || !record.task.url.isValid() || record.task.filename.isEmpty() || !status)
        return std::nullopt;
    record.status = *status;
    return record;
}

// Whether a next start reads both lists alike: it tells only paused and finished tasks from the others.
bool readAlike(const QList<EngineTaskRecord> &a, const QList<EngineTaskRecord> &b)
{
    // Going from enqueued to running stays at 0 and needs no write; running to paused goes from 0
    // to 1 and does.
    const auto kind = [](EngineTaskStatus status) {
        return status == EngineTaskStatus::paused ? 1 : EngineTaskStatusText::isFinal(status) ? 2 : 0;
    };
    // Given both ends, std::equal also reports lists of different length as unequal. Order counts:
    // the same records in another order are written again.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [&](const EngineTaskRecord &x, const EngineTaskRecord &y) {
        return x.task == y.task && kind(x.status) == kind(y.status);
    });
}

} // namespace

EngineTaskStore::EngineTaskStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

// A file that is missing or holds no JSON array gives an empty list, and one bad entry does not
// cost the others.
QList<EngineTaskRecord> EngineTaskStore::load() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<EngineTaskRecord> records;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
        if (std::optional<EngineTaskRecord> record = fromJson(value.toObject()))
            records.append(std::move(*record));
    }
    return records;
}

bool EngineTaskStore::save(const QList<EngineTaskRecord> &records)
{
    // Skipping is reported as success, since the file already says the same.
    if (m_saved && readAlike(*m_saved, records))
        return true;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QJsonArray array;
    for (const EngineTaskRecord &record : records)
        array.append(toJson(record));
    // Lies in the same folder as the target, so the rename stays within one file system.
    const QString written = m_filePath + QStringLiteral(".new");
    QFile file(written);
    // What is left of an address still names the user's sources: only the user reads it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Compact);
    // `write` may only fill a buffer, so a full disk can show up as late as `flush`; both must
    // succeed before the old file is replaced.
    const bool complete = file.write(json) == json.size() && file.flush();
    // Closed before the rename, because Windows does not let an open file be renamed this way.
    file.close();
    std::error_code error;
    // Replaces an existing target, which QFile::rename refuses to do.
    if (complete)
        std::filesystem::rename(written.toStdU16String(), m_filePath.toStdU16String(), error);
    if (!complete || error) {
        QFile::remove(written);
        return false;
    }
    // Set only after the rename went through; after a failure the old value stays, so the next
    // call compares with what the file really holds and tries again.
    m_saved = records;
    return true;
}
