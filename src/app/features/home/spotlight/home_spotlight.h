#pragma once

// The home page's spotlight: follows the focused rail card and tells the hero what to show (title or
// title logo, backdrop, description, facts) and where the trailer preview stands. A focus is prepared
// once it has rested 275 ms; the hero first shows what the card knows, as soon as its backdrop is
// decoded, and later what enrichment adds, when that is richer.
#include "core/services/perf_trace.h"
#include "core/utils/clock.h"
#include "features/home/spotlight/home_hero_preview_controller.h"
#include "features/home/spotlight/home_spotlight_card.h"
#include "features/home/spotlight/home_spotlight_enricher.h"
#include "features/home/spotlight/home_spotlight_paint_probe.h"
#include "features/home/spotlight/home_spotlight_prefetcher.h"
#include "features/home/spotlight/home_spotlight_presentation.h"
#include "features/home/spotlight/home_spotlight_resolved_artwork.h"
#include "features/home/spotlight/home_spotlight_scheduler.h"
#include "features/player/engine/engine_video_output.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AppLocalizations;
class AutoTrailerSettingNotifier;
class HomeSpotlightPrepareTimeline;

struct HomeSpotlightServices {
    Clock *clock = nullptr;
    std::shared_ptr<HomeSpotlightPrefetcher> prefetcher;
    // None: the card is all there is.
    std::shared_ptr<HomeSpotlightEnricher> enricher;
    // None: the application's current texts.
    const AppLocalizations *texts = nullptr;
    // Without all three trailer services there is no preview.
    HomeHeroPreviewServices preview;
    // Taken when a card's preparation starts, so that what is learned goes to the profile that showed the
    // card; none remembers nothing.
    std::function<HomeSpotlightArtworkMemory()> artworkMemory;
    // The user's auto-trailer setting and TMDB switch; either missing counts as on.
    AutoTrailerSettingNotifier *autoTrailer = nullptr;
    std::function<bool()> tmdbEnabled = nullptr;
    // Whether a backdrop is decoded in memory before its preparation warms it; none cannot tell.
    std::function<std::optional<bool>(const QString &url)> backdropResident = nullptr;
    // A film's running time as its page tells it, from its row: the one a page or an earlier focus kept,
    // else the row read; none tells nothing.
    std::function<QCoro::Task<std::optional<std::chrono::milliseconds>>(qint64 movieId)> rowRunningTime = nullptr;
    // Whether the title of a card is locked for the active profile now; none locks nothing.
    std::function<QCoro::Task<bool>(HomeSpotlightCard card)> locked = nullptr;
    // Calls `changed`, for as long as `context` lives, whenever a lock, the hidden groups or the
    // catalogue change; none never does.
    std::function<void(QObject *context, std::function<void()> changed)> followRules = nullptr;

    // The process's clock, artwork prefetcher (shared by every home page), catalogue enricher, trailer
    // services, the active profile's resolved artwork and the user's switches.
    static HomeSpotlightServices process();
};

