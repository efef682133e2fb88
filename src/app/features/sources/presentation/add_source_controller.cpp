/*
 * Drives the form that adds or edits a source. Edits are debounced, then analysed into a
 * detection, which fills the suggested name and starts an asynchronous check of the link or
 * portal; both results meet in updatePill. Saving goes through submit, which tests the form and
 * hands over to submitM3u or submitXtream, and finishSubmission reports the outcome. During
 * onboarding a repeating poll also watches for sources that appear on the server. The page can be
 * destroyed during any wait, so coroutines guard it with a QPointer, and a generation counter
 * discards checks that newer input has overtaken.
 */
#include "features/sources/presentation/add_source_controller.h"

#include "core/concurrency/background_task.h"
#include "core/database/tables/playlists_table.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_description.h"
#include "core/l10n/app_texts.h"
#include "core/network/backend_field_refusal.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"
#include "core/utils/source_login_address.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/data/source_form_services.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/domain/xtream_mutation_id.h"
#include "features/sources/presentation/legal_mentions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTimeZone>

namespace {

const QString kAttestationKey = QStringLiteral("content_rights_attestation_accepted");
const QString kAttestationAtKey = QStringLiteral("content_rights_attestation_accepted_at");

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

// The profile could not be linked to the account, which an Xtream creation needs.
class ProfileNotSynchronized : public AppException {
public:
    ProfileNotSynchronized() : AppException(QStringLiteral("Impossible de synchroniser le profil avant la préparation du catalogue.")) {}
    // Throws the object as its own type, so the ProfileNotSynchronized handler in
    // describeSourceLoadError still matches when raise is called through the base class.
    [[noreturn]] void raise() const override { throw *this; }
};

// Recognises a TLS failure by words in the error's description, compared in lower case, so "SSL
// handshake failed" matches twice over and the error's type plays no part.
bool isTlsFailure(const std::exception_ptr &error)
{
    const QString text = ErrorDescription(error).text.toLower();
    return text.contains(QLatin1String("certificate")) || text.contains(QLatin1String("ssl")) || text.contains(QLatin1String("handshake"));
}

// The account's refusal of a field, said as that field's fault: the account refuses a name only over
// its length, a link that is no web address, and credentials it cannot keep.
std::optional<QString> refusedFieldText(const QStringList &fields)
{
    // The first recognised field in list order decides the message; unknown names are passed over,
    // and a list with none of them returns nothing so that the caller goes on to its other
    // explanations.
    for (const QString &field : fields) {
        if (field == QLatin1String("name"))
            return texts().sourceNameTooLong(PlaylistsTable::description().maxLength("name"));
        if (field == QLatin1String("url"))
            return texts().sourceDetectedInvalid();
        if (field == QLatin1String("username") || field == QLatin1String("password"))
            return texts().sourceHealthInvalidCredentials();
    }
    return std::nullopt;
}

} // namespace

AddSourceController::AddSourceController(QObject *parent)
    : AddSourceController(std::make_shared<ApplicationSourceFormServices>(), parent)
{
}

AddSourceController::AddSourceController(std::shared_ptr<SourceFormServices> services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // An attestation stored by an earlier successful add starts the form as accepted; without a
    // stored value it starts as not accepted.
    m_contentRightsAccepted = m_services->preferences().getBool(kAttestationKey).value_or(false);
    updatePill();
}

AddSourceController::~AddSourceController()
{
    // Only the link check is cancelled here. An add already under way has its own token and its
    // own reference to the services, so it can run on after the page has closed.
    cancelLinkCheck();
}

void AddSourceController::setPlaylistId(qint64 id)
{
    if (id == m_playlistId)
        return;
    // Set before the load starts, because loadEdited compares its id with this field after the
    // wait.
    m_playlistId = id;
    if (id > 0)
        loadEdited(id);
}

void AddSourceController::setOnboarding(bool onboarding)
{
    if (onboarding == m_onboarding)
        return;
    m_onboarding = onboarding;
    emit playlistChanged();
    emit inputModeChanged();
}

