// The series page's sources and the start of an episode in the player.
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/concurrency/background_task.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "features/player/presentation/route/player_route.h"
#include "features/series/domain/series_sources.h"
#include "features/series/providers/series_detail_state.h"

#include <QPointer>

namespace {

const QString kLogCategory = QStringLiteral("Series");

} // namespace

QVariantList SeriesDetailScreenModel::sources() const
{
    QVariantList list;
    // With fewer than two sources there is nothing to choose, so the list is empty.
    // sourceOptions() keeps the same limit.
    if (!m_state || m_state->sources().size() < 2)
        return list;
    // The id leaves as a double, the number type of QML's JavaScript, and playFromSource() turns
    // it back into a qint64. Whole numbers are exact up to 2^53. A source without a label shows
    // its name.
    for (const SeriesData &source : m_state->sources())
        list.append(QVariantMap{{QStringLiteral("id"), double(source.id)},
                                {QStringLiteral("label"), m_state->sourceLabels().value(source.id, source.name)}});
    return list;
}

// The position counts in the state's full list. With a single active source it is 0, although
// sources() is then empty.
int SeriesDetailScreenModel::sourceIndex() const
{
    if (!m_state)
        return -1;
    const std::vector<SeriesData> &sources = m_state->sources();
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].id == m_state->activeSeriesId())
            return int(i);
    return -1;
}

void SeriesDetailScreenModel::play(int index)
{
    // A negative index keeps the episode already selected. The selection must come before
    // playChannel() is read, or the channel could belong to the previous episode.
    if (index >= 0)
        selectEpisode(index);
    const std::optional<Channel> channel = m_state ? m_state->playChannel() : std::nullopt;
    if (!channel || channel->streamUrl.trimmed().isEmpty()) {
        emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().seriesPlayFailed());
        return;
    }
    PlayerRouteInputs inputs;
    inputs.channel = *channel;
    PlayerNavigator::instance().open(inputs);
}

void SeriesDetailScreenModel::requestPlay(int index)
{
    // A second press (a double tap, the hero's play meanwhile) waits for the first request to end.
    if (m_playStarting)
        return;
    // With neither catalogue seasons nor a state, play() finds no channel and shows the failure
    // notice.
    if (m_catalogSeasons)
        playCatalogueEpisode(index);
    else if (m_state)
        playOrAskSource(index);
    else
        play(index);
}

QCoro::Task<> SeriesDetailScreenModel::playOrAskSource(int index)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    m_playStarting = true;
    // Stays false when the search throws, so playback goes on with the current source and no
    // choice is offered.
    bool several = false;
    try {
        several = co_await m_state->findSourcesAgain();
    } catch (...) {
        // The source shown can still play the episode.
        diagnostics().warning(kLogCategory, QStringLiteral("Series sources not read again: ") + redactedErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    // Cleared before the signal, because playFromSource() ignores calls while the flag is set and
    // a listener may answer at once.
    m_playStarting = false;
    if (several)
        emit sourceChoiceRequested(index);
    else
        play(index);
}

void SeriesDetailScreenModel::selectSource(int index)
{
    if (m_state && index >= 0 && index < int(m_state->sources().size()))
        switchSource(m_state->sources()[size_t(index)].id, SourceSwitch::toBrowse);
}

QCoro::Task<bool> SeriesDetailScreenModel::switchSource(qint64 seriesId, SourceSwitch purpose)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    try {
        // The purpose picks the state's method, and the caller gets its result. A throw ends in
        // false after the notice below, so callers need not report it again.
        co_return purpose == SourceSwitch::toPlay ? co_await m_state->selectSourceForEpisode(seriesId) : co_await m_state->selectSource(seriesId);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series source switch failed: ") + redactedErrorText(std::current_exception()));
        if (self)
            emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().errorLoadingContent());
    }
    co_return false;
}

QVariantList SeriesDetailScreenModel::sourceOptions() const
{
    QVariantList list;
    if (!m_state || m_state->sources().size() < 2)
        return list;
    for (const SourceOption &option : seriesSourceOptions(m_state->sources(), m_state->sourceLabels()))
        list.append(option.toVariant());
    return list;
}

QVariantMap SeriesDetailScreenModel::currentSourceOption() const
{
    const QVariantList options = sourceOptions();
    // The state can be read without a check, since options exist only when there is one. If no
    // option matches the active series, the first one stands in.
    for (const QVariant &option : options)
        if (option.toMap().value(QStringLiteral("itemId")).toLongLong() == m_state->activeSeriesId())
            return option.toMap();
    return options.isEmpty() ? QVariantMap() : options.first().toMap();
}

QString SeriesDetailScreenModel::sourcePickerTitle() const
{
    if (!m_opened)
        return {};
    const QString tmdbTitle = m_opened->tmdbTitle.value_or(QString()).trimmed();
    return tmdbTitle.isEmpty() ? m_opened->name : tmdbTitle;
}

void SeriesDetailScreenModel::playFromSource(double seriesId, int index)
{
    if (!m_state || m_playStarting)
        return;
    // The episode is selected before the source changes, which is why switchAndPlay() later calls
    // play() with -1.
    if (index >= 0)
        selectEpisode(index);
    switchAndPlay(qint64(seriesId));
}

QCoro::Task<> SeriesDetailScreenModel::switchAndPlay(qint64 seriesId)
{
    const QPointer<SeriesDetailScreenModel> self(this);
    m_playStarting = true;
    // The flag stays set for the whole switch, so requestPlay() and playFromSource() ignore
    // presses until it ends. A false result starts nothing.
    const bool switched = co_await switchSource(seriesId, SourceSwitch::toPlay);
    if (!self)
        co_return;
    m_playStarting = false;
    if (switched)
        play(-1);
}