class HomeSpotlight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap presentation READ presentation NOTIFY presentationChanged)
    Q_PROPERTY(bool hasPresentation READ hasPresentation NOTIFY presentationChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // What `loading` is made of: a focus still resting, and the preparations in flight.
    Q_PROPERTY(bool debouncePending READ debouncePending NOTIFY loadingChanged)
    Q_PROPERTY(int preparations READ preparations NOTIFY loadingChanged)
    Q_PROPERTY(QString previewState READ previewState NOTIFY previewStateChanged)
    Q_PROPERTY(bool cinematic READ cinematic NOTIFY previewStateChanged)
    // Off on the phone layout, with trailers switched off, or while the splash covers the home.
    Q_PROPERTY(bool previewEnabled READ previewEnabled WRITE setPreviewEnabled NOTIFY previewEnabledChanged)
    // No trailer plays while the focus stands on a rail's "See all" card.
    Q_PROPERTY(bool focusOnSeeAll READ focusOnSeeAll WRITE setFocusOnSeeAll NOTIFY focusOnSeeAllChanged)
    // The trailer's picture while a preview session is open; shown once it plays.
    Q_PROPERTY(EngineVideoOutput *previewVideo READ previewVideo NOTIFY previewStateChanged)
    Q_PROPERTY(bool previewHasVideo READ previewHasVideo NOTIFY previewStateChanged)
    // In sampled runs, while the committed backdrop's first frame is awaited.
    Q_PROPERTY(bool paintProbeWaiting READ paintProbeWaiting NOTIFY paintProbeChanged)

public:
    explicit HomeSpotlight(QObject *parent = nullptr);
    HomeSpotlight(HomeSpotlightServices services, QObject *parent = nullptr);
    ~HomeSpotlight() override;

    QVariantMap presentation() const;
    bool hasPresentation() const { return m_current.has_value(); }
    bool loading() const { return debouncePending() || m_preparations > 0; }
    bool debouncePending() const { return m_scheduler.hasPendingTimer(); }
    int preparations() const { return m_preparations; }
    QString previewState() const;
    bool cinematic() const;
    bool previewEnabled() const { return m_previewEnabled; }
    void setPreviewEnabled(bool enabled);
    bool focusOnSeeAll() const { return m_focusOnSeeAll; }
    void setFocusOnSeeAll(bool onSeeAll);
    EngineVideoOutput *previewVideo() const;
    bool previewHasVideo() const;
    bool paintProbeWaiting() const { return m_paintProbe.waitsForFrame(); }
    const std::optional<HomeSpotlightPresentation> &current() const { return m_current; }

    // The focused card changed; `card` holds the rail models' card keys.
    Q_INVOKABLE void select(const QVariantMap &card);
    // The same, from a rail whose cards' artwork is warmed around the focused one. Only the cards of the
    // warmed window are read from the rail's "card" role.
    Q_INVOKABLE void selectInRail(const QVariantMap &card, const QAbstractItemModel *rail, int index);
    // The first spotlight of the page, without debounce; never replaces a shown one and asks once per
    // card.
    Q_INVOKABLE void showFirst(const QVariantMap &card);
    // Focus left the rails: nothing pending is prepared, the shown presentation stays.
    Q_INVOKABLE void clear();
    // The home became visible again, or was covered, left the foreground or stopped its animations.
    Q_INVOKABLE void setRouteVisible(bool visible);
    // True when it took the home out of the cinematic state: the input that caused it is consumed.
    Q_INVOKABLE bool userInteraction();
    // The backdrop view has the image of `url`; a frame was shown after it.
    Q_INVOKABLE void backdropImageReady(const QString &url);
    Q_INVOKABLE void backdropFramePainted();

signals:
    void presentationChanged();
    void loadingChanged();
    void previewStateChanged();
    void previewEnabledChanged();
    void focusOnSeeAllChanged();
    void paintProbeChanged();

private:
    using Token = HomeSpotlightScheduler::Token;

    void request(const HomeSpotlightCard &card);
    void prefetchAround(const QAbstractItemModel &rail, int index);
    QCoro::Task<> prepare(HomeSpotlightCard card, Token token);
    // Ends `span` with the path the preparation took.
    QCoro::Task<> prepareCard(HomeSpotlightCard card, Token token, PerfSpan &span);
    QCoro::Task<bool> commitWhenReady(HomeSpotlightDraft draft, Token token, HomeSpotlightPrepareTimeline *timeline);
    QCoro::Task<bool> commitUpgrade(HomeSpotlightDraft draft);
    bool upgradeStillWanted(const QString &key) const;
    void show(HomeSpotlightPresentation presentation);
    // The hero and its trailer leave a title that a lock now holds.
    QCoro::Task<> leaveIfLocked();
    // Tells the preview what is shown and whether it may play.
    void selectPreview();
    bool previewAllowed() const;
    void setPreparations(int count);
    Clock &clock() const;
    const AppLocalizations &texts() const;

    HomeSpotlightServices m_services;
    HomeSpotlightScheduler m_scheduler;
    HomeSpotlightPaintProbe m_paintProbe;
    std::optional<HomeSpotlightPresentation> m_current;
    // The cards prepared on this page by key, for the locks to judge the one shown.
    QHash<QString, HomeSpotlightCard> m_preparedCards;
    std::optional<int> m_lastPrefetchIndex;
    QString m_firstRequestedKey;
    int m_preparations = 0;
    std::unique_ptr<HomeHeroPreviewController> m_preview;
    bool m_previewEnabled = true;
    bool m_focusOnSeeAll = false;
};
