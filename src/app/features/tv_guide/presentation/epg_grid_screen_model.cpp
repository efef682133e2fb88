/*
 * Turns the chosen day, window, group and channel limit into the rows of the wide guide. A change
 * goes into m_state, then through reload() to the load() coroutine, which fills m_data, the rows
 * and, in compact mode, the compact list. Each reload raises m_generation, and a load that resumes
 * with an older number drops its result, so the latest request wins whatever order the reads
 * finish in. Before start() the setters only move the state. Row actions copy the channel into a
 * coroutine of their own, which tests that the model still exists before touching it again after a
 * wait.
 */
#include "features/tv_guide/presentation/epg_grid_screen_model.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_logger.h"
#include "features/categories/providers/visible_content_rules.h"
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/domain/guide/epg_offset_label.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/epg/presentation/offsets/epg_offset_choice_list.h"
#include "features/epg/providers/epg_refresh_dependencies.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/player/presentation/route/player_route.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"
#include "features/tv_guide/providers/guide_groups_from_programmes.h"
#include "features/tv_guide/providers/guide_manual_refresh.h"
#include "features/tv_guide/providers/guide_page_holders.h"
#include "features/tv_guide/providers/selected_epg_group.h"
#include "shared/widgets/app_snack_bar.h"

namespace {

const QString kLogTag = QStringLiteral("[EPG]");

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

// Takes the shared container. The other constructor keeps only a reference to the one it is given,
// so that container must outlive the model.
EpgGridScreenModel::EpgGridScreenModel(QObject *parent)
    : EpgGridScreenModel(providerContainer(), parent)
{
}

EpgGridScreenModel::EpgGridScreenModel(ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_state(container.clock().now().toLocalTime(), std::nullopt)
    , m_compactList(container)
    , m_programme(container)
{
    // The view has not told its width yet: the metrics for width 0 hold until setAvailableWidth()
    // gets another one.
    m_metrics = GridTimelineMetrics::forAvailableWidth(0, GridGuideWindow::kHours);
    m_rows.setMetrics(m_metrics);
}

// Defined here because the header only forward-declares EpgRefreshDependencies, and a unique_ptr
// needs the complete type to delete it.
EpgGridScreenModel::~EpgGridScreenModel() = default;

// Local time, since the days on offer and the window around "now" follow the viewer's calendar.
QDateTime EpgGridScreenModel::now() const
{
    return m_container.clock().now().toLocalTime();
}

std::optional<qint64> EpgGridScreenModel::profileId() const
{
    return activeGuideProfileId(m_container);
}

// Without any live group the guide offers the groups of today's programmes.
void EpgGridScreenModel::showGroups()
{
    // The watch is dereferenced without a test, so start() has to create it before calling this.
    const LiveTvMergedCategories &merged = *m_mergedGroups->holder();
    // What offer() returns is shown at once; a list that arrives later comes through the loaded
    // signal connected in start().
    m_groups = m_groupsFromProgrammes.offer(merged.groups(), merged.hasValue(), m_container, profileId());
    emit groupsChanged();
}

// Runs once, normally from componentComplete(), when QML has set the initial properties: a group
// given there is already in m_state and wins over the remembered one.
void EpgGridScreenModel::start()
{
    if (m_started)
        return;
    m_started = true;
    // An opening that names no group shows the group chosen last.
    ValueHolder *lastGroup = m_container.read(selectedEpgGroupProvider);
    if (!m_state.group()) {
        m_state.selectGroup(lastGroup->value().toString());
        emit windowChanged();
    }
    // Written in both cases, so a group named by the opening also becomes the one chosen last.
    lastGroup->setValue(group());
    m_mergedGroups = std::make_unique<ProviderWatch<LiveTvMergedCategories>>(
        m_container, liveTvMergedCategoriesProvider, &LiveTvMergedCategories::changed, [this] {
            showGroups();
        });
    // Connected before showGroups() below, so that an answer to its offer finds a listener.
    connect(&m_groupsFromProgrammes, &GuideGroupsFromProgrammes::loaded, this, [this](const QStringList &groups) {
        m_groups = groups;
        emit groupsChanged();
    });
    // The view's bindings were read before the model started: they learn the groups known already.
    showGroups();
    // An offset change or a reload elsewhere, in the background included, shows at once.
    m_refresh = std::make_unique<EpgRefreshDependencies>(m_container, [this] { reload(); }, EpgRefreshDependencies::Delivery::oncePerTurn);
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(m_container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                   [this] { reload(); });
    m_cleanNames = std::make_unique<ProviderWatch<ValueHolder>>(m_container, epgGuideCleanChannelNamesProvider,
                                                                &ValueHolder::valueChanged, [this] { showNamesAsSet(); });
    // The setting as it stands is applied by hand; the watch above covers later changes.
    showNamesAsSet();
    m_reminderKeys.watch(profileId());
    connect(&m_reminderKeys, &GuideReminderKeys::changed, this, [this] {
        m_rows.setReminderKeys(m_reminderKeys.keys());
        logReminderCount();
    });
    // Comes after the watches, because load() takes the merged categories from m_mergedGroups.
    reload();
}

void EpgGridScreenModel::logReminderCount()
{
    const int count = int(m_reminderKeys.keys().size());
    // The stored count starts at -1, so a first count of 0 is logged too. Only the count is
    // compared: one reminder replaced by another logs nothing.
    if (count == m_loggedReminderCount)
        return;
    m_loggedReminderCount = count;
    const std::optional<qint64> profile = profileId();
    QString line = QStringLiteral("profile=%1 scheduledKeys=%2").arg(profile ? QString::number(*profile) : QStringLiteral("none")).arg(count);
    if (count > 0) {
        QStringList keys(m_reminderKeys.keys().cbegin(), m_reminderKeys.keys().cend());
        // A QSet has no fixed order; sorting makes the preview the same for the same keys. With
        // eight keys, the first five in sorted order are logged.
        keys.sort();
        line += QStringLiteral(" preview=[%1]").arg(keys.mid(0, 5).join(QStringLiteral(", ")));
    }
    DiagnosticsLogger::developerLog(QStringLiteral("[EPGReminderUI]"), line);
}

bool EpgGridScreenModel::prioritizeLogos() const
{
    return m_container.read(epgGuidePrioritizeLogosProvider)->value().toBool();
}

// Both lists get the setting, whichever is showing, so names stay alike when the view switches
// between them.
void EpgGridScreenModel::showNamesAsSet()
{
    const bool clean = (*m_cleanNames)->value().toBool();
    m_rows.setCleanNames(clean);
    m_compactList.setCleanNames(clean);
}

void EpgGridScreenModel::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    emit wideChanged();
    // Both directions go through reload(): turning wide loads the window, while turning narrow
    // only raises the generation and so cancels the effect of a running load.
    if (m_started)
        reload();
}

void EpgGridScreenModel::setGroup(const QString &group)
{
    const std::optional<QString> before = m_state.group();
    m_state.selectGroup(group);
    // The stored group is compared, not the argument, so an argument that leaves the state as it
    // was neither signals nor loads.
    if (m_state.group() == before)
        return;
    // Before start() the remembered group is left alone; start() writes it once the opening group
    // is settled.
    if (m_started)
        m_container.read(selectedEpgGroupProvider)->setValue(this->group());
    windowChosen();
}

void EpgGridScreenModel::selectGroup(const QString &group)
{
    setGroup(group);
}

// The entries keep the order of availableDates(), because selectDate() takes an index into that
// same list.
QVariantList EpgGridScreenModel::dates() const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const QDate today = now().date();
    QVariantList dates;
    for (const QDate &day : GridGuideWindow::availableDates(today)) {
        QString label;
        switch (guideDayLabel(day, today)) {
        case GuideDayLabel::today:
            label = texts.guideToday();
            break;
        case GuideDayLabel::yesterday:
            label = texts.guideYesterday();
            break;
        case GuideDayLabel::tomorrow:
            label = texts.guideTomorrow();
            break;
        case GuideDayLabel::other:
            // In an English locale, Friday 14 March reads "Fri 14/3".
            label = QLocale().toString(day, QStringLiteral("ddd d/M"));
            break;
        }
        dates.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("selected"), day == m_state.selectedDate()}});
    }
    return dates;
}