QCoro::Task<> AddSourceController::loadEdited(qint64 id)
{
    const QPointer<AddSourceController> self(this);
    const std::optional<Playlist> playlist = co_await m_services->playlist(id);
    // With id 4 requested and then id 7, a late answer for 4 no longer equals m_playlistId and is
    // dropped, so it cannot overwrite the fields of 7.
    if (!self || !playlist || id != m_playlistId)
        co_return;
    applyEdited(*playlist);
}

void AddSourceController::applyEdited(const Playlist &playlist)
{
    m_edited = std::make_unique<Playlist>(playlist);
    m_name = playlist.name;
    // Marks the stored name as the user's own; otherwise applyDetection, run by the analysis
    // below, would replace it with the suggested one.
    m_nameEditedByUser = true;
    m_showNameField = true;
    if (playlist.isXtream()) {
        // Both modes are filled from the one source: the form opens on the credentials, and
        // switching to link mode finds the equivalent link already there.
        m_link = SourceLinks::xtreamM3uUrl(playlist.url, playlist.username, playlist.password);
        m_server = playlist.url;
        m_username = playlist.username;
        m_password = playlist.password;
        m_mode = SourceInputMode::credentials;
    } else if (playlist.type == QLatin1String("M3U")) {
        // The link as the user gave it: stored, it keeps its login's mark in place of the password.
        m_link = SourceLoginAddress::withLogins(playlist.url);
        m_epgUrl = SourceLoginAddress::withLogins(playlist.epgUrl);
    }
    emit playlistChanged();
    emit inputModeChanged();
    emit linkTextChanged();
    emit credentialsTextChanged();
    emit nameTextChanged();
    // Runs after all the fields are set, since the analyses read them. They announce the detection
    // through updatePill; another playlist type has nothing to analyse, so the signal is sent
    // directly.
    if (playlist.isXtream())
        analyzeCredentials();
    else if (playlist.type == QLatin1String("M3U"))
        analyzeLink();
    else
        emit detectionChanged();
}

QString AddSourceController::inputModeName() const
{
    return m_mode == SourceInputMode::link ? QStringLiteral("link") : QStringLiteral("credentials");
}

QString AddSourceController::headerTitle() const
{
    if (editMode())
        return texts().sourceEditTitle();
    return m_onboarding ? texts().sourceWelcomeTitle() : texts().sourceNewTitle();
}

QString AddSourceController::headerSubtitle() const
{
    if (m_mode == SourceInputMode::credentials)
        return texts().sourceCredentialsSubtitle();
    if (editMode())
        return texts().sourceEditSubtitle();
    return m_onboarding ? texts().sourceWelcomeSubtitle() : texts().sourceNewSubtitle();
}

QString AddSourceController::detectedType() const
{
    switch (m_detection.type) {
    case DetectedSourceType::none: return QStringLiteral("none");
    case DetectedSourceType::m3u: return QStringLiteral("m3u");
    case DetectedSourceType::xtream: return QStringLiteral("xtream");
    case DetectedSourceType::invalid: return QStringLiteral("invalid");
    }
    return {};
}

QString AddSourceController::validationStatus() const
{
    switch (m_validation.status) {
    case LinkValidationStatus::idle: return QStringLiteral("idle");
    case LinkValidationStatus::checking: return QStringLiteral("checking");
    case LinkValidationStatus::valid: return QStringLiteral("valid");
    case LinkValidationStatus::invalid: return QStringLiteral("invalid");
    }
    return {};
}

QVariantList AddSourceController::pillDetails() const
{
    QVariantList lines;
    for (const DetectionPillLine &line : m_pill.details)
        lines.append(QVariantMap{{QStringLiteral("label"), line.label}, {QStringLiteral("value"), line.value},
                                 {QStringLiteral("color"), line.valueColor}});
    return lines;
}

