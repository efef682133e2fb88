/*
 * Holds the state of one programme's dialog and carries out its actions. present() works out, from
 * a single clock, which actions apply and keeps the answers in flags, which the properties report
 * through the one changed() signal; onAir() instead asks the clock at each read. A reminder change
 * runs as a coroutine that can outlast the dialog's current showing, so present() and closed()
 * both advance m_session and the coroutine compares its own number before touching the state.
 */
#include "features/tv_guide/presentation/grid_programme_dialog.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/catchup_utils.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/player/presentation/route/player_route.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "shared/widgets/app_snack_bar.h"

namespace {

const QString kLogTag = QStringLiteral("[EPGReminderUI]");

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

GridProgrammeDialog::GridProgrammeDialog(ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
{
}

void GridProgrammeDialog::present(Channel channel, Program programme, bool hasReminder, std::optional<qint64> profileId)
{
    // A reminder change begun for an earlier programme now holds an old session number, so its
    // result can't land on this one.
    ++m_session;
    const Clock &clock = m_container.clock();
    m_channel = std::move(channel);
    m_programme = std::move(programme);
    m_profileId = profileId;
    m_future = m_programme.start > clock.now();
    // Both must hold: a replay address can be built for the channel and programme, and the
    // catch-up check accepts the programme.
    m_replay = CatchupUtils::generateReplayUrl(m_channel, m_programme, clock).has_value()
        && CatchupUtils::isProgramCatchupAvailable(m_channel, m_programme, clock);
    // A programme that has started never shows as having a reminder, whatever the caller passes.
    m_hasReminder = m_future && hasReminder;
    m_busy = false;
    DiagnosticsLogger::developerLog(
        kLogTag, QStringLiteral("openDialog channelId=%1 title=\"%2\" start=%3 end=%4 canManageReminder=%5 hasScheduledReminder=%6")
                     .arg(m_channel.id)
                     .arg(m_programme.title, m_programme.start.toString(Qt::ISODate), m_programme.end.toString(Qt::ISODate),
                          boolText(m_future), boolText(m_hasReminder)));
    emit changed();
}

QString GridProgrammeDialog::timeText() const
{
    return formatGuideTime(m_programme.start.toLocalTime()) + QStringLiteral(" - ") + formatGuideTime(m_programme.end.toLocalTime());
}

bool GridProgrammeDialog::onAir() const
{
    return m_programme.isNowPlaying(m_container.clock());
}

void GridProgrammeDialog::toggleReminder()
{
    // m_busy keeps a second press from starting another change before the first has answered.
    if (!m_future || m_busy)
        return;
    m_busy = true;
    emit changed();
    runToggle(m_session);
}

QCoro::Task<> GridProgrammeDialog::runToggle(quint64 session)
{
    const QPointer<GridProgrammeDialog> alive(this);
    const AppLocalizations &texts = AppTexts::instance().table();
    // The direction and the programme are copied before the first suspension, since present() may
    // replace the members while the command runs.
    const bool remove = m_hasReminder;
    const Channel channel = m_channel;
    const Program programme = m_programme;
    GuideCommands commands = GuideCommands::fromServices(m_container);
    try {
        if (remove)
            co_await commands.cancelReminder(m_profileId, channel.id, programme.start);
        else
            co_await commands.remindOf(m_profileId, channel.id, programme.title, programme.start, programme.end);
        // The pointer is tested first because m_session can't be read once the dialog is
        // destroyed. After a close or a new present() the command's effect stands, but neither the
        // flags nor a success message follow.
        if (!alive || session != m_session)
            co_return;
        m_hasReminder = !remove;
        m_busy = false;
        emit changed();
        DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("toggleReminder channelId=%1 start=%2 nowHasReminder=%3")
                                                     .arg(channel.id)
                                                     .arg(programme.start.toString(Qt::ISODate), boolText(m_hasReminder)));
        if (m_hasReminder)
            AppSnackBar::instance().warning(texts.guideReminderSet());
        else
            AppSnackBar::instance().info(texts.guideReminderRemoved());
    } catch (const std::exception &error) {
        // Unlike success, a failure is reported even when the session has moved on; only the
        // dialog's own state is left alone then.
        if (!alive)
            co_return;
        if (session == m_session) {
            m_busy = false;
            emit changed();
        }
        AppSnackBar::instance().error(texts.guideProgrammeReminderError(QString::fromUtf8(error.what())));
    }
}

void GridProgrammeDialog::watchLive()
{
    PlayerNavigator::instance().openChannelById(double(m_channel.id));
}

void GridProgrammeDialog::watchReplay()
{
    // The sheet is held by a QPointer, so one that was never set or has been destroyed makes this
    // do nothing. A missing profile is passed as 0.
    if (m_replaySheet)
        m_replaySheet->playReplay(m_channel, m_programme, m_profileId.value_or(0));
}
