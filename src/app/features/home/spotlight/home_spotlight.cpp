/*
 * Drives the home's hero: a focused card becomes a request to the scheduler, whose token follows
 * the preparation through every wait and tells whether the result may still be shown. A
 * preparation first tries what the card itself knows, then, if needed, what the enricher finds,
 * and show() puts the result into m_current. Each change of m_current, or of a condition such as
 * focus or the trailer setting, goes through selectPreview() to the trailer preview. The
 * preparations are coroutines that can outlast the page, so they hold a QPointer to it and test
 * that after a wait before touching members.
 */
#include "features/home/spotlight/home_spotlight.h"

#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/services/frame_watch.h"
#include "core/services/isolate_heartbeat.h"
#include "core/utils/app_lifecycle_state.h"
#include "features/home/domain/home_card_artwork.h"
#include "features/home/spotlight/home_spotlight_draft.h"
#include "features/home/spotlight/home_spotlight_telemetry.h"
#include "features/trailers/providers/auto_trailer_setting.h"

#include <QGuiApplication>
#include <QPointer>

namespace {

// An absent text becomes an empty string, so the map always carries a string under these keys.
QVariant optionalText(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// The facts go out twice, in the same order: "facts" holds the bare labels, "factItems" pairs each
// label with its emphasis.
QVariantMap presentationMap(const HomeSpotlightPresentation &presentation)
{
    QStringList facts;
    QVariantList factItems;
    for (const HeroBannerFact &fact : presentation.facts) {
        facts.append(fact.label);
        factItems.append(
            QVariantMap{{QStringLiteral("label"), fact.label}, {QStringLiteral("emphasised"), fact.emphasised}});
    }
    return {
        {QStringLiteral("key"), presentation.key},
        {QStringLiteral("title"), presentation.title},
        {QStringLiteral("titleLogoUrl"), optionalText(presentation.titleLogoUrl)},
        {QStringLiteral("backdropUrl"), presentation.backdropUrl},
        {QStringLiteral("description"), optionalText(presentation.overview).toString().trimmed()},
        {QStringLiteral("facts"), facts},
        {QStringLiteral("factItems"), factItems},
        {QStringLiteral("kindLabel"), presentation.labels.kind},
        {QStringLiteral("releaseDateLabel"), optionalText(presentation.labels.releaseDate)},
        {QStringLiteral("genresLabel"), optionalText(presentation.labels.genres)},
    };
}

// The warning of a failed preparation and its details, by what the card spotlights.
std::pair<QString, QString> preparationFailure(const HomeSpotlightCard &card)
{
    if (card.isMovie())
        return {QStringLiteral("Movie spotlight request failed"), QStringLiteral("movieId=") + card.id};
    if (card.isSeries())
        return {QStringLiteral("Series spotlight request failed"), QStringLiteral("seriesId=") + card.spotlightSeriesId()};
    return {QStringLiteral("Spotlight request failed"), QStringLiteral("key=") + homeSpotlightKey(card)};
}

const QString kPreparationArea = QStringLiteral("HOME");

// The span's closing details: which route the preparation took, and whether that route changed the
// hero.
PerfMeta outcome(const QString &path, bool committed)
{
    return {{QStringLiteral("path"), path}, {QStringLiteral("committed"), committed}};
}

// A series shown from what is known at once is "thin" when that was not editorial.
QString thinPath(const QString &path, bool thin)
{
    // For example "local" becomes "local_thin" when thin is true and stays "local" otherwise.
    return thin ? path + QStringLiteral("_thin") : path;
}

// One of overview, logo or a rating above zero is enough; a rating of 0 counts as no rating.
bool hasEditorialDetails(const HomeSpotlightDetails &details)
{
    return firstNonEmpty({details.overview, details.logoUrl}) || (details.rating && *details.rating > 0);
}

// Tells an enrichment that followed a commit from the card's own data from one that had to supply
// the first commit.
QString enrichedPath(bool afterFirstCommit)
{
    return afterFirstCommit ? QStringLiteral("enriched_upgrade") : QStringLiteral("enriched");
}

void logLifecycle(Qt::ApplicationState state)
{
    // A Qt state without a counterpart in the app's lifecycle states is not logged.
    if (const auto lifecycle = appLifecycleStateOf(state))
        diagnostics().debug(QStringLiteral("HERO_PREVIEW"),
                            QStringLiteral("[HERO_PREVIEW][LIFECYCLE] didChangeAppLifecycleState: ") +
                                appLifecycleStateName(*lifecycle));
}

// Picks three counters in a fixed order; one missing from the summary is still listed, with an
// invalid QVariant as its value.
PerfMeta stallSummary()
{
    const QVariantMap stalls = IsolateHeartbeat::summary();
    PerfMeta meta;
    for (const char *key : {"stallCount", "stallWorstMs", "stallTotalMs"})
        meta.append({QLatin1String(key), stalls.value(QLatin1String(key))});
    return meta;
}

// Without a prefetcher (tests of the scheduling alone) every image counts as loaded.
QCoro::Task<bool> warmFor(std::shared_ptr<HomeSpotlightPrefetcher> prefetcher, QString url, bool isBackdrop)
{
    if (!prefetcher)
        co_return true;
    co_return co_await prefetcher->warmForIntent(std::move(url), isBackdrop);
}

// The callable holds its own reference to the prefetcher, and warmFor takes another by value into
// its coroutine frame, so a warm-up in progress does not depend on the page.
HomeSpotlightWarm intentWarm(const std::shared_ptr<HomeSpotlightPrefetcher> &prefetcher)
{
    return [prefetcher](QString url, bool isBackdrop) { return warmFor(prefetcher, std::move(url), isBackdrop); };
}

// What the title's lookup finds goes only to the cards; it runs on its own, after the page too.
QCoro::Task<> learnForCards(std::shared_ptr<HomeSpotlightEnricher> enricher, HomeSpotlightCard card,
                            HomeSpotlightArtworkMemory remember)
{
    // Both are needed: without an enricher there is nothing to ask, without a memory nobody to
    // tell.
    if (!enricher || !remember)
        co_return;
    // prepareCard does not await this task, so a failure has to be reported here; it would not
    // reach the handler in prepare().
    try {
        const std::optional<HomeSpotlightDetails> details = co_await enricher->details(card);
        if (details)
            remember(card, *details);
    } catch (const std::exception &error) {
        const auto [message, details] = preparationFailure(card);
        diagnostics().warning(QStringLiteral("UI"), message, details, ErrorDescription(error));
    }
}

} // namespace

HomeSpotlight::HomeSpotlight(QObject *parent)
    : HomeSpotlight(HomeSpotlightServices::process(), parent)
{
}

HomeSpotlight::HomeSpotlight(HomeSpotlightServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_scheduler(clock())
    , m_paintProbe(clock())
{
    const HomeHeroPreviewServices &preview = m_services.preview;
    // The preview exists only when all three services do. Otherwise m_preview stays null,
    // previewState() answers "idle" and the other preview methods do nothing or return false or
    // null.
    if (preview.keys && preview.streams && preview.media) {
        m_preview = std::make_unique<HomeHeroPreviewController>(preview, clock());
        connect(m_preview.get(), &HomeHeroPreviewController::changed, this, &HomeSpotlight::previewStateChanged);
    }
    if (m_services.autoTrailer)
        connect(m_services.autoTrailer, &AutoTrailerSettingNotifier::enabledChanged, this, &HomeSpotlight::selectPreview);
    // The callback handed over here checks the title on show against the lock again and empties
    // the hero if it is locked.
    if (m_services.followRules)
        m_services.followRules(this, [this] { leaveIfLocked(); });
    // The trailer layer hides the preview when the window leaves the foreground; the change is logged here.
    if (const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, &logLifecycle);
    // The home's life brackets the stall and frame diagnostics of sampled runs.
    IsolateHeartbeat::resetCounters();
    // Started after the reset, so that the summary written by the destructor covers this home's
    // life alone.
    IsolateHeartbeat::start();
    FrameWatch::start();
}

// Stops the diagnostics before their summary is written, and disposes the preview explicitly so
// that its changed() signal cannot reach a half-destroyed page.
HomeSpotlight::~HomeSpotlight()
{
    IsolateHeartbeat::stop();
    FrameWatch::stop();
    if (m_preview)
        m_preview->dispose();
    if (!m_services.prefetcher)
        return;
    // The prefetcher outlives the page: what it would still warm for it is dropped.
    m_services.prefetcher->clearWindow();
    HomeSpotlightTelemetry::summary(m_services.prefetcher->stats(), stallSummary());
}

QString HomeSpotlight::previewState() const
{
    return heroPreviewStateName(m_preview ? m_preview->value().state : HeroPreviewState::idle);
}

bool HomeSpotlight::cinematic() const
{
    return m_preview && m_preview->value().state == HeroPreviewState::cinematic;
}

// Only a real change emits and re-evaluates the preview; the flag is one of the conditions in
// previewAllowed().
void HomeSpotlight::setPreviewEnabled(bool enabled)
{
    if (m_previewEnabled == enabled)
        return;
    m_previewEnabled = enabled;
    emit previewEnabledChanged();
    selectPreview();
}

// Focus on "see all" bars the preview through previewAllowed(); the shown title itself stays.
void HomeSpotlight::setFocusOnSeeAll(bool onSeeAll)
{
    if (m_focusOnSeeAll == onSeeAll)
        return;
    m_focusOnSeeAll = onSeeAll;
    emit focusOnSeeAllChanged();
    selectPreview();
}

EngineVideoOutput *HomeSpotlight::previewVideo() const
{
    // Null whenever no session is open, so the value has to be read again after each
    // previewStateChanged.
    return m_preview && m_preview->session() ? m_preview->session()->videoOutput() : nullptr;
}

bool HomeSpotlight::previewHasVideo() const
{
    return m_preview && m_preview->session() && m_preview->value().hasVideo;
}

QVariantMap HomeSpotlight::presentation() const
{
    return m_current ? presentationMap(*m_current) : QVariantMap();
}

void HomeSpotlight::select(const QVariantMap &card)
{
    // No rail and index -1 mean that nothing around the card is prefetched.
    selectInRail(card, nullptr, -1);
}

void HomeSpotlight::selectInRail(const QVariantMap &card, const QAbstractItemModel *rail, int index)
{
    // The window moves before the request is made, and also when the request ends early because
    // the card is already on show.
    if (rail)
        prefetchAround(*rail, index);
    request(HomeSpotlightCard::fromMap(card));
}

// Fills an empty hero without the debounce, by taking an immediate token and preparing directly.
// It does nothing once a title is shown, and the remembered key keeps repeated calls for the same
// card from starting a second preparation while the first is under way.
void HomeSpotlight::showFirst(const QVariantMap &card)
{
    const HomeSpotlightCard parsed = HomeSpotlightCard::fromMap(card);
    const QString key = homeSpotlightKey(parsed);
    if (parsed.title.isEmpty() || m_current || key == m_firstRequestedKey)
        return;
    m_firstRequestedKey = key;
    prepare(parsed, m_scheduler.beginImmediate(key));
}

// Drops what is pending, the paint measurement and the prefetch window, but leaves m_current
// alone: the title on show stays.
void HomeSpotlight::clear()
{
    m_scheduler.cancel();
    m_paintProbe.cancel();
    emit paintProbeChanged();
    if (m_services.prefetcher)
        m_services.prefetcher->clearWindow();
    // The next window is then built without a previous index, as for a rail entered for the first
    // time.
    m_lastPrefetchIndex.reset();
    emit loadingChanged();
}

void HomeSpotlight::setRouteVisible(bool visible)
{
    if (!m_preview)
        return;
    // The permission is worked out afresh, since the settings behind it may have changed while the
    // route was hidden.
    if (visible)
        m_preview->onRouteVisible(previewAllowed());
    else
        m_preview->onRouteHidden();
}

bool HomeSpotlight::userInteraction()
{
    return m_preview && m_preview->onUserInteraction();
}

// The first of two reports for a committed backdrop: the image is ready here, and
// backdropFramePainted() then tells that a frame was painted. commitWhenReady() begins the
// measurement they belong to.
void HomeSpotlight::backdropImageReady(const QString &url)
{
    m_paintProbe.imageReady(url);
    emit paintProbeChanged();
}

void HomeSpotlight::backdropFramePainted()
{
    m_paintProbe.framePainted();
    emit paintProbeChanged();
}

void HomeSpotlight::request(const HomeSpotlightCard &card)
{
    if (card.title.isEmpty())
        return;
    const QString key = homeSpotlightKey(card);
    // The user came back to the title on show. With A shown and B requested, focusing A again
    // cancels B and tells the preview about A again, without a new preparation.
    if (m_current && m_current->key == key) {
        m_scheduler.cancel();
        emit loadingChanged();
        selectPreview();
        return;
    }
    // The scheduler may call back after the page is gone, hence the guarded pointer instead of a
    // bare this; the card is copied for the same reason.
    const QPointer<HomeSpotlight> self(this);
    if (m_scheduler.request(key, [self, card](Token token) {
            if (self)
                self->prepare(card, token);
        }))
        emit loadingChanged();
}

void HomeSpotlight::prefetchAround(const QAbstractItemModel &rail, int index)
{
    const int count = rail.rowCount();
    if (!m_services.prefetcher || index < 0 || index >= count)
        return;
    // The rail is a generic model, so the role is looked up by its name; a model without a "card"
    // role is simply not prefetched.
    const int cardRole = rail.roleNames().key(QByteArrayLiteral("card"), -1);
    if (cardRole < 0)
        return;
    const QLocale locale(texts().localeName());
    // Drafts are built without looked-up details, so the window holds just the images the cards
    // already know. The accessors below refer to locals of this method and must not be kept beyond
    // the call.
    const auto draftAt = [&](int i) {
        const HomeSpotlightCard card = HomeSpotlightCard::fromMap(rail.data(rail.index(i, 0), cardRole).toMap());
        return buildHomeSpotlightDraft(card, std::nullopt, texts(), locale);
    };
    const HomeRailImageAt backdropAt = [&draftAt](int i) -> std::optional<QString> {
        // The first candidate is also the one whose warmth commitWhenReady() checks, so both must
        // pick it the same way.
        const QStringList candidates = draftAt(i).backdropCandidates;
        return candidates.isEmpty() ? std::nullopt : std::optional(candidates.first());
    };
    const HomeRailImageAt logoAt = [&draftAt](int i) { return draftAt(i).titleLogoUrl; };
    // The previous index is passed before it is overwritten below; swapping the two statements
    // would make every move look like standing still.
    m_services.prefetcher->setWindow(buildHomeSpotlightWindow(backdropAt, index, count, logoAt, m_lastPrefetchIndex));
    m_lastPrefetchIndex = index;
}

// Wraps one preparation with its span, its failure report and its place in the loading count. Card
// and token are taken by value because the coroutine runs on after its caller returned.
QCoro::Task<> HomeSpotlight::prepare(HomeSpotlightCard card, Token token)
{
    const QPointer<HomeSpotlight> self(this);
    // Kept by key so that leaveIfLocked() can later find the card behind the title on show.
    m_preparedCards.insert(homeSpotlightKey(card), card);
    setPreparations(m_preparations + 1);
    PerfSpan span = card.isSeries()
                        ? PerfTrace::start(kPreparationArea, QStringLiteral("requestSeriesSpotlight"),
                                           {{QStringLiteral("seriesId"), card.spotlightSeriesId()}})
                        : PerfTrace::start(kPreparationArea, QStringLiteral("requestMovieSpotlight"),
                                           {{QStringLiteral("movieId"), card.id}});
    try {
        // The span is passed by reference; that holds because this frame, which owns it, waits
        // until prepareCard() is done.
        co_await prepareCard(card, token, span);
    } catch (const std::exception &error) {
        span.fail(std::current_exception());
        const auto [message, details] = preparationFailure(card);
        diagnostics().warning(QStringLiteral("UI"), message, details, ErrorDescription(error));
    }
    // Every path that did not end the span gave up because the page went away or the user moved on.
    span.end({{QStringLiteral("reason"), QStringLiteral("superseded")}});
    // Undoes the increment above on success and failure alike, unless the page and its count are
    // gone.
    if (self)
        setPreparations(m_preparations - 1);
}

// Works in two rounds: the first commits what the card knows, the second asks the enricher and
// either upgrades that commit or makes the first one. Returning without ending the span is allowed
// and makes prepare() record it as superseded.
QCoro::Task<> HomeSpotlight::prepareCard(HomeSpotlightCard card, Token token, PerfSpan &span)
{
    const QPointer<HomeSpotlight> self(this);
    // Only the debounce that really applied enters the timeline: none for an immediate token,
    // kDebounce otherwise, and an unknown overshoot counts as 0 ms.
    const auto overshoot = m_scheduler.debounceOvershoot(token).value_or(std::chrono::milliseconds(0));
    HomeSpotlightPrepareTimeline timeline(
        clock(), m_scheduler.isImmediate(token) ? std::chrono::milliseconds(0) : HomeSpotlightScheduler::kDebounce,
        overshoot);
    const QLocale locale(texts().localeName());
    const HomeSpotlightArtworkMemory remember = m_services.artworkMemory ? m_services.artworkMemory() : nullptr;
    // Fetched before either draft is built and stored in the card, so the local and the enriched
    // presentation are both built with it.
    if (const auto id = card.movieId(); id && m_services.rowRunningTime) {
        card.rowRunningTime = co_await m_services.rowRunningTime(*id);
        if (!self)
            co_return;
    }
    HomeSpotlightDraft local = buildHomeSpotlightDraft(card, std::nullopt, texts(), locale);
    bool committed = false;
    // A card without any backdrop candidate skips this round and goes straight to the enricher.
    if (local.hasBackdropCandidate()) {
        timeline.markDraftReady();
        committed = co_await commitWhenReady(std::move(local), token, &timeline);
        if (!self)
            co_return;
        // A card that knows its editorial text is shown in full: the hero stays as it is, and the title
        // is looked up apart, for the focused card to learn its image, title and logo; nothing waits for
        // that. A card whose backdrop did not load asks: the catalogue may know a backdrop that loads.
        const bool shownInFull = committed && homeSpotlightCardIsEditorial(card);
        // For a series the local round reports its own outcome: committed without editorial text
        // gives "local_thin", not committed gives "local" with committed false. For other cards
        // the span is ended here only if they are shown in full; otherwise it stays open for the
        // enrichment.
        if (card.isSeries())
            span.end(outcome(thinPath(QStringLiteral("local"), committed && !shownInFull), committed));
        else if (shownInFull)
            span.end(outcome(QStringLiteral("known_artwork"), true));
        if (shownInFull) {
            learnForCards(m_services.enricher, card, remember);
            co_return;
        }
    }
    // Without an enricher the first round is final, whether it committed or not.
    if (!m_services.enricher) {
        span.end({{QStringLiteral("committed"), committed}});
        co_return;
    }
    const std::shared_ptr<HomeSpotlightEnricher> enricher = m_services.enricher;
    const std::optional<HomeSpotlightDetails> details = co_await enricher->details(card);
    if (!self)
        co_return;
    // Nothing was found, so a local commit stays on show. For a card that is not a series, the
    // path tells whether there was one and false says that this round added nothing:
    // "enriched_upgrade" with false after a local commit.
    if (!details) {
        span.end(card.isSeries() ? PerfMeta{{QStringLiteral("reason"), QStringLiteral("series_missing")},
                                            {QStringLiteral("committed"), false}}
                                 : outcome(enrichedPath(committed), false));
        co_return;
    }
    // Learned even when the user moved on: the card may come back into view.
    if (remember)
        remember(card, *details);
    // The token matters only while nothing has been committed. After a commit, commitUpgrade()
    // judges by the title on show instead.
    if (!committed && !m_scheduler.isCurrent(token))
        co_return;
    HomeSpotlightDraft enriched = buildHomeSpotlightDraft(card, details, texts(), locale);
    // Saved before committed is overwritten with the second round's result, because the path name
    // below depends on the first.
    const bool upgrade = committed;
    if (upgrade) {
        committed = co_await commitUpgrade(std::move(enriched));
    } else if (card.isSeries()) {
        // A series' card warm-up is not a phase of the preparation: its commit is told without them.
        committed = co_await commitWhenReady(std::move(enriched), token, nullptr);
    } else {
        timeline.markDraftReady();
        committed = co_await commitWhenReady(std::move(enriched), token, &timeline);
    }
    // Here thinness is judged by the looked-up details, not by the card: a committed series whose
    // details bring no overview, no logo and a rating of 0 ends as "card_warmup_thin".
    const bool thin = committed && !hasEditorialDetails(*details);
    span.end(outcome(card.isSeries() ? thinPath(QStringLiteral("card_warmup"), thin) : enrichedPath(upgrade), committed));
}

// Prepares the draft's images and shows the result if the token still counts. True means the
// presentation was handed to show(); the timeline may be null and is then left out of the
// telemetry.
QCoro::Task<bool> HomeSpotlight::commitWhenReady(HomeSpotlightDraft draft, Token token,
                                                 HomeSpotlightPrepareTimeline *timeline)
{
    const QPointer<HomeSpotlight> self(this);
    const std::shared_ptr<HomeSpotlightPrefetcher> prefetcher = m_services.prefetcher;
    const std::optional<QString> backdrop =
        draft.backdropCandidates.isEmpty() ? std::nullopt : std::optional(draft.backdropCandidates.first());
    // Warmth and residency are read before the preparation, which warms images itself and would
    // make every backdrop look warm afterwards.
    const bool hot = prefetcher && backdrop && prefetcher->isWarm(*backdrop);
    const std::optional<bool> resident =
        backdrop && m_services.backdropResident ? m_services.backdropResident(*backdrop) : std::nullopt;
    // Copied first, since the draft is moved into the preparation and the key is needed for the
    // telemetry after it.
    const QString key = draft.key;
    const HomeSpotlightStillWanted stillWanted = [self, token] { return self && self->m_scheduler.isCurrent(token); };
    const HomeSpotlightWarm warm = intentWarm(prefetcher);
    const std::optional<HomeSpotlightPresentation> presentation =
        co_await prepareHomeSpotlight(std::move(draft), stillWanted, warm);
    if (!self)
        co_return false;
    if (timeline)
        timeline->markWarmDone();
    if (!presentation) {
        HomeSpotlightTelemetry::skipped(key, QStringLiteral("no_backdrop"));
        co_return false;
    }
    // No time since the intent means that the token has been superseded during the wait, so the
    // result is dropped. Otherwise this one measurement serves both the telemetry and the paint
    // probe.
    const auto sinceIntent = m_scheduler.sinceIntent(token);
    if (!sinceIntent) {
        HomeSpotlightTelemetry::skipped(key, QStringLiteral("superseded"));
        co_return false;
    }
    show(*presentation);
    HomeSpotlightTelemetry::commit(resident, hot, sinceIntent->count(), key,
                                   prefetcher ? prefetcher->stats() : HomeSpotlightPrefetchStats{}, timeline);
    m_paintProbe.begin(presentation->backdropUrl, sinceIntent->count(), key,
                       timeline ? timeline->toMeta(sinceIntent->count()) : PerfMeta{}, hot, resident);
    emit paintProbeChanged();
    co_return true;
}

// Replaces the title on show with a richer version of itself. It goes by key, not by token, and
// asks before and after the wait whether the title is still wanted.
QCoro::Task<bool> HomeSpotlight::commitUpgrade(HomeSpotlightDraft draft)
{
    const QPointer<HomeSpotlight> self(this);
    const QString key = draft.key;
    if (!upgradeStillWanted(key))
        co_return false;
    const std::shared_ptr<HomeSpotlightPrefetcher> prefetcher = m_services.prefetcher;
    const HomeSpotlightStillWanted stillWanted = [self, key] { return self && self->upgradeStillWanted(key); };
    const HomeSpotlightWarm warm = intentWarm(prefetcher);
    const std::optional<HomeSpotlightPresentation> presentation =
        co_await prepareHomeSpotlight(std::move(draft), stillWanted, warm);
    // The hero may have changed during the wait, so the comparison uses the presentation on show
    // now; one that is not richer leaves it untouched.
    if (!self || !presentation || !upgradeStillWanted(key) || !m_current ||
        !isRicherHomeSpotlight(*m_current, *presentation))
        co_return false;
    show(*presentation);
    HomeSpotlightTelemetry::upgrade(key);
    co_return true;
}

bool HomeSpotlight::upgradeStillWanted(const QString &key) const
{
    // With A on show, an upgrade of A is wanted while nothing or A itself is pending; as soon as B
    // is pending it is not.
    return m_current && m_current->key == key && (!m_scheduler.pendingKey() || *m_scheduler.pendingKey() == key);
}

void HomeSpotlight::show(HomeSpotlightPresentation presentation)
{
    // An equal presentation sends no signal and does not tell the preview again.
    if (m_current == presentation)
        return;
    m_current = std::move(presentation);
    emit presentationChanged();
    selectPreview();
}

// Empties the hero when the title on show turns out to be locked. A title that was never prepared
// here has no card to ask about and is left alone.
QCoro::Task<> HomeSpotlight::leaveIfLocked()
{
    if (!m_current || !m_services.locked || !m_preparedCards.contains(m_current->key))
        co_return;
    const QPointer<HomeSpotlight> self(this);
    const QString key = m_current->key;
    const bool locked = co_await m_services.locked(m_preparedCards.value(key));
    // The answer applies to the title it was asked for; if another one took its place during the
    // wait, that one stays.
    if (!self || !locked || !m_current || m_current->key != key)
        co_return;
    m_current.reset();
    // Together with the empty m_current this lets showFirst() accept the same card again later.
    m_firstRequestedKey.clear();
    emit presentationChanged();
    selectPreview();
}

// The one place that passes the selection on. It reads m_current, so callers change that first; an
// empty hero is passed as no key and no target.
void HomeSpotlight::selectPreview()
{
    if (!m_preview)
        return;
    m_preview->onSelectionChanged(previewAllowed(),
                                  m_current ? std::optional(m_current->key) : std::nullopt,
                                  m_current ? m_current->trailerTarget : std::nullopt);
}

// All four conditions must hold. A missing setting or TMDB check counts as on, so a page set up
// without these services is not barred by them.
bool HomeSpotlight::previewAllowed() const
{
    const bool settingOn = !m_services.autoTrailer || m_services.autoTrailer->enabled();
    const bool tmdbOn = !m_services.tmdbEnabled || m_services.tmdbEnabled();
    return m_previewEnabled && !m_focusOnSeeAll && settingOn && tmdbOn;
}

// A count, not a flag, because preparations overlap: if A still waits when B starts it is 2, and
// B's end alone does not bring it to 0.
void HomeSpotlight::setPreparations(int count)
{
    m_preparations = count;
    emit loadingChanged();
}

// The constructor calls this while initialising m_scheduler and m_paintProbe, so m_services must
// be declared before both.
Clock &HomeSpotlight::clock() const
{
    return m_services.clock ? *m_services.clock : Clock::system();
}

// Injected texts win over the app's current table, which is looked up on each call and not cached
// here.
const AppLocalizations &HomeSpotlight::texts() const
{
    return m_services.texts ? *m_services.texts : AppTexts::instance().table();
}
