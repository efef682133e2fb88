#pragma once

// The state behind SearchScreen: it hands every edit of the query to the global search, records submitted
// queries in the history, tells the page which results view to show for the field's live text, lists the
// three result rails as lazy card models, asks for further relevance pages as the rails near their ends,
// and turns a chosen result into the request to open it.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/search/presentation/relevance_prefetch.h"
#include "features/search/presentation/search_result_list_model.h"
#include "features/search/providers/search_notifier.h"
#include "features/search/providers/search_side_state.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SearchScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY viewChanged)
    Q_PROPERTY(int viewKind READ viewKind NOTIFY viewChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY viewChanged)
    // -1 without failure, else 0 offline, 1 timeout, 2 unavailable.
    Q_PROPERTY(int failureKind READ failureKind NOTIFY viewChanged)
    Q_PROPERTY(QStringList history READ history NOTIFY historyChanged)
    Q_PROPERTY(bool backgroundLoading READ backgroundLoading NOTIFY backgroundLoadingChanged)
    Q_PROPERTY(int voiceState READ voiceState NOTIFY voiceStateChanged)
    Q_PROPERTY(QString voiceTranscript READ voiceTranscript NOTIFY voiceTranscriptChanged)
    Q_PROPERTY(SearchResultListModel *channels READ channels CONSTANT)
    Q_PROPERTY(SearchResultListModel *movies READ movies CONSTANT)
    Q_PROPERTY(SearchResultListModel *series READ series CONSTANT)

public:
    enum ViewKind { Landing, Loading, Empty, Failure, Results };
    Q_ENUM(ViewKind)
    enum Category { Movies, Series };
    Q_ENUM(Category)

    explicit SearchScreenModel(QObject *parent = nullptr);
    ~SearchScreenModel() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    // The field's text, trimmed: the results view follows it.
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    int viewKind() const;
    bool isLoading() const;
    int failureKind() const;
    QStringList history() const;
    bool backgroundLoading() const;
    int voiceState() const;
    QString voiceTranscript() const;
    SearchResultListModel *channels() { return &m_channels; }
    SearchResultListModel *movies() { return &m_movies; }
    SearchResultListModel *series() { return &m_series; }

    // The last text given to the search, untrimmed, for the field of a page built again.
    Q_INVOKABLE QString lastQueryText() const;
    // Every user edit, as typed.
    Q_INVOKABLE void textEdited(const QString &text);
    // The search action: searches the text and records it, trimmed, when it is meaningful.
    Q_INVOKABLE void submitted(const QString &text);
    // "Channels · 12" in TV mode, "Channels (12)" elsewhere.
    Q_INVOKABLE QString sectionTitle(const QString &section, int count, bool tvMode) const;
    Q_INVOKABLE void openChannel(int row);
    Q_INVOKABLE void openMovie(int row);
    Q_INVOKABLE void openSeries(int row);
    // From the movies or series rail: a card gained focus, or the rail scrolled.
    Q_INVOKABLE void railItemFocused(int category, int index);
    Q_INVOKABLE void railScrolled(int category, double extentAfter, double itemExtent);

signals:
    void viewChanged();
    void historyChanged();
    void backgroundLoadingChanged();
    void voiceStateChanged();
    void voiceTranscriptChanged();
    // The voice search state became unavailable.
    void voiceSearchUnavailable();
    // With smart grouping on, the player gets the channel as a merged channel of one version.
    void openChannelRequested(double channelId, const QString &channelName, bool asMergedChannel);
    void openMovieRequested(double movieId, const QString &title);
    void openSeriesRequested(double seriesId, const QString &title);
    // The movie of the server catalogue could not be mirrored into a local row.
    void movieOpenFailed();

private:
    SearchNotifier *notifier() const;
    const SearchState *state() const;
    void onStateChanged();
    void updateRails(const SearchState &previous, const SearchState &next);
    void refreshMovieCards();
    void refreshSeriesCards();
    SearchResultListModel::CardOf channelCard() const;
    SearchResultListModel::CardOf movieCard() const;
    SearchResultListModel::CardOf seriesCard() const;
    std::optional<RelevancePrefetch::Page> pageOf(const SearchState &state, Category category) const;
    void prefetchIf(bool ask, Category category);
    QCoro::Task<> resolveMovie(MovieItem movie);

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<SearchNotifier>> m_search;
    std::unique_ptr<ProviderWatch<SearchHistoryNotifier>> m_history;
    std::unique_ptr<ProviderWatch<VoiceSearchStateNotifier>> m_voice;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_transcript;
    std::unique_ptr<ProviderWatch<SearchTitleMap>> m_movieTitles;
    std::unique_ptr<ProviderWatch<SearchTitleMap>> m_seriesTitles;
    SearchState m_shown;
    QString m_query;
    VoiceSearchState m_lastVoiceState = VoiceSearchState::idle;
    SearchResultListModel m_channels;
    SearchResultListModel m_movies;
    SearchResultListModel m_series;
    RelevancePrefetch m_moviePrefetch;
    RelevancePrefetch m_seriesPrefetch;
};
