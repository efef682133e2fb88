#pragma once

// The active profile's hidden category names of one content type, in memory for every list, count and
// search: toggles show at once and roll back when the write fails; bulk changes write first and read the
// table again on failure. Every successful change is pushed to the backend. A new profile gets a new
// holder; an operation that finishes after its holder is gone leaves the state alone. A read of the table
// that a change here overtook is older than that change: the change is laid again on what it read.
#include "core/sync/one_shot.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

class HiddenCategoriesRepository;

class HiddenCategoriesNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ namesList NOTIFY changed)

public:
    // Gives the profile's backend id for a push, linking the profile when needed; none when it cannot.
    using BackendIdOf = std::function<QCoro::Task<std::optional<QString>>(qint64 profileId)>;

    // Starts loading at once. `logTag` is "[HiddenCategories][Live] " and its kin.
    HiddenCategoriesNotifier(HiddenCategoriesRepository &repository, QString contentType, QString logTag, qint64 profileId,
                             BackendIdOf backendIdOf, QObject *parent = nullptr);

    const QSet<QString> &state() const { return m_state; }
    QStringList namesList() const { return QStringList(m_state.begin(), m_state.end()); }
    qint64 profileId() const { return m_profileId; }
    const QString &contentType() const { return m_contentType; }
    // Completes when the first load has ended, successfully or not.
    const SharedTask<bool> &firstLoad() const { return m_firstLoad.task(); }

    QCoro::Task<> refresh();
    QCoro::Task<> toggleCategory(QString categoryName);
    QCoro::Task<> hideAllCategories(QStringList categoryNames);
    // A failure reaches the caller with the state unchanged.
    QCoro::Task<> showAllCategories();
    // Shows `show`, then hides `hide`; a name in both ends hidden. False when nothing could be written
    // (no profile, a refused write: the state then follows the table).
    QCoro::Task<bool> applyVisibility(QStringList hide, QStringList show);

signals:
    void changed(const QSet<QString> &previous, const QSet<QString> &next);

private:
    // What one change does to the set: showing runs before hiding, so a name in both ends hidden.
    struct Change {
        bool showAll = false;
        QSet<QString> show;
        QSet<QString> hide;
        QSet<QString> appliedTo(QSet<QString> names) const;
    };

    QCoro::Task<> load();
    void apply(Change change);
    QCoro::Task<> showStoredStateAfterFailure(QString operation, QString error);
    QCoro::Task<> pushToBackend();
    void setState(QSet<QString> state);

    HiddenCategoriesRepository &m_repository;
    QString m_contentType;
    QString m_logTag;
    qint64 m_profileId;
    BackendIdOf m_backendIdOf;
    QSet<QString> m_state;
    // The changes made while a read runs, by serial, so each read replays those it has not seen.
    std::vector<std::pair<quint64, Change>> m_changesDuringReads;
    quint64 m_changeSerial = 0;
    int m_readsRunning = 0;
    OneShot<bool> m_firstLoad;
};
