/*
 * Builds the phone guide's list: a page of channels with their now and next programmes for one
 * moment, turned into maps told apart by "kind". A change of group, search, time or limit goes
 * through queryMoved() and reload() to the load() coroutine, which stores the page in m_data and
 * has rebuildItems() derive m_items from it. Folding and the clean-names setting only rebuild the
 * items, without a read. Each load has its own generation number, and one that resumes with an
 * older number is dropped. Until start() has run, setters move the query but read nothing.
 */
#include "features/tv_guide/presentation/epg_phone_guide_model.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_logger.h"
#include "features/categories/providers/visible_content_rules.h"
#include "features/epg/providers/epg_refresh_dependencies.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/tv_guide/domain/guide_channel_order.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/domain/mobile_guide_rows.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"
#include "features/tv_guide/providers/guide_page_holders.h"

#include <algorithm>

namespace {

const QString kLogTag = QStringLiteral("[EPGPhone]");

} // namespace

EpgPhoneGuideModel::EpgPhoneGuideModel(QObject *parent)
    : EpgPhoneGuideModel(providerContainer(), parent)
{
}

EpgPhoneGuideModel::EpgPhoneGuideModel(ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
{
}

// Defined here because the watched types must be complete where their unique_ptr members are
// destroyed.
EpgPhoneGuideModel::~EpgPhoneGuideModel() = default;

QDateTime EpgPhoneGuideModel::now() const
{
    return m_container.clock().now().toLocalTime();
}

void EpgPhoneGuideModel::start()
{
    if (m_started)
        return;
    m_started = true;
    m_mergedGroups = std::make_unique<ProviderWatch<LiveTvMergedCategories>>(
        m_container, liveTvMergedCategoriesProvider, &LiveTvMergedCategories::changed, [this] { reload(); });
    m_refresh = std::make_unique<EpgRefreshDependencies>(m_container, [this] { reload(); }, EpgRefreshDependencies::Delivery::oncePerTurn);
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(m_container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                   [this] { reload(); });
    m_cleanNames = std::make_unique<ProviderWatch<ValueHolder>>(m_container, epgGuideCleanChannelNamesProvider,
                                                                &ValueHolder::valueChanged, [this] {
                                                                    // The names are written into the items, so the items
                                                                    // must be built again before the view is told.
                                                                    rebuildItems();
                                                                    emit loaded();
                                                                });
    reload();
}

void EpgPhoneGuideModel::setGroup(const QString &group)
{
    // The group is normalized before it is compared and stored; a choice that changes nothing
    // causes no load.
    if (m_state.selectGroup(normalizeGuideGroupValue(group)))
        queryMoved();
}

void EpgPhoneGuideModel::setSearchText(const QString &text)
{
    if (m_state.setSearch(text))
        queryMoved();
}

void EpgPhoneGuideModel::toggleSearch()
{
    // Hiding the field keeps its text, and the filter with it.
    m_searchVisible = !m_searchVisible;
    emit searchVisibleChanged();
}

QString EpgPhoneGuideModel::timeChoice() const
{
    // Tonight's moment is worked out from the clock at each call, since m_state keeps only the
    // chosen moment.
    switch (m_state.timeChoice(PhoneGuideState::tonight(now()))) {
    case PhoneGuideTimeChoice::now:
        return QStringLiteral("now");
    case PhoneGuideTimeChoice::tonight:
        return QStringLiteral("tonight");
    case PhoneGuideTimeChoice::other:
        break;
    }
    return QStringLiteral("other");
}

QString EpgPhoneGuideModel::otherTimeLabel() const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    if (timeChoice() != QStringLiteral("other"))
        return texts.guidePhoneOtherTime();
    // at() is dereferenced without a test: this relies on "other" being the choice only when a
    // moment is set.
    return texts.guidePhoneAt(formatGuideTime(m_state.at()->toLocalTime()));
}

// Without a chosen moment the picker opens on the present time, here and in pickerMinute().
int EpgPhoneGuideModel::pickerHour() const
{
    return m_state.at().value_or(now()).toLocalTime().time().hour();
}

int EpgPhoneGuideModel::pickerMinute() const
{
    return m_state.at().value_or(now()).toLocalTime().time().minute();
}

void EpgPhoneGuideModel::chooseNow()
{
    // An empty moment stands for "now" and so moves on with the clock, unlike a stored time.
    if (m_state.setAt(std::nullopt))
        queryMoved();
}

void EpgPhoneGuideModel::chooseTonight()
{
    if (m_state.setAt(PhoneGuideState::tonight(now())))
        queryMoved();
}

void EpgPhoneGuideModel::pickTime(int hour, int minute)
{
    const QTime time(hour, minute);
    // An impossible time such as 25:00 is ignored. The date is today's: at 20:00, picking 21:30
    // means this evening, and picking 08:00 means this morning, not tomorrow.
    if (time.isValid() && m_state.setAt(QDateTime(now().date(), time)))
        queryMoved();
}

void EpgPhoneGuideModel::toggleFold()
{
    m_state.toggleFold();
    // The channels without programmes are already in m_data, so unfolding needs no read.
    rebuildItems();
    emit loaded();
}

void EpgPhoneGuideModel::loadMore()
{
    m_state.loadMore();
    queryMoved();
}

void EpgPhoneGuideModel::listScrolled(double maxScroll, double scroll)
{
    // The status stays "ready" while a longer page loads, so scrolling can reach this again and
    // again; autoLoad() gets the number of channels held and decides whether to raise the limit.
    if (m_status == QStringLiteral("ready") && m_state.autoLoad(m_data.hasMoreChannels(), int(m_data.channels.size()), maxScroll, scroll))
        queryMoved();
}

