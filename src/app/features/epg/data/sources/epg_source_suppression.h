#pragma once

// The playlist-linked guide sources that the user removed from a profile's list. Such a row stays (so
// that its playlist does not bring a new one), but the lists, the reloads and the reconciliation leave
// it alone until its playlist registers the guide again. Kept only on this device, as tokens
// ("source:<id>") in the preferences under "suppressed_auto_managed_epg_sources_<profile id>".
#include "core/database/tables/epg_sources_table.h"

#include <QSet>
#include <QString>

class PreferencesStore;

class EpgSourceSuppression {
public:
    explicit EpgSourceSuppression(PreferencesStore &preferences);

    static QString key(qint64 profileId);
    static QSet<QString> tokensFor(const EpgSourceRecord &row);

    QSet<QString> read(qint64 profileId) const;
    // An empty set removes the key; otherwise the tokens are stored sorted.
    void write(qint64 profileId, const QSet<QString> &tokens);
    void add(qint64 profileId, const QSet<QString> &tokens);
    void remove(qint64 profileId, const QSet<QString> &tokens);
    // A manual row is never suppressed.
    static bool isSuppressed(const EpgSourceRecord &row, const QSet<QString> &tokens);
    bool isSuppressed(const EpgSourceRecord &row) const { return isSuppressed(row, read(row.profileId)); }

private:
    PreferencesStore &m_preferences;
};