QString AddSourceController::resolvedName() const
{
    // A name made only of spaces counts as not typed, so the order is typed name, suggested name,
    // then the localised default.
    const QString typed = TextSpaces::trimmed(m_name);
    if (!typed.isEmpty())
        return typed;
    if (m_detection.suggestedName)
        return *m_detection.suggestedName;
    return texts().sourceDefaultName();
}

// Makes all earlier analysis obsolete: the pending debounce is dropped, the new generation turns
// away any check still waiting, and the link probe is told to stop. The generation is needed
// besides the cancel because checkXtream takes no token.
void AddSourceController::restartEditTimer()
{
    m_linkDebounce.reset();
    ++m_validationGeneration;
    cancelLinkCheck();
}

QString AddSourceController::displayedLinkText() const
{
    return linkMasked() ? SourceLinks::maskPassword(m_link).text : m_link;
}

bool AddSourceController::linkRevealable() const
{
    // Masking applies only to an existing source whose link really holds a password. While adding,
    // the link shows exactly as typed.
    return editMode() && SourceLinks::maskPassword(m_link).masked;
}

bool AddSourceController::linkMasked() const
{
    return !m_linkRevealed && linkRevealable();
}

void AddSourceController::setLinkRevealed(bool revealed)
{
    if (revealed == m_linkRevealed)
        return;
    m_linkRevealed = revealed;
    emit linkTextChanged();
}

void AddSourceController::editLink(const QString &text)
{
    // The masked form never replaces the stored link.
    if (linkMasked() && text == displayedLinkText())
        return;
    if (text != m_link) {
        m_link = text;
        emit linkTextChanged();
    }
    // Reached even when the text is unchanged, so pasting the same link again checks it again.
    restartEditTimer();
    // Each edit replaces the pending timer, so a burst of keystrokes leads to one analysis,
    // kLinkDebounce after the last of them.
    m_linkDebounce = m_services->clock().startTimer(kLinkDebounce, [this] {
        m_linkDebounce.reset();
        if (m_mode == SourceInputMode::link)
            analyzeLink();
    });
}

void AddSourceController::editCredentials(const QString &server, const QString &username, const QString &password)
{
    if (server != m_server || username != m_username || password != m_password) {
        m_server = server;
        m_username = username;
        m_password = password;
        emit credentialsTextChanged();
    }
    restartEditTimer();
    m_linkDebounce = m_services->clock().startTimer(kLinkDebounce, [this] {
        m_linkDebounce.reset();
        if (m_mode == SourceInputMode::credentials)
            analyzeCredentials();
    });
}

void AddSourceController::editName(const QString &text)
{
    m_name = text;
    // Emptying the field hands the name back to the form: the next detection may fill in its
    // suggestion again.
    m_nameEditedByUser = !TextSpaces::trimmed(text).isEmpty();
    emit nameTextChanged();
}

void AddSourceController::setInputMode(const QString &mode)
{
    // Any text other than "credentials" selects link mode.
    const SourceInputMode wanted = mode == QLatin1String("credentials") ? SourceInputMode::credentials : SourceInputMode::link;
    if (wanted == m_mode)
        return;
    // Comes before the mode changes so that neither a pending timer nor a running check from the
    // old mode can write its result into the new one. The new mode is then analysed at once,
    // without the debounce.
    restartEditTimer();
    m_mode = wanted;
    m_validation = LinkValidationState{};
    emit inputModeChanged();
    if (m_mode == SourceInputMode::link)
        analyzeLink();
    else
        analyzeCredentials();
}

void AddSourceController::pasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
    // An empty clipboard leaves the current link alone. Other text takes the same way as typing,
    // with the same masking test and debounce.
    if (!text.isEmpty())
        editLink(text);
}

void AddSourceController::cancelLinkCheck()
{
    if (m_linkCheckToken)
        m_linkCheckToken->cancel(QStringLiteral("link changed"));
    m_linkCheckToken.reset();
}