// Labels follow the window asked for, not the page loaded: a window from 18:00 gets labels for
// 18:00, 19:00 and so on up to 23:00.
QStringList EpgGridScreenModel::hourLabels() const
{
    const QDateTime start = m_state.query().windowStart;
    QStringList labels;
    for (int hour = 0; hour < GridGuideWindow::kHours; ++hour)
        labels.append(formatGuideTime(start.addSecs(qint64(hour) * 3600)));
    return labels;
}

// The figures belong to the page in m_data: they stay while another page loads and fall back to
// the defaults after a failure.
QString EpgGridScreenModel::statusLine() const
{
    return AppTexts::instance().table().guideGridStatusLine(int(m_data.channels.size()), m_data.totalChannels,
                                                            m_data.sliceCount, m_data.loadMs);
}

void EpgGridScreenModel::setAvailableWidth(double width)
{
    // Differences of rounding size do not place the cards again. Against the initial 0 only an
    // exact 0 counts as equal, so the first real width gets through.
    if (qFuzzyCompare(width, m_availableWidth))
        return;
    m_availableWidth = width;
    m_metrics = GridTimelineMetrics::forAvailableWidth(width, GridGuideWindow::kHours);
    m_rows.setMetrics(m_metrics);
    // No load is needed: the width changes the metrics, not the programmes.
    emit metricsChanged();
}

