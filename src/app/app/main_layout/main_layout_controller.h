#pragma once

// The C++ side of the main layout view: its start-up tasks, the destination rules and the reminder queue,
// with the hooks of the subsystems that are registered in the container (none is required).
#include "core/navigation/main_layout_tasks.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MainLayoutController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList topNavItems READ topNavItems CONSTANT)
    Q_PROPERTY(bool showingReminder READ showingReminder NOTIFY remindersChanged)
    Q_PROPERTY(int pendingReminderCount READ pendingReminderCount NOTIFY remindersChanged)

public:
    explicit MainLayoutController(QObject *parent = nullptr);
    ~MainLayoutController() override;

    QVariantList topNavItems() const;
    bool showingReminder() const { return m_tasks->showingReminder(); }
    int pendingReminderCount() const { return m_tasks->pendingReminderCount(); }
    MainLayoutTasks &tasks() { return *m_tasks; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void firstFrame();
    Q_INVOKABLE void selectDestination(int target);
    Q_INVOKABLE bool backToHome();
    Q_INVOKABLE void destinationChanged(int previous, int next);
    Q_INVOKABLE static void destinationFirstBuilt(int index);
    Q_INVOKABLE static QString focusNameOf(int destination);
    Q_INVOKABLE void enqueueReminder(const QVariantMap &reminder);
    Q_INVOKABLE void ignoreReminder();
    Q_INVOKABLE void watchReminder();
    Q_INVOKABLE void reminderDialogClosed();

signals:
    void remindersChanged();
    void showReminder(const QVariantMap &reminder);
    void reminderChannelNotFound();
    void openPlayer(double channelId, const QString &channelName);

private:
    // Declared before the tasks, which use it.
    std::unique_ptr<ActiveProfileHook> m_activeProfile;
    std::unique_ptr<LastChannelHook> m_lastChannel;
    std::unique_ptr<MainLayoutTasks> m_tasks;
    EpgReminder m_current;
};
