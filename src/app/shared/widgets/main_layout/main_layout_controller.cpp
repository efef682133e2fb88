/*
 * Stands between QML and MainLayoutTasks: calls from the view are forwarded to the tasks, and the
 * tasks' signals are relayed with their values turned into types QML can read. The one piece of
 * state kept here is the reminder last shown, which ignoring and watching act on.
 */
#include "shared/widgets/main_layout/main_layout_controller.h"

#include "core/config/feature_flags.h"
#include "core/navigation/top_navigation_items.h"
#include "core/utils/clock.h"

MainLayoutController::MainLayoutController(QObject *parent)
    : QObject(parent), m_tasks(std::make_unique<MainLayoutTasks>(Clock::system(), MainLayoutHooks{}, nullptr))
{
    // The connections are made before start() can run, so no signal it leads to is missed.
    connect(m_tasks.get(), &MainLayoutTasks::remindersChanged, this, &MainLayoutController::remindersChanged);
    connect(m_tasks.get(), &MainLayoutTasks::reminderChannelNotFound, this,
            &MainLayoutController::reminderChannelNotFound);
    connect(m_tasks.get(), &MainLayoutTasks::showReminder, this, [this](const EpgReminder &reminder) {
        // Stored before the signal goes out, so that a handler answering at once acts on this
        // reminder and not the one before.
        m_current = reminder;
        emit showReminder(reminderToVariant(reminder));
    });
    // A QML number is a double, which holds whole ids exactly up to 2^53.
    connect(m_tasks.get(), &MainLayoutTasks::openPlayer, this,
            [this](const PlayableChannelRef &channel) { emit openPlayer(static_cast<double>(channel.id), channel.name); });
}

MainLayoutController::~MainLayoutController() = default;

QVariantList MainLayoutController::topNavItems() const
{
    return TopNavigationItems::asVariants(FeatureFlags::catalogV2VodEnabled());
}

void MainLayoutController::start()
{
    m_tasks->start();
}

void MainLayoutController::firstFrame()
{
    m_tasks->firstFrame();
}

void MainLayoutController::selectDestination(int target)
{
    m_tasks->selectDestination(target);
}

bool MainLayoutController::backToHome()
{
    return m_tasks->backToHome();
}

void MainLayoutController::destinationChanged(int previous, int next)
{
    m_tasks->destinationChanged(previous, next);
}

void MainLayoutController::destinationFirstBuilt(int index)
{
    // Only leaves a trace event; the tasks are not told.
    PerfTrace::event(QStringLiteral("NAV"), QStringLiteral("destinationStack"), QStringLiteral("MOUNT_DESTINATION"),
                     {{QStringLiteral("index"), index}});
}

QString MainLayoutController::focusNameOf(int destination)
{
    return TopNavigationItems::focusNameOf(destination);
}

void MainLayoutController::enqueueReminder(const QVariantMap &reminder)
{
    m_tasks->enqueueReminder(reminderFromVariant(reminder));
}

void MainLayoutController::ignoreReminder()
{
    // The stored reminder is not cleared by an answer; the next one shown replaces it.
    m_tasks->markDismissed(m_current);
}

void MainLayoutController::watchReminder()
{
    m_tasks->watchReminder(m_current);
}

// Neither ignoreReminder() nor watchReminder() calls this, so the closing of the dialog has to be
// reported separately.
void MainLayoutController::reminderDialogClosed()
{
    m_tasks->reminderDialogClosed();
}