void AddSourceController::analyzeLink()
{
    const QString text = TextSpaces::trimmed(m_link);
    const UrlDetectionState detection = SourceLinks::buildUrlDetectionState(text);
    applyDetection(detection);
    validate(text, detection);
}

void AddSourceController::analyzeCredentials()
{
    const UrlDetectionState detection = SourceLinks::detectCredentials(m_server, m_username, m_password);
    // The name field appears as soon as a server is typed. Left to the detection type, it would
    // stay hidden until all three fields were filled.
    applyDetection(detection, !TextSpaces::trimmed(m_server).isEmpty());
    // Incomplete credentials pass an empty text, which makes validate fall back to idle without a
    // request.
    const QString text = detection.type == DetectedSourceType::xtream ? detection.server.value_or(QString()) : QString();
    validate(text, detection);
}

void AddSourceController::applyDetection(const UrlDetectionState &detection, std::optional<bool> showNameField)
{
    m_detection = detection;
    m_showNameField = showNameField.value_or(detection.type == DetectedSourceType::m3u || detection.type == DetectedSourceType::xtream);
    if (!m_nameEditedByUser) {
        // A detection without a suggestion empties the name, so the host of an earlier link does
        // not linger. A name the user typed is never touched here.
        const QString suggested = detection.suggestedName.value_or(QString());
        if (suggested != m_name) {
            m_name = suggested;
            emit nameTextChanged();
        }
    }
    updatePill();
}

void AddSourceController::setValidation(const LinkValidationState &validation)
{
    m_validation = validation;
    updatePill();
}

void AddSourceController::updatePill()
{
    // The pill depends on detection, mode and validation together, so it is rebuilt whole whenever
    // one of the first or last changes, and detectionChanged follows the rebuild.
    m_pill = LinkValidation::pill(m_detection, m_mode, m_validation, m_services->clock().now());
    emit detectionChanged();
}

// Its callers do not wait for it, so both arguments are taken by value: references to their local
// variables would dangle after the first suspension.
QCoro::Task<> AddSourceController::validate(QString text, UrlDetectionState detection)
{
    if (text.isEmpty() || detection.type == DetectedSourceType::none || detection.type == DetectedSourceType::invalid) {
        // Counted here as well, so that a check still waiting from earlier input cannot replace
        // the idle state with its late result.
        ++m_validationGeneration;
        setValidation(LinkValidationState{});
        co_return;
    }
    // If check 5 is waiting when check 6 starts, the counter stands at 6; when 5 returns, its own
    // number no longer matches and its result is dropped.
    const quint64 generation = ++m_validationGeneration;
    LinkValidationState checking;
    checking.status = LinkValidationStatus::checking;
    setValidation(checking);
    const QPointer<AddSourceController> self(this);
    std::exception_ptr failure;
    LinkValidationState result;
    try {
        if (detection.type == DetectedSourceType::xtream)
            result = co_await checkXtream(detection);
        else
            result = co_await checkM3u(text);
    } catch (...) {
        // Kept rather than handled in place, so that success and failure pass the same staleness
        // test below. The exception of a probe cancelled by a newer edit is discarded there and
        // never shown as an invalid link.
        failure = std::current_exception();
    }
    if (!self || generation != m_validationGeneration)
        co_return;
    if (failure) {
        LinkValidationState failed;
        failed.status = LinkValidationStatus::invalid;
        failed.message = LinkValidation::describeCheckFailure(failure);
        setValidation(failed);
        co_return;
    }
    setValidation(result);
}

QCoro::Task<LinkValidationState> AddSourceController::checkM3u(QString text)
{
    cancelLinkCheck();
    m_linkCheckToken = CancelToken();
    // The call works on its own copy, because cancelLinkCheck can empty m_linkCheckToken while the
    // probe is waiting.
    const CancelToken token = *m_linkCheckToken;
    Playlist probe;
    probe.profileId = m_services->activeProfileId();
    probe.name = resolvedName();
    probe.url = SourceLinks::normalizeUrl(text);
    probe.type = QStringLiteral("M3U");
    if (m_edited)
        probe.userAgent = m_edited->userAgent;
    const PlaylistSourceHealthResult result = co_await m_services->checkM3uLink(probe, token);
    co_return LinkValidation::fromM3uProbe(result);
}