void EpgGridScreenModel::setReplaySheet(ReplayProgramsSheet *sheet)
{
    if (sheet == m_replaySheet)
        return;
    // Not owned: the QPointer turns null if the sheet is destroyed first.
    m_replaySheet = sheet;
    m_programme.setReplaySheet(sheet);
    emit replaySheetChanged();
}

void EpgGridScreenModel::selectDate(int index)
{
    const QList<QDate> days = GridGuideWindow::availableDates(now().date());
    // The range checks must stand before selectDate(), which reads days[index]. When it returns
    // false the day did not change, and nothing is reset or loaded.
    if (index < 0 || index >= days.size() || !m_state.selectDate(days[index], now()))
        return;
    // Only a new day asks for this; shiftWindow() and goToNow() send no such request.
    emit timelineResetRequested();
    windowChosen();
}

void EpgGridScreenModel::shiftWindow(int hours)
{
    m_state.shift(hours);
    windowChosen();
}

void EpgGridScreenModel::goToNow()
{
    m_state.goToNow(now());
    windowChosen();
}

void EpgGridScreenModel::loadMore()
{
    // Without this test the limit would go on growing after the last channel is listed.
    if (!m_data.hasMoreChannels())
        return;
    m_state.loadMore();
    // Not windowChosen(), which would throw the viewer out of the compact list for merely asking
    // for more channels.
    windowMoved();
}

void EpgGridScreenModel::retry()
{
    // A plain reload could be answered by the page kept for this window, so the page is
    // invalidated first.
    reload(Read::anew);
}

void EpgGridScreenModel::windowChosen()
{
    // Clears the lasting compact flag; load() sets it again if the new window is also too slow or
    // too large.
    m_compact = false;
    windowMoved();
}

void EpgGridScreenModel::showGrid()
{
    m_compact = false;
    // The page is read again to get a new load time. If the fallback rule still applies, load()
    // returns to the compact list.
    reload(Read::anew);
}

void EpgGridScreenModel::windowMoved()
{
    emit windowChanged();
    if (m_started)
        reload();
}

void EpgGridScreenModel::reload(Read read)
{
    // A load still running for the wide layout is dropped too.
    const quint64 generation = ++m_generation;
    if (!m_wide)
        return;
    // A larger page keeps the rows on screen while it loads; any other change shows the skeleton.
    if (m_status != QStringLiteral("ready") || m_data.channels.isEmpty() || m_data.windowStart != m_state.query().windowStart) {
        // Moving the window from 18:00 to 20:00 makes the loaded start differ from the one asked
        // for and brings the skeleton; going from 120 to 240 channels leaves the start equal and
        // the rows in place.
        m_status = QStringLiteral("loading");
        emit loaded();
    }
    // The task is not awaited: load() runs to its first wait and goes on from the event loop, so
    // it has to handle its errors itself.
    load(generation, read);
}

