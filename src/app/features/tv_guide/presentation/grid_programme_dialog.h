#pragma once

// The programme dialog of the grid guide: title, times and description of one programme, and the one
// action that fits its place in time — a reminder for a programme still to come, live viewing for the
// one on air, replay for a past one the channel's catch-up still holds. What is read on opening stays
// fixed while the dialog is open; the reminder button is disabled while its change runs.
#include "core/models/channel.h"
#include "core/models/program.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ProviderContainer;
class ReplayProgramsSheet;

class GridProgrammeDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EpgGridScreenModel")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool canManageReminder READ canManageReminder NOTIFY changed)
    Q_PROPERTY(bool onAir READ onAir NOTIFY changed)
    Q_PROPERTY(bool replayAvailable READ replayAvailable NOTIFY changed)
    Q_PROPERTY(bool hasReminder READ hasReminder NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    GridProgrammeDialog(ProviderContainer &container, QObject *parent = nullptr);

    // Fills the dialog for one programme; `hasReminder` is what the guide's reminder keys say.
    void present(Channel channel, Program programme, bool hasReminder, std::optional<qint64> profileId);
    void setReplaySheet(ReplayProgramsSheet *sheet) { m_replaySheet = sheet; }

    QString title() const { return m_programme.title; }
    QString timeText() const;
    QString description() const { return m_programme.description.trimmed(); }
    bool canManageReminder() const { return m_future; }
    bool onAir() const;
    bool replayAvailable() const { return m_replay; }
    bool hasReminder() const { return m_hasReminder; }
    bool busy() const { return m_busy; }

    Q_INVOKABLE void toggleReminder();
    Q_INVOKABLE void watchLive();
    Q_INVOKABLE void watchReplay();
    // The dialog was closed: work still running changes nothing on screen.
    Q_INVOKABLE void closed() { ++m_session; }

signals:
    void changed();

private:
    QCoro::Task<> runToggle(quint64 session);

    ProviderContainer &m_container;
    QPointer<ReplayProgramsSheet> m_replaySheet;
    Channel m_channel;
    Program m_programme;
    std::optional<qint64> m_profileId;
    bool m_future = false;
    bool m_replay = false;
    bool m_hasReminder = false;
    bool m_busy = false;
    quint64 m_session = 0;
};
