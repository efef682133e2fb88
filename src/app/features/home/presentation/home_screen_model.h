#pragma once

// The state behind HomeScreen: the seven rails of the active profile's home as card models, what Enter
// and holding OK do on a card, and the rails' Retry. Activations that look something up share one guard; taps
// on My list and Continue watching wait out the window after a removal dialog.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/home/presentation/card_activation_suppression.h"
#include "features/home/presentation/home_card_lookups.h"
#include "features/home/presentation/home_first_screen_reveal.h"
#include "features/home/presentation/home_rail_model.h"
#include "features/home/presentation/movie_activation_guard.h"
#include "features/home/providers/home_resolved_artwork_providers.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class HomeData;

class HomeScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(HomeRailModel *newReleases READ newReleases CONSTANT)
    Q_PROPERTY(HomeRailModel *continueWatching READ continueWatching CONSTANT)
    Q_PROPERTY(HomeRailModel *myList READ myList CONSTANT)
    Q_PROPERTY(HomeRailModel *popularMovies READ popularMovies CONSTANT)
    Q_PROPERTY(HomeRailModel *popularSeries READ popularSeries CONSTANT)
    Q_PROPERTY(HomeRailModel *recentMovies READ recentMovies CONSTANT)
    Q_PROPERTY(HomeRailModel *recentSeries READ recentSeries CONSTANT)
    // The phone form's shortcut card to the Sport Hub, shown with the server catalogue's features.
    Q_PROPERTY(bool sportHubShortcutShown READ sportHubShortcutShown CONSTANT)

public:
    explicit HomeScreenModel(QObject *parent = nullptr);
    ~HomeScreenModel() override;

    // Tests give their own container and clock; by default the process ones.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(Clock &clock) { m_clock = &clock; }
    void attach();
    // Attached as soon as it exists, so that the rails built after it start with its cards rather
    // than with loading placeholders built to be thrown away.
    void classBegin() override { attach(); }
    void componentComplete() override {}

    HomeRailModel *newReleases() { return &m_newReleases; }
    HomeRailModel *continueWatching() { return &m_continueWatching; }
    HomeRailModel *myList() { return &m_myList; }
    HomeRailModel *popularMovies() { return &m_popularMovies; }
    HomeRailModel *popularSeries() { return &m_popularSeries; }
    HomeRailModel *recentMovies() { return &m_recentMovies; }
    HomeRailModel *recentSeries() { return &m_recentSeries; }
    static bool sportHubShortcutShown();
    // A covering splash curtain was seen: a new reveal begins.
    Q_INVOKABLE void beginReveal();
    // What holds the first screen back now (traced in sampled runs), given the spotlight's resting focus
    // and preparations; empty once it can show.
    Q_INVOKABLE QStringList revealBlockers(bool spotlightDebounce, int spotlightPreparations);

    // The phone hero's film: the film of a rail card whose spotlight key is `key`. Play opens its page
    // with the player on top; info opens its page. Neither does anything when no film has that key.
    Q_INVOKABLE bool hasSpotlightMovie(const QString &key) const;
    Q_INVOKABLE void playSpotlightMovie(const QString &key);
    Q_INVOKABLE void openSpotlightMovie(const QString &key);

    // A card took the focus; the focused continue-watching card asks the catalogue for its artwork.
    Q_INVOKABLE void cardFocused(const QString &rail, int row);
    // Enter on a card; `rail` is the rail's name.
    Q_INVOKABLE void activate(const QString &rail, int row);
    Q_INVOKABLE void retry(const QString &rail);
    // Holding OK on the card asks to remove it (true), unless the rail keeps its cards.
    Q_INVOKABLE bool removable(const QString &rail) const;
    Q_INVOKABLE QString removalTitle(const QString &rail) const;
    Q_INVOKABLE QString removalMessage(const QString &rail, int row) const;
    // The stored name the removal dialog quotes, kept to say so should the card be gone by the answer.
    Q_INVOKABLE QString removalName(const QString &rail, int row) const;
    // What the removal dialog of the card carries: the rail may reload while it is open.
    Q_INVOKABLE QString removalKey(const QString &rail, int row) const;
    // The removal dialog opened, or closed without a removal.
    Q_INVOKABLE void removalDialogShown();
    // The user confirmed the removal of the card the dialog named, wherever a reload moved it; when it
    // left the rail since (another device removed it), a notice says that `name` is already gone.
    Q_INVOKABLE void remove(const QString &rail, const QString &key, const QString &name);