QCoro::Task<> EpgGridScreenModel::load(quint64 generation, Read read)
{
    const QPointer<EpgGridScreenModel> alive(this);
    std::optional<MergedCategories> merged;
    if (m_mergedGroups)
        merged = (*m_mergedGroups)->value();
    const GuideWindowKey key = guideWindowKey(m_container, m_state.query(), profileId(), std::move(merged));
    // Must come before the read below, which could otherwise return the kept page.
    if (read == Read::anew)
        m_container.invalidate(epgViewportDataProvider, key);
    try {
        GuidePageRead<EpgViewportData> page = co_await readGuidePage(m_container, epgViewportDataProvider, key);
        // The coroutine can outlive the model. The pointer is tested first because m_generation is
        // a member and must not be read once the model is gone.
        if (!alive || generation != m_generation)
            co_return;
        // The old holder is let go only now, so the page on screen stays held until its successor
        // has arrived.
        m_window = std::move(page.holder);
        m_data = std::move(page.data);
        // Once on, the flag survives later loads, such as a longer page or an offset change, even
        // fast ones. Only windowChosen() and showGrid() clear it.
        m_compact = m_compact || EpgCompactFallbackRule::applies(m_data.loadMs, m_data.sliceCount);
        if (m_compact)
            m_compactList.show(m_data.channels, m_data.profileId);
        else
            m_compactList.clear();
        // The rows are filled in compact mode too, so they match m_data whichever list is showing.
        m_rows.setWindow(m_data, m_container.clock().now());
        m_status = m_data.channels.isEmpty() ? QStringLiteral("empty") : QStringLiteral("ready");
    } catch (const std::exception &error) {
        if (!alive || generation != m_generation)
            co_return;
        DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("grid window failed: ") + errorText(error));
        // The old data goes, so that rows of an earlier window do not stay under the hours of the
        // one that failed.
        m_data = {};
        m_rows.setWindow(m_data, m_container.clock().now());
        m_status = QStringLiteral("error");
    }
    emit loaded();
}

void EpgGridScreenModel::refresh()
{
    // A second press during a refresh is ignored, so one refresh runs at a time for this model.
    if (m_refreshing)
        return;
    m_refreshing = true;
    emit refreshingChanged();
    runRefresh();
}

// The grid is not reloaded here: that is left to the watch in m_refresh, which reacts to changed
// guide data.
QCoro::Task<> EpgGridScreenModel::runRefresh()
{
    const QPointer<EpgGridScreenModel> alive(this);
    const GuideRefreshOutcome outcome = co_await refreshGuideSources(m_container, profileId());
    if (!alive)
        co_return;
    AppSnackBar::instance().show(outcome.kind, outcome.message);
    m_refreshing = false;
    emit refreshingChanged();
}

void EpgGridScreenModel::openProgramme(int row, int sliceIndex)
{
    const EpgGridRowsModel::Row *entry = m_rows.row(row);
    const EpgProgramSlice *slice = m_rows.slice(row, sliceIndex);
    // The profile is the one the page was loaded for, so the details are read for the same profile
    // as the card.
    if (entry && slice)
        showProgramme(entry->channel, *slice, m_data.profileId);
}

// Channel and slice are taken by value, since a reload during the wait can replace the rows they
// came from.
QCoro::Task<> EpgGridScreenModel::showProgramme(Channel channel, EpgProgramSlice slice, std::optional<qint64> profile)
{
    const QPointer<EpgGridScreenModel> alive(this);
    std::optional<Program> details;
    if (EpgRepository *programmes = registeredGuideService<EpgRepository>()) {
        try {
            details = co_await programmes->getProgramDetailsById(slice.id, profile);
        } catch (const std::exception &error) {
            // The dialog still opens, from the card's own data.
            DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("programme details failed: ") + errorText(error));
        }
    }
    if (!alive)
        co_return;
    Program programme;
    if (details) {
        programme = std::move(*details);
    } else {
        // Only what the card knows is filled in; the other fields keep their defaults.
        programme.id = slice.id;
        programme.channelId = slice.channelId;
        programme.title = slice.title;
        programme.start = slice.start;
        programme.end = slice.end;
        programme.createdAt = m_container.clock().now();
    }
    // Looked up before the next line, which moves channel and programme away.
    const bool reminder = m_reminderKeys.contains(epgReminderProgramKey(channel.id, programme.start));
    m_programme.present(std::move(channel), std::move(programme), reminder, profileId());
    emit programmeDialogRequested();
}

void EpgGridScreenModel::openOffsetDialog(int row)
{
    if (const EpgGridRowsModel::Row *entry = m_rows.row(row))
        readOffsets(entry->channel);
}

