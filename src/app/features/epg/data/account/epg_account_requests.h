#pragma once

// What the guide's account copies (sources, offsets, reminders) share: the backend's and the device's
// ids of a profile, and requests that carry the access token they are given.
#include "core/database/app_database.h"
#include "core/network/http_client.h"

#include "core/providers/safe_cast_list.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>

#include <optional>
#include <vector>

namespace EpgAccountRequests {

// The local profile whose backend id is `backendProfileId` (trimmed), none without one.
QCoro::Task<std::optional<qint64>> localProfileIdOf(AppDatabase &db, QString backendProfileId);
// The trimmed backend id of a local profile, none when it has none.
QCoro::Task<std::optional<QString>> backendProfileIdOf(AppDatabase &db, qint64 profileId);
HttpRequest withBearer(HttpRequest request, const QString &token);
// "/<prefix>/" followed by the id as one path segment.
QString pathWithId(const QString &prefix, const QString &id);
// The answer's body as JSON, null when it is no JSON.
QCoro::Task<QJsonValue> sendForJson(HttpClient &backend, HttpRequest request);

// The whole lists of offsets and reminders: GET "<prefix>/<backend profile id>".
QCoro::Task<QJsonValue> pullList(HttpClient &backend, QString prefix, QString backendProfileId, QString token);
// POST `path` with {"profileId", <listKey>: items}; gives the answer's body as JSON.
QCoro::Task<QJsonValue> uploadList(HttpClient &backend, QString path, QString backendProfileId, QString listKey, QJsonArray items,
                                   QString token);
// The answer of a full-sync upload that is not a list is a failed sync, so that a broken answer never
// empties the device's rows.
void requireList(const QJsonValue &answer);

template <typename Snapshot>
QJsonArray toJsonArray(const std::vector<Snapshot> &snapshots)
{
    QJsonArray items;
    for (const Snapshot &snapshot : snapshots)
        items.append(snapshot.toJson());
    return items;
}

// The readable entries of an answer; `Snapshot::fromJson` drops the others.
template <typename Snapshot>
std::vector<Snapshot> parseList(const QJsonValue &answer, const QString &label, const QDateTime &now)
{
    std::vector<Snapshot> entries;
    for (const QJsonObject &entry : safeCastList(answer, label)) {
        if (std::optional<Snapshot> parsed = Snapshot::fromJson(entry, now))
            entries.push_back(std::move(*parsed));
    }
    return entries;
}

template <typename Snapshot>
QSet<QString> signaturesOf(const std::vector<Snapshot> &snapshots)
{
    QSet<QString> set;
    for (const Snapshot &snapshot : snapshots)
        set.insert(snapshot.signature());
    return set;
}

// The same set of signatures: nothing to apply.
inline bool sameSignatures(const QSet<QString> &local, const QSet<QString> &remote)
{
    return local.size() == remote.size() && local.contains(remote);
}

} // namespace EpgAccountRequests
