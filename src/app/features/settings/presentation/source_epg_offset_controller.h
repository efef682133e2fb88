#pragma once

// The guide page's time offset of the active source: the row's text (loading, the offset, or a read
// error), the dialog's choices, and Apply. After a failed read the dialog opens at 0, but applying that
// untouched 0 keeps the stored offset rather than erasing it.
#include "core/concurrency/background_task.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class SourceEpgOffsetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    // The source's name, the choices ({minutes, label}), the index of the current offset and whether it
    // could be read.
    Q_PROPERTY(QVariantMap dialog READ dialog NOTIFY dialogRequested)

public:
    struct ActiveSource {
        qint64 playlistId = 0;
        QString name;
    };
    struct Services {
        // The active profile's local id; none when no profile is loaded.
        std::function<std::optional<qint64>()> profileId;
        std::function<std::optional<ActiveSource>()> activeSource;
        std::function<QCoro::Task<int>(qint64 profileId, qint64 playlistId)> readOffset;
        // 0 removes the offset.
        std::function<QCoro::Task<>(qint64 profileId, qint64 playlistId, int minutes)> writeOffset;
        // Calls its argument whenever the active source or a stored offset changes; none in tests.
        std::function<std::shared_ptr<void>(std::function<void()>)> watchChanges;
    };

    explicit SourceEpgOffsetController(QObject *parent = nullptr);
    SourceEpgOffsetController(Services services, QObject *parent = nullptr);

    QString subtitle() const { return m_subtitle; }
    QVariantMap dialog() const { return m_dialog; }

    // Reads the row's offset again.
    Q_INVOKABLE void refresh();
    // Reads the current offset, then asks for the dialog; says so when no source is active.
    Q_INVOKABLE void openDialog();
    // Stores the chosen offset for the source the dialog was opened for, and says how that went.
    Q_INVOKABLE void apply(int minutes);

    // Ends when the running reads and writes have (tests).
    QCoro::Task<> settled();

signals:
    void subtitleChanged();
    void dialogRequested();
    // "warning", "success" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QCoro::Task<> loadSubtitle(quint64 generation);
    QCoro::Task<> prepareDialog(qint64 profileId, ActiveSource source);
    QCoro::Task<> store(qint64 profileId, qint64 playlistId, int minutes);
    void setSubtitle(const QString &text);
    void track(QCoro::Task<> task);

    Services m_services;
    std::shared_ptr<void> m_watch;
    QString m_subtitle;
    QVariantMap m_dialog;
    // What the dialog was opened for: the source, the offset it started at, whether that was read.
    std::optional<ActiveSource> m_dialogSource;
    int m_dialogStart = 0;
    bool m_dialogReadFailed = false;
    quint64 m_generation = 0;
    BackgroundWork m_work;
};