signals:
    void openMovieDetailRequested(double movieId, const QString &title);
    void openSeriesDetailRequested(double seriesId, const QString &title);
    // A tapped new release opens at the season that brought its news (-1: the page's own choice).
    void openSeriesAtSeasonRequested(double seriesId, const QString &title, int season);
    // The new release at `row` of `count` was marked seen and leaves the rail: the focus moves on now.
    void newReleaseLeaving(int row, int count);
    // A confirmed removal went through, before the rail reloads: the focus may leave the removed card,
    // at `row` of `count` when it was confirmed.
    void cardRemoved(int row, int count);
    // `kind` as the snack bars take it ("success", "error").
    void noticeRequested(const QString &kind, const QString &text);

private:
    HomeRailModel *railNamed(const QString &name);
    const HomeRailModel *railNamed(const QString &name) const;
    void watchProfile();
    void updateHomeRails();
    qint64 profileId() const;
    const HomeRailCard *spotlightMovie(const QString &key) const;
    QCoro::Task<> runActivation(HomeCardAction action, HomeRailCard card);
    // One activation at a time (see MovieActivationGuard); a failure is logged.
    QCoro::Task<> runGuarded(std::function<QCoro::Task<>()> work);
    QCoro::Task<> openFavorite(HomeRailCard card);
    QCoro::Task<> openNewRelease(SeriesData series, QString title, int row, int count);
    QCoro::Task<> playEpisode(Channel episode, QString title);
    // Both open the detail page on the film's row tied to the catalogue, when it has one.
    QCoro::Task<> openMovieDetail(Channel movie, QString title);
    QCoro::Task<> playMovie(Channel movie, QString title);
    // A film of the server catalogue is resolved first (its download, else its play address); none when
    // nothing is to open, a failure said.
    QCoro::Task<std::optional<Channel>> resolvePlayback(Channel channel);
    QCoro::Task<> playMovieUnderDetail(Channel movie, QString title);
    // The favourite the dialog's key names, and the card that shows it when the rail still has one.
    QCoro::Task<> removeFavorite(QString key, QString name, std::optional<HomeRailCard> card, int row, int count);
    QCoro::Task<> removeFromContinueWatching(HistoryItem item, int row, int count);

    ProviderContainer *m_container = nullptr;
    Clock *m_clock = nullptr;
    HomeRailModel m_newReleases{HomeRailKey::newReleases};
    HomeRailModel m_continueWatching{HomeRailKey::continueWatching};
    HomeRailModel m_myList{HomeRailKey::myList};
    HomeRailModel m_popularMovies{HomeRailKey::popularMovies};
    HomeRailModel m_popularSeries{HomeRailKey::popularSeries};
    HomeRailModel m_recentMovies{HomeRailKey::recentlyAddedMovies};
    HomeRailModel m_recentSeries{HomeRailKey::recentlyAddedSeries};
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    std::unique_ptr<ProviderWatch<HomeData>> m_home;
    // The artwork learned while this profile's home is shown; another profile's is never read.
    std::unique_ptr<HomeResolvedArtworkWatch> m_resolved;
    std::unique_ptr<HomeCardLookups> m_lookups;
    std::unique_ptr<CardActivationSuppression> m_suppression;
    MovieActivationGuard m_guard;
    qint64 m_watchedProfile = -1;
    std::unique_ptr<HomeRevealTrace> m_revealTrace;
};
