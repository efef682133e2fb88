/*
 * Each public download call builds a job and passes it to run(), which settles the title's lock,
 * fetches a trigger and lends the job a view that points back to this requester. While the trigger
 * works it talks to that view: a replace question goes through it to askReplace(), which emits a
 * signal and suspends until answerReplace() or the destructor answers. The calls return before
 * their downloads are settled, so a job owns copies of its data.
 */
#include "features/downloads/presentation/download_requester.h"

#include "core/l10n/app_texts.h"
#include "features/downloads/presentation/download_list_model.h"
#include "features/downloads/presentation/snack_bar_trigger_view.h"
#include "features/downloads/providers/download_services.h"
#include "features/media_tab/sensitive_titles.h"
#include "shared/widgets/app_snack_bar.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace {

// The trigger's view of a page: shown while the requester lives.
class RequesterView final : public SnackBarTriggerView {
public:
    explicit RequesterView(DownloadRequester *requester) : m_requester(requester) {}

    bool isMounted() const override { return !m_requester.isNull(); }
    QCoro::Task<bool> confirmReplace(DownloadItem existing, std::optional<QString> newLabel) override
    {
        if (!m_requester)
            co_return false;
        // Both arguments are this coroutine's own parameters, so the references askReplace() takes
        // stay valid while the user thinks.
        co_return co_await m_requester->askReplace(existing, newLabel);
    }

private:
    QPointer<DownloadRequester> m_requester;
};

// A season's view: the episodes added are said once, together, when the season is done.
class SeasonView final : public DownloadTriggerView {
public:
    explicit SeasonView(DownloadTriggerView &page) : m_page(page) {}

    bool isMounted() const override { return m_page.isMounted(); }
    QCoro::Task<bool> confirmReplace(DownloadItem existing, std::optional<QString> newLabel) override
    {
        co_return co_await m_page.confirmReplace(std::move(existing), std::move(newLabel));
    }
    // Successes are only counted here, while the two failure messages below go to the page at
    // once.
    void showDownloadAdded(const QString &) override { ++m_added; }
    void showUnableToStart() override { m_page.showUnableToStart(); }
    void showInsufficientStorage() override { m_page.showInsufficientStorage(); }

    int added() const { return m_added; }

private:
    // Not owned: the page's view must outlive this one, which holds in downloadSeason() because
    // run() keeps it until the job ends.
    DownloadTriggerView &m_page;
    int m_added = 0;
};

QString labelText(const std::optional<QString> &label)
{
    // A missing label and one of spaces only both read as "no variant"; " HD " reads "HD".
    return label && !label->trimmed().isEmpty() ? label->trimmed() : AppTexts::instance().table().downloadNoVariant();
}

} // namespace

DownloadRequester::DownloadRequester(QObject *parent)
    : QObject(parent)
{
}

DownloadRequester::~DownloadRequester()
{
    // The question belongs to the suspended askReplace(), not to this object, so without an answer
    // that coroutine would wait for good.
    if (m_question)
        m_question->answer(false);
}

void DownloadRequester::answerReplace(bool replace)
{
    // A call with no question open does nothing, and a second answer to the same question is
    // ignored by the question itself.
    if (m_question)
        m_question->answer(replace);
}

QCoro::Task<bool> DownloadRequester::askReplace(const DownloadItem &existing, const std::optional<QString> &newLabel)
{
    // One question at a time: a second trigger meanwhile keeps its earlier download.
    if (m_question)
        co_return false;
    const std::unique_ptr<DownloadReplaceQuestion> question = std::make_unique<DownloadReplaceQuestion>();
    // Only a QPointer is kept: it turns null when the coroutine ends and frees the question, which
    // lets the next one be asked.
    m_question = question.get();
    const AppLocalizations &texts = AppTexts::instance().table();
    // Episodes have no versions to name: the question names the episode.
    const QString text = existing.isEpisode() && !existing.variantLabel && !newLabel
                             ? texts.downloadReplaceEpisodeText(DownloadListModel::titleOf(existing))
                             : texts.downloadReplaceText(labelText(existing.variantLabel), labelText(newLabel));
    emit replaceRequested(texts.downloadReplaceTitle(), text);
    // A directly connected handler may answer during the emit; the signal would then be over, and
    // waiting for it would never end.
    if (!question->isAnswered())
        co_await qCoro(question.get(), &DownloadReplaceQuestion::answered);
    // Read from the local pointer and not from m_question, as the requester may be gone by now.
    co_return question->replace();
}

QCoro::Task<> DownloadRequester::run(Channel title, std::function<QCoro::Task<>(DownloadTrigger &, DownloadTriggerView &)> job)
{
    const QPointer<DownloadRequester> self(this);
    // The lock check may wait for the user, so `self` is tested after it; everything below needs a
    // living requester.
    if (!co_await mayActOnTitle(providerContainer(), std::move(title)) || !self)
        co_return;
    const std::unique_ptr<DownloadTrigger> trigger = appDownloadTrigger();
    if (!trigger) {
        AppSnackBar::instance().error(AppTexts::instance().table().downloadUnableToStart());
        co_return;
    }
    RequesterView view(this);
    // `job` is a parameter of this coroutine, so the lambda and its captures live until it
    // finishes, as do the trigger and the view.
    co_await job(*trigger, view);
}

void DownloadRequester::downloadMovie(Channel movie, std::optional<MovieVersion> version)
{
    // Copied first, because the lambda below moves `movie` away and the order in which call
    // arguments are evaluated is not fixed.
    const Channel title = movie;
    run(title, [movie = std::move(movie), version = std::move(version)](DownloadTrigger &trigger, DownloadTriggerView &view) -> QCoro::Task<> {
        co_await trigger.triggerMovieDownload(movie, view, version);
    });
}

void DownloadRequester::downloadEpisode(EpisodesData episode, qint64 seasonNumber, std::optional<SeriesData> series)
{
    run(titleOfEpisode(episode, series), [episode = std::move(episode), seasonNumber, series = std::move(series)](DownloadTrigger &trigger,
                                                                                  DownloadTriggerView &view) -> QCoro::Task<> {
        co_await trigger.triggerEpisodeDownload(view, episode, seasonNumber, series);
    });
}

void DownloadRequester::downloadSeason(QList<EpisodesData> episodes, qint64 seasonNumber, std::optional<SeriesData> series, QString seasonName)
{
    // A series counts as locked as a whole when any of its entries is.
    const Channel title = episodes.isEmpty() ? titleOfSeries(series) : titleOfEpisode(episodes.front(), series);
    // The title is already settled above, so the captures may take the episodes and the series.
    run(title, [episodes = std::move(episodes), seasonNumber, series = std::move(series), seasonName = std::move(seasonName)](
            DownloadTrigger &trigger, DownloadTriggerView &view) -> QCoro::Task<> {
        SeasonView season(view);
        co_await trigger.triggerSeasonDownload(season, episodes, seasonNumber, series);
        // With nothing added there is no summary; with three added, one message carries the count
        // 3.
        if (season.added() > 0 && view.isMounted()) {
            const AppLocalizations &texts = AppTexts::instance().table();
            AppSnackBar::instance().success(texts.downloadSeasonAdded(seasonName, texts.seriesEpisodeCount(season.added())));
        }
    });
}