void EpgPhoneGuideModel::retry()
{
    reload();
}

void EpgPhoneGuideModel::queryMoved()
{
    emit queryChanged();
    reload();
}

void EpgPhoneGuideModel::reload()
{
    // A query moved before start() is not lost: the reload at the end of start() reads it.
    if (!m_started)
        return;
    // A longer list keeps the channels on screen while the longer page loads.
    if (m_items.isEmpty() && m_status != QStringLiteral("loading")) {
        // A failed load leaves the list empty, so a retry after it shows the loading state again.
        m_status = QStringLiteral("loading");
        emit loaded();
    }
    // Nothing awaits the task; it continues from the event loop and handles its own errors.
    load(++m_generation);
}

QCoro::Task<> EpgPhoneGuideModel::load(quint64 generation)
{
    const QPointer<EpgPhoneGuideModel> alive(this);
    std::optional<MergedCategories> merged;
    if (m_mergedGroups)
        merged = (*m_mergedGroups)->value();
    const EpgMobileGuideQuery query = m_state.query();
    try {
        GuidePageRead<EpgMobileGuideData> read = co_await readGuidePage(
            m_container, epgMobileGuideDataProvider, phoneGuidePageKey(m_container, query, activeGuideProfileId(m_container), std::move(merged)));
        // The model may be gone after the wait, so the pointer is tested before the member
        // m_generation is read.
        if (!alive || generation != m_generation)
            co_return;
        m_page = std::move(read.holder);
        m_data = std::move(read.data);
        // A page without channels counts as ready too; there is no separate status for an empty
        // one.
        m_status = QStringLiteral("ready");
    } catch (const std::exception &error) {
        if (!alive || generation != m_generation)
            co_return;
        DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("page failed: ") + QString::fromUtf8(error.what()));
        // Cleared so that neither old channels nor a "loadMore" entry outlive the failure.
        m_data = {};
        m_status = QStringLiteral("error");
    }
    rebuildItems();
    emit loaded();
}

// The fields shared by "channel" and "bare" entries; channelItem() adds the programme lines to
// them.
QVariantMap EpgPhoneGuideModel::channelFields(const QString &kind, const Channel &channel) const
{
    // Until start() has made the watch, names are shown as they are, not cleaned.
    const QString name = epgGuideChannelName(channel, m_cleanNames && (*m_cleanNames)->value().toBool());
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("channelId"), double(channel.id)},
            {QStringLiteral("name"), name},
            {QStringLiteral("logo"), channel.logo.trimmed()},
            {QStringLiteral("watchLabel"), AppTexts::instance().table().guidePhoneWatchChannel(name)}};
}

QVariantMap EpgPhoneGuideModel::channelItem(const Channel &channel, int versions) const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    // A channel missing from the map yields a default pair, and its entry then simply lacks the
    // programme keys.
    const NowNextPair pair = m_data.nowNextByChannel.value(channel.id);
    QVariantMap item = channelFields(QStringLiteral("channel"), channel);
    // One version leaves the label empty; three versions give a label with the count.
    item.insert(QStringLiteral("versions"), versions > 1 ? texts.channelVersionsCount(versions) : QString());
    // Progress is handed on as a fraction: 45 percent becomes 0.45, and the clamp keeps values
    // outside the programme's span within 0 and 1.
    if (pair.now) {
        item.insert(QStringLiteral("nowTimes"), formatGuideTime(pair.now->start.toLocalTime()) + QStringLiteral(" – ")
                                                    + formatGuideTime(pair.now->end.toLocalTime()));
        item.insert(QStringLiteral("nowTitle"), pair.now->title);
        // Only now has a progress to show.
        if (!m_state.at())
            item.insert(QStringLiteral("progress"), std::clamp(pair.now->progressPercentage(m_container.clock()) / 100.0, 0.0, 1.0));
    }
    // Tested apart from pair.now, since a channel can have a next programme with nothing on air.
    if (pair.next)
        item.insert(QStringLiteral("nextLine"), texts.guidePhoneNextLine(formatGuideTime(pair.next->start.toLocalTime()), pair.next->title));
    return item;
}

void EpgPhoneGuideModel::rebuildItems()
{
    // Cleared before the status test, so the list is empty in any state but "ready".
    m_items.clear();
    if (m_status != QStringLiteral("ready"))
        return;
    const MobileGuideRows rows = MobileGuideRows::of(m_data.channels, m_data.nowNextByChannel);
    for (const Channel &channel : rows.withProgrammes)
        m_items.append(channelItem(channel, rows.versionCountOf(channel.id)));
    // With three channels that have programmes and two that do not, the folded list has four
    // entries, the fold being the fourth; unfolded it has six, and a "loadMore" entry would be the
    // seventh.
    if (!rows.withoutProgrammes.isEmpty())
        m_items.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("fold")},
                                   {QStringLiteral("label"), AppTexts::instance().table().guidePhoneBareChannels(rows.withoutProgrammes.size())},
                                   {QStringLiteral("unfolded"), m_state.unfolded()}});
    if (m_state.unfolded()) {
        for (const Channel &channel : rows.withoutProgrammes)
            m_items.append(channelFields(QStringLiteral("bare"), channel));
    }
    // Stays last, below the unfolded channels, and is there only while the page has more to give.
    if (m_data.hasMoreChannels())
        m_items.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("loadMore")}});
}
