/*
 * Loads one channel's programmes for the active profile, presents them as rows under day headers
 * and carries out the action behind a row. start() hooks up the stored reminder keys and the
 * profile watch once and then runs the first load; a profile change empties the rows and loads
 * again. Loads and reminder changes are coroutines that may finish late, so they check that the
 * model still exists and compare a counter taken before the wait with the current one. Bells
 * combine the stored keys with the changes still under way, and they are repainted without
 * resetting the rows.
 */
#include "features/tv_guide/presentation/channel_schedule_model.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/catchup_utils.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "shared/widgets/app_snack_bar.h"

namespace {

const QString kLogTag = QStringLiteral("[EPG]");

} // namespace

ChannelScheduleModel::ChannelScheduleModel(QObject *parent)
    : ChannelScheduleModel(providerContainer(), parent)
{
}

ChannelScheduleModel::ChannelScheduleModel(ProviderContainer &container, QObject *parent)
    : QAbstractListModel(parent)
    , m_container(container)
{
}

ChannelScheduleModel::~ChannelScheduleModel() = default;

QDateTime ChannelScheduleModel::now() const
{
    return m_container.clock().now();
}

std::optional<qint64> ChannelScheduleModel::profileId() const
{
    return activeGuideProfileId(m_container);
}

// Stores the id without loading anything. QML assigns the declared properties before
// componentComplete() calls start(), so the first load finds the id in place.
void ChannelScheduleModel::setChannelId(double id)
{
    if (qint64(id) == m_channel.id)
        return;
    m_channel.id = qint64(id);
    emit channelChanged();
}

void ChannelScheduleModel::setChannelName(const QString &name)
{
    if (name == m_channel.name)
        return;
    m_channel.name = name;
    emit channelChanged();
}

void ChannelScheduleModel::setReplaySheet(ReplayProgramsSheet *sheet)
{
    if (sheet == m_replaySheet)
        return;
    // Held through a QPointer and not owned: it turns null when the sheet is destroyed, which
    // activate() checks for.
    m_replaySheet = sheet;
    emit replaySheetChanged();
}

void ChannelScheduleModel::start()
{
    // QML's componentComplete() and a direct call may both arrive here; a second pass would
    // connect the key signal twice.
    if (m_started)
        return;
    m_started = true;
    m_storedKeys.watch(profileId());
    connect(&m_storedKeys, &GuideReminderKeys::changed, this, [this] {
        // The pending states see the new keys before the bells are repainted, since data() reads
        // both.
        m_reminders.storedKeysChanged(m_storedKeys.keys());
        bellsChanged();
    });
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(m_container, activeProfileIdIntProvider, &ValueHolder::valueChanged,
                                                            [this] { followProfile(); });
    load();
}

void ChannelScheduleModel::followProfile()
{
    // Another profile has its own guide and reminders; the previous one's rows and marks never show
    // while the new ones are read.
    ++m_profileSwitches;
    // Dropping the states also forgets changes still under way for the previous profile; the
    // raised switch count keeps their late results out of the new ones.
    m_reminders = ScheduleReminderStates();
    m_storedKeys.watch(profileId());
    show({}, QStringLiteral("loading"));
    load();
}

// Swaps the rows and announces the status afterwards, so that a view reacting to statusChanged
// already reads the new list. The signal goes out even for an unchanged status because
// fromNowIndex is notified through it as well. channelChanged is sent because load() may have
// replaced the channel with the stored one.
void ChannelScheduleModel::show(ChannelScheduleList list, const QString &status)
{
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
    emit channelChanged();
    m_status = status;
    emit statusChanged();
}

// Runs as a coroutine that nobody awaits, so failures are caught inside and turned into a status.
// After each wait, current() must hold before a member is touched.
QCoro::Task<> ChannelScheduleModel::load()
{
    const QPointer<ChannelScheduleModel> alive(this);
    // A profile switch starts a newer load; only the newest one's answer shows.
    const quint64 generation = ++m_loadGeneration;
    // The null check comes first because the generation is a member of the model, which may be
    // gone by then.
    const auto current = [&alive, generation] { return alive && generation == alive->m_loadGeneration; };
    const std::optional<qint64> profile = profileId();
    if (!profile) {
        show({}, QStringLiteral("empty"));
        co_return;
    }
    PlaylistRepository *playlists = registeredGuideService<PlaylistRepository>();
    EpgRepository *programmes = registeredGuideService<EpgRepository>();
    const QDateTime at = now();
    QList<Program> programs;
    try {
        if (!playlists || !programmes)
            throw std::runtime_error("guide services are not registered");
        // The catch-up fields decide replay, so the stored channel is read first.
        if (std::optional<Channel> stored = co_await playlists->getChannelById(m_channel.id); stored && current())
            m_channel = std::move(*stored);
        // Needed apart from the test above, which is also false when no channel was found. In that
        // case the load goes on with the id and name set from QML.
        if (!current())
            co_return;
        programs = co_await programmes->getProgramsForChannel(m_channel.id, at.addDays(-kPastDays), at.addDays(kFutureDays), profile);
    } catch (const std::exception &error) {
        // The failure of an overtaken load is dropped, so it cannot put an error over the newer
        // load's state.
        if (!current())
            co_return;
        DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("Schedule load error ") + QString::fromUtf8(error.what()));
        // No row reset is needed: both callers of load() start it with an empty list.
        m_status = QStringLiteral("error");
        emit statusChanged();
        co_return;
    }
    if (!current())
        co_return;
    // Programmes with the same start keep the order in which the repository returned them.
    std::stable_sort(programs.begin(), programs.end(), [](const Program &a, const Program &b) { return a.start < b.start; });
    ChannelScheduleList list = ChannelScheduleList::build(programs, at);
    const QString status = list.items.isEmpty() ? QStringLiteral("empty") : QStringLiteral("ready");
    show(std::move(list), status);
}

int ChannelScheduleModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.items.size());
}

// The key rests on channel and start time alone, so a changed title does not detach a reminder
// from its programme.
QString ChannelScheduleModel::keyOf(const Program &program) const
{
    return epgReminderProgramKey(m_channel.id, program.start);
}

bool ChannelScheduleModel::reminderSet(const Program &program) const
{
    return m_reminders.isSet(keyOf(program), m_storedKeys.keys());
}

QString ChannelScheduleModel::dayLabel(const QDate &day) const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const QDateTime at = now().toLocalTime();
    if (day == at.date())
        return texts.guideToday();
    if (day == at.addSecs(-24 * 3600).date())
        return texts.guideYesterday();
    return QLocale().toString(day, QStringLiteral("dddd d MMMM"));
}

QVariant ChannelScheduleModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_list.items.size())
        return {};
    const ChannelScheduleItem &item = m_list.items[index.row()];
    if (role == HeaderRole)
        return item.isHeader();
    if (role == DayLabelRole)
        return item.isHeader() ? dayLabel(item.day) : QString();
    // Header rows carry no programme, so the remaining roles must stop here before the dereference
    // below.
    if (item.isHeader())
        return {};
    const Program &program = *item.program;
    const Clock &clock = m_container.clock();
    const QDateTime at = now();
    // Judged against the clock at each read, not at load time. A programme from 20:00 to 21:00 is
    // coming at 19:59, on air at 20:30 and past at 21:01.
    const bool onAir = at > program.start && at < program.end;
    const bool past = program.end < at;
    switch (role) {
    case TimeRole:
        return QLocale().toString(program.start.toLocalTime().time(), QLocale::ShortFormat);
    case TitleRole:
        return program.title;
    case DescriptionRole:
        return program.description.trimmed();
    case OnAirRole:
        return onAir;
    case PastRole:
        return past;
    case ComingRole:
        return !onAir && !past;
    case ReplayableRole:
        return CatchupUtils::isProgramCatchupAvailable(m_channel, program, clock);
    case ReminderRole:
        // A stored key alone does not show a bell: once the programme is on air or past, the role
        // answers false.
        return !onAir && !past && reminderSet(program);
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelScheduleModel::roleNames() const
{
    return {{HeaderRole, "isHeader"},   {DayLabelRole, "dayLabel"},       {TimeRole, "time"},
            {TitleRole, "title"},       {DescriptionRole, "description"}, {OnAirRole, "onAir"},
            {PastRole, "past"},         {ComingRole, "coming"},           {ReplayableRole, "replayable"},
            {ReminderRole, "reminder"}};
}

void ChannelScheduleModel::activate(int row)
{
    if (row < 0 || row >= m_list.items.size() || m_list.items[row].isHeader())
        return;
    // Copied, because the actions below may lead to a reset of the list that a reference would
    // point into.
    const Program program = *m_list.items[row].program;
    const QDateTime at = now();
    if (at > program.start && at < program.end) {
        PlayerNavigator::instance().openChannelById(double(m_channel.id));
        return;
    }
    if (program.end < at) {
        if (m_replaySheet && CatchupUtils::isProgramCatchupAvailable(m_channel, program, m_container.clock()))
            m_replaySheet->playReplay(m_channel, program, profileId().value_or(0));
        // A past programme ends here whether or not it could be replayed, so it can't fall through
        // to the reminder code.
        return;
    }
    const QString key = keyOf(program);
    // Read before begin(), since this is the state the command has to reverse and the one
    // toggleReminder() chooses its branch by.
    const bool wasSet = reminderSet(program);
    if (!m_reminders.begin(key, wasSet))
        return;
    bellsChanged();
    toggleReminder(program, key, wasSet);
}

// The parameters are taken by value because the coroutine outlives activate()'s locals once it
// suspends.
QCoro::Task<> ChannelScheduleModel::toggleReminder(Program program, QString key, bool wasSet)
{
    const QPointer<ChannelScheduleModel> alive(this);
    const AppLocalizations &texts = AppTexts::instance().table();
    GuideCommands commands = GuideCommands::fromServices(m_container);
    const std::optional<qint64> profile = profileId();
    const quint64 switches = m_profileSwitches;
    try {
        if (wasSet)
            co_await commands.cancelReminder(profile, m_channel.id, program.start);
        else
            co_await commands.remindOf(profile, m_channel.id, program.title, program.start, program.end);
        if (!alive)
            co_return;
        // After a profile switch the states belong to another profile and are left alone. No
        // repaint is needed on success, as activate() already announced the flipped bell. The
        // message below still appears, because the change itself was made.
        if (switches == m_profileSwitches)
            m_reminders.succeeded(key, m_storedKeys.keys());
        if (wasSet)
            AppSnackBar::instance().info(texts.guideReminderRemoved());
        else
            AppSnackBar::instance().warning(texts.guideReminderSet());
    } catch (const std::exception &error) {
        if (!alive)
            co_return;
        // After a profile switch the bells are the new profile's and this change is not among them.
        if (switches == m_profileSwitches) {
            m_reminders.failed(key);
            bellsChanged();
        }
        AppSnackBar::instance().error(texts.guideReminderUpdateFailed(QString::fromUtf8(error.what())));
    }
}

void ChannelScheduleModel::bellsChanged()
{
    // Without rows, index(0) would be invalid. dataChanged with a single role lets the view keep
    // its position, which a model reset would not.
    if (!m_list.items.isEmpty())
        emit dataChanged(index(0), index(int(m_list.items.size()) - 1), {ReminderRole});
}
