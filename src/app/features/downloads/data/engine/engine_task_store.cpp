#include "features/downloads/data/engine/engine_task_store.h"

#include "shared/utils/credential_free_address.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Without the login of a source: the engine's user gives the address back whole before a task runs again.
QJsonObject toJson(const EngineTaskRecord &record)
{
    QJsonObject headers;
    for (auto it = record.task.headers.cbegin(); it != record.task.headers.cend(); ++it)
        headers.insert(it.key(), CredentialFreeAddress::of(it.value()));
    return QJsonObject{{QStringLiteral("taskId"), record.task.taskId},
                       {QStringLiteral("url"), CredentialFreeAddress::of(record.task.url.toString(QUrl::FullyEncoded))},
                       {QStringLiteral("headers"), headers},
                       {QStringLiteral("filename"), record.task.filename},
                       {QStringLiteral("directory"), record.task.directory},
                       {QStringLiteral("displayName"), record.task.displayName},
                       {QStringLiteral("retries"), record.task.retries},
                       {QStringLiteral("status"), EngineTaskStatusText::name(record.status)}};
}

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
    record.task.retries = json.value(QStringLiteral("retries")).toInt(EngineTask::kRetries);
    const std::optional<EngineTaskStatus> status =
        EngineTaskStatusText::fromName(json.value(QStringLiteral("status")).toString());
    if (record.task.taskId.isEmpty() || !record.task.url.isValid() || record.task.filename.isEmpty() || !status)
        return std::nullopt;
    record.status = *status;
    return record;
}

} // namespace

EngineTaskStore::EngineTaskStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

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

bool EngineTaskStore::save(const QList<EngineTaskRecord> &records) const
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QJsonArray array;
    for (const EngineTaskRecord &record : records)
        array.append(toJson(record));
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return false;
    // What is left of an address still names the user's sources: only the user reads it.
    return QFile::setPermissions(m_filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
