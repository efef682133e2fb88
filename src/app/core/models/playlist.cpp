/*
 * Writes a playlist out as JSON and gives it value equality and a matching hash. The ModelValues
 * helpers handle the texts and times that may be unset. The JSON leaves out neverLoaded, while
 * equality and hash both count it, so two playlists that differ only there give the same JSON yet
 * compare unequal.
 */
#include "core/models/playlist.h"

#include "core/models/model_values.h"

using namespace ModelValues;

QJsonObject Playlist::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("profileId"), profileId);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("url"), url);
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("backendId"), jsonText(backendId));
    json.insert(QStringLiteral("username"), jsonText(username));
    json.insert(QStringLiteral("password"), jsonText(password));
    json.insert(QStringLiteral("epgUrl"), jsonText(epgUrl));
    json.insert(QStringLiteral("userAgent"), jsonText(userAgent));
    json.insert(QStringLiteral("lastSync"), jsonDateTime(lastSync));
    json.insert(QStringLiteral("createdAt"), jsonDateTime(createdAt));
    json.insert(QStringLiteral("loadError"), jsonText(loadError));
    return json;
}

bool operator==(const Playlist &a, const Playlist &b)
{
    return a.id == b.id && a.profileId == b.profileId && sameText(a.name, b.name) && sameText(a.url, b.url)
        && sameText(a.type, b.type) && sameText(a.backendId, b.backendId) && sameText(a.username, b.username)
        && sameText(a.password, b.password) && sameText(a.epgUrl, b.epgUrl) && sameText(a.userAgent, b.userAgent)
        && sameDateTime(a.lastSync, b.lastSync) && sameDateTime(a.createdAt, b.createdAt)
        && sameText(a.loadError, b.loadError) && a.neverLoaded == b.neverLoaded;
}

// Equal playlists must hash alike, so this reads no field that operator== ignores. A field added
// here has to be added to the comparison too.
size_t qHash(const Playlist &p, size_t seed)
{
    seed = qHashMulti(seed, p.id, p.profileId, p.name, p.url, p.type, p.backendId, p.username, p.password, p.epgUrl,
                      p.userAgent, p.loadError, p.neverLoaded);
    // The times go through hashDateTime, the counterpart of sameDateTime, each taking the previous
    // result as its seed.
    return hashDateTime(p.createdAt, hashDateTime(p.lastSync, seed));
}
