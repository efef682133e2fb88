/*
 * Prepares the local half of the id mapping: rows are added first and then given their backend ids
 * by a partial update. Tests name rows by backend id and compare what a mirror returns with the
 * local ids kept here. Two helpers serve the checks, one measuring database writes and one turning
 * a captured error into text.
 */
#pragma once

// A real database with one local profile linked to a backend profile and two sources named by their
// backend ids, for the tests of the catalogue mirrors.
#include "core/database/database_test_support.h"

#include <exception>

class CatalogMirrorFixture : public DatabaseTest {
protected:
    static inline const QString kProfile = QStringLiteral("backend-profile");

    CatalogMirrorFixture()
    {
        localProfile = addProfile();
        firstSource = addSourceWithBackendId(QStringLiteral("source-a"));
        secondSource = addSourceWithBackendId(QStringLiteral("source-b"));
        ::waitFor(db().write([this](DbSession &s) {
            ProfilesCompanion values;
            values.backendId = std::optional<QString>(kProfile);
            s.update(values, QStringLiteral("id = ?"), {localProfile});
        }));
    }

    qint64 addSourceWithBackendId(const QString &backendId)
    {
        const qint64 id = addPlaylist(localProfile);
        ::waitFor(db().write([id, backendId](DbSession &s) {
            PlaylistsCompanion values;
            values.backendId = std::optional<QString>(backendId);
            s.update(values, QStringLiteral("id = ?"), {id});
        }));
        return id;
    }

    // SQLite keeps this as a running total for a connection, so tests compare two readings and do
    // not rely on the number itself.
    qint64 totalChanges()
    {
        return ::waitFor(db().read([](DbSession &s) { return s.scalar(QStringLiteral("SELECT total_changes()")).integer(); }));
    }

    // The pointer must hold an exception, as rethrowing a null one is undefined. An exception not
    // derived from std::exception passes on to the caller.
    static QString errorOf(const std::exception_ptr &error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &failure) {
            return QString::fromUtf8(failure.what());
        }
    }

    qint64 localProfile = 0;
    qint64 firstSource = 0;
    qint64 secondSource = 0;
};