QCoro::Task<LinkValidationState> AddSourceController::checkXtream(UrlDetectionState detection)
{
    // Answers without a request when a part is missing, and guarantees that the three optionals
    // dereferenced below hold a value.
    if (detection.server.value_or(QString()).isEmpty() || detection.username.value_or(QString()).isEmpty()
        || detection.password.value_or(QString()).isEmpty()) {
        LinkValidationState missing;
        missing.status = LinkValidationStatus::invalid;
        missing.message = texts().sourceProvideLinkOrCredentials();
        co_return missing;
    }
    XtreamSource source{*detection.server, *detection.username, *detection.password, std::nullopt};
    if (m_edited && !m_edited->userAgent.isEmpty())
        source.userAgent = m_edited->userAgent;
    const std::optional<XtreamAccountInfo> info = co_await m_services->fetchAccountInfo(source);
    co_return LinkValidation::fromAccountInfo(info);
}

void AddSourceController::toggleContentRights()
{
    m_contentRightsAccepted = !m_contentRightsAccepted;
    // Accepting clears the warning left by a refused save. The choice lives only in memory until
    // succeeded stores it.
    if (m_contentRightsAccepted)
        m_attestationMissing = false;
    emit attestationChanged();
}

void AddSourceController::openLegalMentions()
{
    if (!LegalMentions::open())
        emit errorMessage(texts().sourceLegalMentionsFailed());
}

void AddSourceController::leaveProfileSession()
{
    providerContainer().read(isProfileSessionActiveProvider)->setValue(false);
}

void AddSourceController::startRemoteSourceWatch()
{
    // Runs only while the first source is being added, and a second call finds the timer set and
    // does nothing.
    if (!m_onboarding || editMode() || m_remoteSourceTimer)
        return;
    // Armed before the first poll, because pollRemoteSources ignores its answer when no timer is
    // set.
    armRemoteSourceTimer();
    pollRemoteSources();
}

void AddSourceController::armRemoteSourceTimer()
{
    m_remoteSourceTimer = m_services->clock().startTimer(kRemoteSourcePoll, [this] {
        // Each tick arms the next one before it polls, so a slow or failed request does not end
        // the watch.
        armRemoteSourceTimer();
        pollRemoteSources();
    });
}

void AddSourceController::stopRemoteSourceWatch()
{
    m_remoteSourceTimer.reset();
}

QCoro::Task<> AddSourceController::pollRemoteSources()
{
    // A tick is skipped, not queued, while another request is out, a save is running or the
    // application is in the background; the next tick tries again.
    if (m_remotePollInFlight || m_loading || !m_services->inForeground())
        co_return;
    m_remotePollInFlight = true;
    const QPointer<AddSourceController> self(this);
    // Held separately because the controller, and its own reference with it, may be gone before
    // the request returns.
    const std::shared_ptr<SourceFormServices> services = m_services;
    std::optional<QSet<QString>> ids;
    try {
        const qint64 profileId = services->activeProfileId();
        if (profileId > 0)
            ids = co_await services->fetchServerPlaylistIds(profileId);
    } catch (...) {
        // One failed tick; the next one asks again.
        DiagnosticsLogger::reportUnhandledError(std::current_exception());
    }
    if (!self)
        co_return;
    m_remotePollInFlight = false;
    // No ids means no active profile or a failed request. No timer means the watch was stopped
    // during the wait, so the answer is no longer wanted.
    if (!ids || !m_remoteSourceTimer)
        co_return;
    // The first answer is only the baseline: sources already on the server are not news.
    if (!m_knownServerPlaylistIds) {
        m_knownServerPlaylistIds = ids;
        co_return;
    }
    // A baseline of {a, b} and an answer of {b, c} leave {c}, which is reported. An answer of {a}
    // leaves nothing, so a removal alone keeps the watch going with the same baseline.
    QSet<QString> added = *ids;
    if (added.subtract(*m_knownServerPlaylistIds).isEmpty())
        co_return;
    stopRemoteSourceWatch();
    emit remoteSourceDetected();
}

