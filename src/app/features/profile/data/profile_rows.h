#pragma once

// The statements of the profile store over the `profiles` table. Lists come in database order. A row
// that goes takes along what its profile left outside the database: its downloads' files and transfers
// and its preferences.
#include "core/database/app_database.h"
#include "core/database/profile_leftovers.h"
#include "core/database/tables/profiles_table.h"

#include <optional>
#include <vector>

class ProfileRows {
public:
    // Without preferences or a download removal, those leftovers stay.
    explicit ProfileRows(AppDatabase &db, PreferencesStore *preferences = nullptr,
                         ProfileLeftovers::DownloadRemoval removeDownload = {});

    AppDatabase &database() const { return m_db; }

    QCoro::Task<std::optional<Profile>> byId(qint64 id);
    QCoro::Task<std::vector<Profile>> ofAccount(QString userId);
    QCoro::Task<qint64> countAll();
    QCoro::Task<qint64> countOfAccount(QString userId);
    // The id of the account's row named exactly `name`; fails when several rows carry it.
    QCoro::Task<std::optional<qint64>> idNamed(QString userId, QString name);

    QCoro::Task<qint64> insert(ProfilesCompanion values);
    // Inserts the row; when a row of the same account already holds its backend id (a sync wrote that
    // backend profile meanwhile), that row is the profile: it takes `values` unless it holds a newer
    // version, and its id is given.
    QCoro::Task<qint64> insertOrAdopt(ProfilesCompanion values);
    // Writes `values`, which give the row its backend id, unless another row already holds that id;
    // gives whether the row took them.
    QCoro::Task<bool> link(qint64 id, ProfilesCompanion values);
    // The number of rows changed (0 or 1).
    QCoro::Task<qint64> update(qint64 id, ProfilesCompanion values);
    QCoro::Task<qint64> remove(qint64 id);
    // For rows removed in a write of their own, with what was read in it before they went.
    QCoro::Task<> removeLeftovers(ProfileLeftovers leftovers);

private:
    // A PIN written needs the cipher's key, which a damaged key store leaves unmade until then.
    QCoro::Task<> prepareFor(const ProfilesCompanion &values);

    AppDatabase &m_db;
    PreferencesStore *m_preferences;
    ProfileLeftovers::DownloadRemoval m_removeDownload;
};
