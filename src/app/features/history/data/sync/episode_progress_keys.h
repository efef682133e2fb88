#pragma once

// The key under which an episode's progress travels to the backend, made of what identifies the
// episode on every device ("tmdb:<series>:S<season>E<episode>", "xc:<series>:S…E…", "xcsid:<stream id>"
// or "url:<stream address>", the first that the episode has, with the others as aliases), and the way
// back from a key to the episode of a profile. Stream addresses travel without the source's login.
// Runs inside a database job.
#include <QString>
#include <QStringList>

#include <optional>

class DbSession;

namespace EpisodeProgressKeys {

struct Identity {
    QString seriesName;
    qint64 seasonNumber = 0;
    qint64 episodeNumber = 0;
    QString key;
    // Every key the episode has, strongest first: `key`, then those a device that matched less of it
    // (or more) would make, which travel beside it as its aliases.
    QStringList forms;
};

// How surely the key names the episode on every device: a TMDB numbering, then a portal series' numbering,
// a stream id, an address.
int strength(const QString &key);
// Of two keys of one episode, whether the account keeps `key` rather than `other` (EntryIdRule).
bool goesBefore(const QString &key, const QString &other);

// None when the episode, its season or its series is missing, or when it has nothing to make a key of.
std::optional<Identity> identityOf(DbSession &session, qint64 episodeId);
// The profile's episode that the key names, none when none does.
std::optional<qint64> episodeOf(DbSession &session, const QString &key, qint64 profileId);

} // namespace EpisodeProgressKeys
