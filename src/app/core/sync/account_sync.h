#pragma once

// What the screens ask of the account sync, which the running program provides and registers under
// this interface; where none is registered (tests that build part of the container) they skip it.
#include "core/sync/playlist_import_error.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class AccountSync : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Never fails.
    virtual QCoro::Task<> syncOnProfileSwitch(qint64 profileId) = 0;
    // The profile's server source ids; none offline, signed out, unlinked or on failure.
    virtual QCoro::Task<std::optional<QSet<QString>>> fetchServerPlaylistIds(qint64 profileId) = 0;
    virtual void stopPeriodicSync() = 0;
    virtual const std::optional<PlaylistImportError> &lastImportError() const = 0;
    virtual void clearLastImportError() = 0;

signals:
    void stateChanged();
    void lastImportErrorChanged();
};
