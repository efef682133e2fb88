#pragma once

// The client mutation id of an Xtream creation: kept per profile until the creation succeeds, so that a
// repeated attempt with the same profile, name, server, user name and password is recognised by the
// backend as the same creation, and any change of those five values makes a new one. The record holds
// a salted, slow digest of the five values, never the password itself.
#include <QByteArray>
#include <QString>

#include <functional>

class PreferencesStore;

class XtreamMutationIds {
public:
    using RandomBytes = std::function<QByteArray(int count)>;

    struct Creation {
        qint64 profileId = 0;
        QString name;
        QString server;
        QString username;
        QString password;
    };

    // `random` must be a cryptographically secure source; the system's by default.
    explicit XtreamMutationIds(PreferencesStore &preferences, RandomBytes random = {});

    static QString storageKey(qint64 profileId);
    // 12 characters of base64url.
    QString stableId(const Creation &creation);
    void clear(const QString &id, qint64 profileId);

private:
    static QByteArray fingerprint(const Creation &creation, const QByteArray &salt);

    PreferencesStore &m_preferences;
    RandomBytes m_random;
};