QCoro::Task<> EpgGridScreenModel::readOffsets(Channel channel)
{
    const QPointer<EpgGridScreenModel> alive(this);
    const AppLocalizations &texts = AppTexts::instance().table();
    EpgOffsetsRepository *offsets = registeredGuideService<EpgOffsetsRepository>();
    const std::optional<qint64> profile = profileId();
    int channelMinutes = 0;
    int sourceMinutes = 0;
    // A failed read counts as no offset; the dialog still opens.
    if (offsets && profile) {
        try {
            channelMinutes = co_await offsets->getOffsetMinutes(*profile, channel.id, EpgOffsetsRepository::kChannelScope);
        } catch (const std::exception &error) {
            DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("channel offset read failed: ") + errorText(error));
        }
        // A try block of its own, so that a failed channel read does not cost the source offset,
        // nor the other way round.
        try {
            sourceMinutes = co_await offsets->getOffsetMinutes(*profile, channel.playlistId, EpgOffsetsRepository::kSourceScope);
        } catch (const std::exception &error) {
            DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("source offset read failed: ") + errorText(error));
        }
    }
    if (!alive)
        co_return;
    const EpgOffsetChoiceList chooser = EpgOffsetChoiceList::around(channelMinutes);
    m_offsetDialog = {
        {QStringLiteral("channel"), epgGuideChannelName(channel, (*m_cleanNames)->value().toBool())},
        {QStringLiteral("sourceLabel"), texts.guideSourceOffset(formatEpgOffsetValue(sourceMinutes))},
        {QStringLiteral("sourceMinutes"), sourceMinutes},
        {QStringLiteral("choices"), chooser.choices},
        {QStringLiteral("currentIndex"), chooser.currentIndex},
    };
    // The channel is remembered, not its row number, so a reload while the dialog is open cannot
    // direct the offset to another channel.
    m_offsetChannel = std::move(channel);
    // The contents are announced before the request to open, so the dialog opens on the new
    // values.
    emit offsetDialogChanged();
    emit offsetDialogRequested();
}

void EpgGridScreenModel::applyOffset(int minutes)
{
    // The source offset comes back out of the dialog's map, as it is needed only for the message
    // shown after storing.
    if (m_offsetChannel)
        storeOffset(*m_offsetChannel, minutes, m_offsetDialog.value(QStringLiteral("sourceMinutes")).toInt());
}

QCoro::Task<> EpgGridScreenModel::storeOffset(Channel channel, int minutes, int sourceMinutes)
{
    const QPointer<EpgGridScreenModel> alive(this);
    const AppLocalizations &texts = AppTexts::instance().table();
    GuideCommands commands = GuideCommands::fromServices(m_container);
    try {
        co_await commands.setChannelOffset(profileId(), channel.id, minutes);
        if (!alive)
            co_return;
        // Zero means removal, and the message then names the source offset: with 30 minutes on the
        // source, choosing 0 reports the channel's offset removed and mentions 30.
        AppSnackBar::instance().success(minutes == 0 ? texts.guideChannelOffsetRemoved(formatEpgOffsetValue(sourceMinutes))
                                                     : texts.guideChannelOffsetApplied(formatEpgOffsetValue(minutes)));
    } catch (const std::exception &error) {
        if (alive)
            AppSnackBar::instance().error(texts.guideChannelOffsetFailed(errorText(error)));
    }
}

// The id travels as a double, as QML numbers do, which is exact for whole numbers up to 2^53.
void EpgGridScreenModel::watchChannel(int row)
{
    if (const EpgGridRowsModel::Row *entry = m_rows.row(row))
        PlayerNavigator::instance().openChannelById(double(entry->channel.id));
}

void EpgGridScreenModel::openSchedule(int row)
{
    if (const EpgGridRowsModel::Row *entry = m_rows.row(row))
        emit scheduleRequested(double(entry->channel.id), m_rows.displayName(row));
}

void EpgGridScreenModel::openCompactProgramme(int row, bool next)
{
    const Channel *channel = m_compactList.channel(row);
    const std::optional<Program> program = m_compactList.programme(row, next);
    // The programme is packed as a slice so that compact tiles and grid cards share
    // showProgramme(). The fields go by position and must follow the order in EpgProgramSlice.
    if (channel && program)
        showProgramme(*channel, EpgProgramSlice{program->id, channel->id, program->title, program->start, program->end}, m_data.profileId);
}

void EpgGridScreenModel::openCompactSchedule(int row)
{
    if (const Channel *channel = m_compactList.channel(row))
        emit scheduleRequested(double(channel->id), m_compactList.displayName(row));
}