void AddSourceController::save()
{
    submit();
}

QCoro::Task<> AddSourceController::submit()
{
    if (m_loading)
        co_return;
    const QPointer<AddSourceController> alive(this);
    const std::shared_ptr<SourceFormServices> services = m_services;
    // The permission is awaited first and the page tested after it, before any member is read
    // again.
    if (!co_await services->maySave() || !alive)
        co_return;
    if (!editMode() && !m_contentRightsAccepted) {
        // Asked only for a new source. The first signal publishes the flag; the second is sent on
        // each refused attempt, even when the flag was already set.
        m_attestationMissing = true;
        emit attestationChanged();
        emit attestationFlagged();
        co_return;
    }
    // Said before anything is sent: the account refuses a longer name, and the form keeps what was typed.
    if (const int limit = PlaylistsTable::description().maxLength("name"); resolvedName().size() > limit) {
        emit errorMessage(texts().sourceNameTooLong(limit));
        co_return;
    }
    if (m_mode == SourceInputMode::credentials) {
        const QString server = TextSpaces::trimmed(m_server);
        const QString username = TextSpaces::trimmed(m_username);
        const QString password = TextSpaces::trimmed(m_password);
        if (server.isEmpty() || username.isEmpty() || password.isEmpty()) {
            emit errorMessage(texts().sourceProvideLinkOrCredentials());
            co_return;
        }
        // Resolved into a local variable before the call. submitXtream takes server, name,
        // password, username: all are texts, so a swapped pair would compile unnoticed.
        const QString name = resolvedName();
        co_await submitXtream(server, name, password, username);
        co_return;
    }
    if (TextSpaces::trimmed(m_link).isEmpty()) {
        emit errorMessage(texts().sourceLinkRequired());
        co_return;
    }
    if (m_detection.type == DetectedSourceType::xtream && m_detection.server) {
        const QString server = *m_detection.server;
        const QString name = resolvedName();
        const QString password = m_detection.password.value_or(QString());
        const QString username = m_detection.username.value_or(QString());
        co_await submitXtream(server, name, password, username);
        co_return;
    }
    co_await submitM3u();
}

void AddSourceController::startProgress(bool cancellable)
{
    // The source about to be added could otherwise turn up in a poll and be reported as one that
    // came from elsewhere.
    stopRemoteSourceWatch();
    m_loading = true;
    // Only a new source gets a token. An edit runs with none, so the cancel tests elsewhere must
    // allow for an empty optional.
    m_addCancel = cancellable ? std::optional<CancelToken>(CancelToken()) : std::nullopt;
    m_progressMessage = texts().sourceInitializing();
    m_progressCurrent = 0;
    m_progressTotal = 1;
    emit progressChanged();
}

void AddSourceController::cancelAdd()
{
    if (!cancellable() || m_addCancel->isCancelled())
        return;
    // This only asks for the stop. m_loading stays set until the running submission ends and
    // finishSubmission reports it; a second press in the meantime is ignored.
    m_addCancel->cancel(QStringLiteral("add stopped by the user"));
    m_progressMessage = texts().sourceCancelling();
    emit progressChanged();
}

void AddSourceController::updateProgress(const QString &message, int current, int total)
{
    // Once stopped, the add only winds down: its last steps are not news.
    if (m_addCancel && m_addCancel->isCancelled())
        return;
    m_progressMessage = message;
    m_progressCurrent = current;
    // An unknown total of 0 becomes 1, so a progress fraction never divides by zero.
    m_progressTotal = total < 1 ? 1 : total;
    emit progressChanged();
}

QCoro::Task<bool> AddSourceController::submitM3u()
{
    const QString name = resolvedName();
    const QString url = SourceLinks::normalizeUrl(m_link);
    const QString epgUrl = SourceLinks::normalizeUrl(m_epgUrl);
    if (url.isEmpty()) {
        emit errorMessage(texts().sourceLinkRequired());
        co_return false;
    }
    // The link itself is parsed again, whatever m_detection says, so an Xtream link saved before
    // its analysis ran still takes the portal's route.
    if (const std::optional<XtreamLinkCredentials> xtream = SourceLinks::tryParseXtreamFromM3uUrl(url))
        co_return co_await submitXtream(xtream->server, name, xtream->password, xtream->username);
    // Copied before the wait, because m_edited belongs to the page. An empty value also decides
    // below that this is an add, which can be cancelled.
    const std::optional<qint64> editedId = m_edited ? std::optional<qint64>(m_edited->id) : std::nullopt;
    startProgress(!editedId);
    // The page may close while the source loads: nothing of it is read after the first wait.
    const QPointer<AddSourceController> self(this);
    const std::shared_ptr<SourceFormServices> services = m_services;
    const std::optional<QString> guide = epgUrl.isEmpty() ? std::nullopt : std::optional<QString>(epgUrl);
    PlaylistRepository::M3uAdd add;
    add.name = name;
    add.url = url;
    add.epgUrl = guide;
    add.onProgress = progressCallback();
    if (m_addCancel)
        add.cancel = *m_addCancel;
    std::exception_ptr failure;
    // Each branch sets just one of these. An edit leaves `added` true, so it is never taken for a
    // duplicate, and an add leaves `changed` true.
    bool changed = true;
    bool added = true;
    try {
        if (editedId) {
            changed = co_await services->updateM3u(*editedId, name, url, guide);
        } else {
            // Resolved inside the try block, so that a failure to get a writable profile reaches
            // the user like a failed load.
            add.profileId = co_await services->writableProfileId();
            added = co_await services->addM3u(add);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // With the page gone nobody is left to inform, but the returned value still tells whether the
    // work went through.
    if (self)
        finishSubmission(failure, changed, added, url);
    co_return !failure;
}

QCoro::Task<bool> AddSourceController::submitXtream(QString serverText, QString name, QString password, QString username)
{
    const QString server = SourceLinks::normalizeXtreamHost(serverText);
    const std::optional<qint64> editedId = m_edited ? std::optional<qint64>(m_edited->id) : std::nullopt;
    startProgress(!editedId);
    // The page may close while the portal loads: nothing of it is read after the first wait.
    const QPointer<AddSourceController> self(this);
    const std::shared_ptr<SourceFormServices> services = m_services;
    PlaylistRepository::XtreamAdd add;
    add.bootstrapMode = m_onboarding ? XtreamBootstrapMode::none : XtreamBootstrapMode::full;
    add.reason = m_onboarding ? QStringLiteral("add_source_screen_onboarding_create") : QStringLiteral("add_source_screen_manual_create");
    add.name = name;
    add.password = password;
    add.url = server;
    add.username = username;
    add.waitForBackendQueue = true;
    add.onProgress = progressCallback();
    if (m_addCancel)
        add.cancel = *m_addCancel;
    std::exception_ptr failure;
    bool changed = true;
    bool added = true;
    try {
        if (editedId) {
            PlaylistRepository::XtreamEdit edit;
            edit.playlistId = *editedId;
            edit.name = name;
            edit.password = password;
            edit.url = server;
            edit.reason = QStringLiteral("add_source_screen_edit");
            edit.username = username;
            changed = co_await services->updateXtream(edit);
        } else {
            add.profileId = co_await services->writableProfileId();
            const std::optional<QString> backendId = co_await services->ensureBackendId(add.profileId);
            // Thrown before a mutation id is made or anything is sent; the handler below catches
            // it and describeSourceLoadError gives it its own message.
            if (!backendId || backendId->isEmpty())
                throw ProfileNotSynchronized();
            XtreamMutationIds mutationIds(services->preferences());
            const QString mutationId = mutationIds.stableId({add.profileId, name, server, username, password});
            add.clientMutationId = mutationId;
            added = co_await services->addXtream(add);
            // Reached only when addXtream returns, including when it reports the source as already
            // there. If it throws, the record stays and the next save with the same values sends
            // the same id.
            mutationIds.clear(mutationId, add.profileId);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        finishSubmission(failure, changed, added, server);
    co_return !failure;
}

PlaylistProgressCallback AddSourceController::progressCallback()
{
    const QPointer<AddSourceController> self(this);
    // The callback may outlive the page during a long load, so it holds a weak pointer and falls
    // silent once the page is gone. The first argument is not used.
    return [self](int, const QString &message, int current, int total) {
        if (self)
            self->updateProgress(message, current, total);
    };
}

void AddSourceController::finishSubmission(const std::exception_ptr &failure, bool changed, bool added, const QString &url)
{
    m_addCancel.reset();
    // A stop by the user also arrives as an exception, so it is told apart before the general
    // failure. It is announced as a plain message, yet the form still returns below.
    if (failure && RefreshCancelledException::is(failure)) {
        emit successMessage(texts().sourceAddCancelled());
    } else if (failure) {
        emit errorMessage(describeSourceLoadError(failure, url));
    } else if (!added) {
        // The profile had that source already: nothing of it changed.
        m_services->refreshAfterSave(false);
        emit errorMessage(texts().sourceAlreadyAdded());
    } else {
        succeeded(changed);
    }
    m_loading = false;
    emit progressChanged();
    if (failure || !added)
        emit formReturned();
}

void AddSourceController::succeeded(bool changed)
{
    // The attestation is stored only once a source has really been added, with the moment in UTC.
    // An edit does not ask for it and so does not rewrite it.
    if (!editMode() && m_contentRightsAccepted) {
        m_services->preferences().setBool(kAttestationKey, true);
        m_services->preferences().setString(kAttestationAtKey,
                                            m_services->clock().now().toTimeZone(QTimeZone::utc()).toString(Qt::ISODateWithMs));
    }
    m_services->refreshAfterSave(changed);
    emit successMessage(editMode() ? texts().sourceUpdatedSuccessfully() : texts().sourceAddedSuccessfully());
    if (m_onboarding && !editMode())
        emit sourceAdded();
    else
        emit closeRequested();
}

QString AddSourceController::describeSourceLoadError(const std::exception_ptr &error, const QString &url) const
{
    // Rethrown only to pick out the two types that have their own message. Others fall through the
    // empty handler and are classified below from the exception pointer.
    try {
        std::rethrow_exception(error);
    } catch (const M3uNotPlaylistException &notPlaylist) {
        return LinkValidation::notPlaylistMessage(notPlaylist.isWebPage());
    } catch (const ProfileNotSynchronized &) {
        return texts().sourceProfileNotSynchronized();
    } catch (...) {
    }
    // A refused field is the most precise explanation, so it comes before the TLS test and the
    // general kinds, which would hide which input to correct.
    if (const std::optional<QString> refused = refusedFieldText(BackendFieldRefusal::fieldsOf(error)))
        return *refused;
    // A secure link stays secure: a certificate failure is reported instead of retried over http.
    if (url.startsWith(QLatin1String("https://")) && isTlsFailure(error))
        return texts().sourceSecureConnectionFailed();
    const PlaylistLoadError kind = PlaylistLoadErrors::of(error);
    if (kind != PlaylistLoadError::unknown)
        return SourceFailureTexts::playlistLoadErrorText(kind, editMode() ? SourceLoadRoad::refresh : SourceLoadRoad::firstLoad);
    // The last resort quotes the error, in redacted form because a link can carry a password.
    return texts().sourceParsingError(redactedErrorText(error));
}
