/*
 * Keeps the list rows in step with a repository watch and runs user actions as coroutines against
 * that repository. Data flows one way: an action writes to the repository, the watch reports the
 * new list, and setSources puts it in m_sources, so actions do not edit rows themselves. Source
 * ids in m_busy stand for card actions in progress, and both the row data and the action guards
 * read them. Coroutines hold a QPointer to the model and check it after a suspension before
 * touching members, because the page can close while work is pending.
 */
#include "features/tv_guide/presentation/epg_sources_screen_model.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/presentation/sources/epg_sources_messages.h"
#include "shared/widgets/app_snack_bar.h"

#include <QPointer>

#include <algorithm>

EpgSourcesScreenModel::EpgSourcesScreenModel(QObject *parent)
    : EpgSourcesScreenModel(nullptr, parent)
{
}

EpgSourcesScreenModel::EpgSourcesScreenModel(EpgSourcesRepository *repository, QObject *parent)
    : QAbstractListModel(parent)
    , m_repository(repository)
{
}

EpgSourcesScreenModel::~EpgSourcesScreenModel() = default;

// The injected repository wins; otherwise the service locator is asked on each call. The result is
// null when none is registered, so callers check it before use.
EpgSourcesRepository *EpgSourcesScreenModel::repository() const
{
    if (m_repository)
        return m_repository;
    return serviceLocator().isRegistered<EpgSourcesRepository>() ? &serviceLocator().get<EpgSourcesRepository>() : nullptr;
}

void EpgSourcesScreenModel::setProfileId(double id)
{
    // Compared after the cast to an integer, so 3.0 and 3.4 count as the same profile.
    if (qint64(id) == m_profileId)
        return;
    m_profileId = qint64(id);
    emit profileIdChanged();
    // Before start() the id is only stored, so a value set while QML is still building the object
    // does not open a watch; start() opens it then.
    if (m_started)
        watch();
}

void EpgSourcesScreenModel::start()
{
    // Both componentComplete() and direct callers can get here; a second pass would connect the
    // progress signal twice.
    if (m_started)
        return;
    m_started = true;
    if (EpgSourcesRepository *sources = repository())
        connect(sources, &EpgSourcesRepository::channelLoadProgressChanged, this, &EpgSourcesScreenModel::progressChanged);
    watch();
}

// Replaces the subscription for the current profile. Without a repository the page shows an error;
// with a repository but a profile id below 1 it shows an empty, ready list.
void EpgSourcesScreenModel::watch()
{
    EpgSourcesRepository *sources = repository();
    // The old watch goes first, so a late result for the previous profile cannot fill the list of
    // the new one.
    m_watch.reset();
    if (!sources || m_profileId < 1) {
        m_status = sources ? QStringLiteral("ready") : QStringLiteral("error");
        setSources({});
        return;
    }
    m_status = QStringLiteral("loading");
    emit statusChanged();
    m_watch = sources->watchSources(m_profileId);
    connect(m_watch.get(), &EpgSourcesWatch::sourcesChanged, this, [this] {
        m_status = QStringLiteral("ready");
        setSources(m_watch->latest().value_or(QList<EpgSource>()));
    });
    connect(m_watch.get(), &EpgSourcesWatch::failed, this, [this](const QString &message) {
        diagnostics().warning(QStringLiteral("EPG"), QStringLiteral("EPG sources screen: load failed"), message);
        m_status = QStringLiteral("error");
        setSources({});
    });
    // The signals above only report what happens after the connection. A watch that already holds
    // a list is read here, otherwise the page would stay on "loading" until the next change.
    if (m_watch->latest()) {
        m_status = QStringLiteral("ready");
        setSources(*m_watch->latest());
    }
}

// The same sources in the same order (a reload or a sync wrote one of them) change their rows in place:
// the cards stay, and so does the focus on them and the key the user is pressing. Other changes redraw
// the list.
void EpgSourcesScreenModel::setSources(QList<EpgSource> sources)
{
    const bool sameRows = std::equal(m_sources.cbegin(), m_sources.cend(), sources.cbegin(), sources.cend(),
                                     [](const EpgSource &shown, const EpgSource &fresh) { return shown.id == fresh.id; });
    // Two empty lists also count as the same rows; the guard below then skips dataChanged, since
    // there is no first or last row to name.
    if (sameRows) {
        m_sources = std::move(sources);
        if (!m_sources.isEmpty())
            emit dataChanged(index(0), index(count() - 1));
    } else {
        beginResetModel();
        m_sources = std::move(sources);
        endResetModel();
    }
    // Emitted on both paths because count and status share this signal. Callers set m_status
    // beforehand and rely on it being announced here.
    emit statusChanged();
}

// Redraws the progress roles of all rows, whichever source moved, and leaves the other roles alone
// so that frequent progress updates do not refresh whole cards.
void EpgSourcesScreenModel::progressChanged()
{
    if (!m_sources.isEmpty())
        emit dataChanged(index(0), index(count() - 1), {HasProgressRole, ProgressTextRole, ProgressValueRole});
}

// Gives null for a row outside the list. The pointer leads into m_sources and is good only until
// the next setSources(), so code that suspends copies what it needs first.
const EpgSource *EpgSourcesScreenModel::sourceAt(int row) const
{
    return row >= 0 && row < count() ? &m_sources[row] : nullptr;
}

int EpgSourcesScreenModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant EpgSourcesScreenModel::data(const QModelIndex &index, int role) const
{
    const EpgSource *source = sourceAt(index.row());
    if (!source)
        return {};
    const AppLocalizations &texts = AppTexts::instance().table();
    const EpgSourcesRepository *sources = repository();
    // Empty when the repository has no entry for this source, which is what hides the progress
    // part of the card.
    const std::optional<EpgChannelLoadProgress> progress =
        sources && sources->channelLoadProgress().contains(source->id)
        ? std::optional<EpgChannelLoadProgress>(sources->channelLoadProgress().value(source->id))
        : std::nullopt;
    switch (role) {
    case SourceIdRole:
        return double(source->id);
    case NameRole:
        return source->name;
    case DisplayUrlRole:
        // The card gets the redacted form; the stored address itself is not exposed by any role.
        return SensitiveDataRedactor::redactUrlForDisplay(source->url);
    case EnabledRole:
        return source->enabled;
    case AutoManagedRole:
        return source->isAutoManaged;
    case UserAgentRole:
        return source->userAgent.trimmed();
    case PriorityRole:
        // Priority is the position in the list counted from 1, so row 0 shows 1.
        return texts.settingsEpgSourcePriorityValue(index.row() + 1);
    case PausedRole:
        return !source->automaticRetryBlockedReason.isEmpty();
    case BlockedMessageRole:
        return source->automaticRetryBlockedReason.isEmpty()
            ? QString()
            : EpgSourcesMessages::blockedSourceMessage(source->automaticRetryBlockedReason);
    case HasProgressRole:
        return progress.has_value();
    case ProgressTextRole:
        return progress ? texts.settingsEpgSourceChannelProgress(QLocale().toString(progress->loaded),
                                                                 QLocale().toString(progress->total))
                        : QString();
    case ProgressValueRole:
        // A fraction from loaded and total: 30 of 120 gives 0.25. A total of 0 gives 0.0 instead
        // of a division by zero, while HasProgressRole still says true.
        return progress && progress->total > 0 ? double(progress->loaded) / progress->total : 0.0;
    case BusyRole:
        return m_busy.contains(source->id);
    case ActionsRole: {
        QStringList names;
        // The enabled actions depend on the row's position and the list length as well as on the
        // source, and on its busy state, which is why busyChanged() announces ActionsRole too.
        const QList<EpgSourceAction> actions =
            enabledEpgSourceActions(index.row(), count(), m_busy.contains(source->id), source->isAutoManaged);
        for (EpgSourceAction action : actions)
            names.append(epgSourceActionName(action));
        return names;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> EpgSourcesScreenModel::roleNames() const
{
    return {{SourceIdRole, "sourceId"},         {NameRole, "name"},
            {DisplayUrlRole, "displayUrl"},     {EnabledRole, "sourceEnabled"},
            {AutoManagedRole, "autoManaged"},   {UserAgentRole, "userAgent"},
            {PriorityRole, "priority"},         {PausedRole, "paused"},
            {BlockedMessageRole, "blockedMessage"}, {HasProgressRole, "hasProgress"},
            {ProgressTextRole, "progressText"}, {ProgressValueRole, "progressValue"},
            {BusyRole, "busy"},                 {ActionsRole, "actions"}};
}

// Searches by id rather than taking a row, since the list may have been reordered while the action
// ran. A source deleted meanwhile matches no row and nothing is emitted.
void EpgSourcesScreenModel::busyChanged(qint64 sourceId)
{
    for (int row = 0; row < count(); ++row) {
        if (m_sources[row].id == sourceId)
            emit dataChanged(index(row), index(row), {BusyRole, ActionsRole});
    }
}

void EpgSourcesScreenModel::logFailure(const QString &label, const std::exception_ptr &error) const
{
    diagnostics().warning(QStringLiteral("EPG"), QStringLiteral("EPG sources screen: %1 failed").arg(label), std::nullopt, error);
}

// Runs one card action with the source marked busy from start to end. The action is taken by value
// so that it lives in this coroutine's frame: the lambdas passed in are coroutines themselves and
// read their captures after suspending, which would dangle if the function object were gone.
QCoro::Task<> EpgSourcesScreenModel::runSourceAction(qint64 sourceId, Action action, QString label, QString failureText)
{
    const QPointer<EpgSourcesScreenModel> alive(this);
    m_busy.insert(sourceId);
    busyChanged(sourceId);
    try {
        co_await action();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!alive)
            co_return;
        logFailure(label, error);
        AppSnackBar::instance().error(EpgSourcesMessages::describeError(error, failureText, m_sources));
    }
    if (!alive)
        co_return;
    // Reached after success and after a handled failure alike, so a failed action leaves the card
    // usable again.
    m_busy.remove(sourceId);
    busyChanged(sourceId);
}

void EpgSourcesScreenModel::refreshAll()
{
    if (m_refreshingAll || !repository())
        return;
    // Set before the coroutine starts, so a second press during the reload returns at the guard
    // above. Individual cards are not marked busy by this.
    m_refreshingAll = true;
    emit refreshingAllChanged();
    runRefreshAll();
}

QCoro::Task<> EpgSourcesScreenModel::runRefreshAll()
{
    const QPointer<EpgSourcesScreenModel> alive(this);
    const AppLocalizations &texts = AppTexts::instance().table();
    try {
        co_await repository()->reloadAllEpgSources(m_profileId, EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user, true);
        if (alive)
            AppSnackBar::instance().success(texts.settingsEpgSourcesReloadAllSuccess());
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (alive) {
            logFailure(QStringLiteral("refresh all"), error);
            AppSnackBar::instance().error(
                EpgSourcesMessages::describeError(error, texts.settingsEpgSourcesReloadAllFailed(), m_sources));
        }
    }
    if (!alive)
        co_return;
    m_refreshingAll = false;
    emit refreshingAllChanged();
}

void EpgSourcesScreenModel::refresh(int row)
{
    const EpgSource *source = sourceAt(row);
    EpgSourcesRepository *sources = repository();
    if (!source || !sources || m_busy.contains(source->id))
        return;
    // Copied out because the reload can make the watch replace m_sources, and the source pointer
    // with it, before the success message needs the name.
    const qint64 id = source->id;
    const QString name = source->name;
    const QPointer<EpgSourcesScreenModel> alive(this);
    runSourceAction(
        id,
        [sources, id, name, alive]() -> QCoro::Task<> {
            // A failed reload throws here, past the success message, and runSourceAction reports
            // it. The repository is captured as a raw pointer and has to outlive the action.
            co_await sources->reloadEpgSource(id, EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user, true);
            if (alive)
                AppSnackBar::instance().success(AppTexts::instance().table().settingsEpgSourceReloadSuccess(name));
        },
        QStringLiteral("refresh"), EpgSourcesMessages::sourceUpdateFailed(name));
}

void EpgSourcesScreenModel::toggle(int row)
{
    const EpgSource *source = sourceAt(row);
    EpgSourcesRepository *sources = repository();
    if (!source || !sources || m_busy.contains(source->id))
        return;
    const qint64 id = source->id;
    // The wanted state is fixed from the row as shown at the press, not worked out again when the
    // action runs.
    const bool enabled = !source->enabled;
    runSourceAction(
        id, [sources, id, enabled]() -> QCoro::Task<> { co_await sources->setSourceEnabled(id, enabled); },
        QStringLiteral("toggle"), EpgSourcesMessages::sourceUpdateFailed(source->name));
}

void EpgSourcesScreenModel::move(int row, int delta)
{
    const EpgSource *source = sourceAt(row);
    if (!source || !repository() || m_busy.contains(source->id))
        return;
    // The target row may lie outside the list, as when the first row moves up; runMove() checks it
    // against the freshly read list.
    runMove(source->id, row + delta, source->name);
}

// Reads the stored order again before changing it, then writes the full id list back. With ids 7,
// 8, 9, moving 9 up from row 2 gives target 1 and the order 7, 9, 8.
QCoro::Task<> EpgSourcesScreenModel::runMove(qint64 sourceId, int target, QString name)
{
    const QPointer<EpgSourcesScreenModel> alive(this);
    EpgSourcesRepository *sources = repository();
    QList<EpgSource> fresh;
    try {
        fresh = co_await sources->getSources(m_profileId);
    } catch (...) {
        if (alive) {
            logFailure(QStringLiteral("move"), std::current_exception());
            AppSnackBar::instance().error(EpgSourcesMessages::sourceUpdateFailed(name));
        }
        co_return;
    }
    if (!alive || target < 0 || target >= fresh.size())
        co_return;
    QList<qint64> ids;
    for (const EpgSource &source : fresh)
        ids.append(source.id);
    const qsizetype from = ids.indexOf(sourceId);
    // The source was deleted between the press and the read, so there is nothing to move.
    if (from < 0)
        co_return;
    ids.move(from, target);
    const qint64 profile = m_profileId;
    Action reorder = [sources, ids, profile]() -> QCoro::Task<> { co_await sources->reorderSources(ids, profile); };
    QString failure = EpgSourcesMessages::sourceUpdateFailed(name);
    co_await runSourceAction(sourceId, std::move(reorder), QStringLiteral("move"), std::move(failure));
}

void EpgSourcesScreenModel::remove(int row)
{
    const EpgSource *source = sourceAt(row);
    EpgSourcesRepository *sources = repository();
    if (!source || !sources || m_busy.contains(source->id))
        return;
    const qint64 id = source->id;
    const bool autoManaged = source->isAutoManaged;
    const QPointer<EpgSourcesScreenModel> alive(this);
    runSourceAction(
        id,
        [sources, id, autoManaged, alive]() -> QCoro::Task<> {
            co_await sources->deleteSource(id, autoManaged);
            if (alive)
                AppSnackBar::instance().success(AppTexts::instance().table().settingsEpgSourceDeleted());
        },
        QStringLiteral("delete"), AppTexts::instance().table().settingsEpgSourceDeleteFailed(source->name));
}

void EpgSourcesScreenModel::activate(int row)
{
    const EpgSource *source = sourceAt(row);
    // Unlike openEditor(), which takes a row outside the list as a request to add, this ignores
    // such a row, and a busy card as well.
    if (!source || m_busy.contains(source->id))
        return;
    openEditor(row);
}

void EpgSourcesScreenModel::openEditor(int row)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const EpgSource *source = sourceAt(row);
    if (source && source->isAutoManaged) {
        AppSnackBar::instance().info(texts.settingsEpgSourceManagedByPlaylist());
        return;
    }
    // A copy, not a pointer, so list updates while the form is open cannot change or invalidate
    // the source being edited. Empty means a new source.
    m_edited = source ? std::optional<EpgSource>(*source) : std::nullopt;
    // Kept beside the form because submitEditor() needs it to turn the text typed over a masked
    // address back into one to store.
    m_editedAddress = EpgSourceAddressField::forStored(source ? source->url : QString());
    m_editor = {
        {QStringLiteral("title"), source ? texts.settingsEpgSourceEditTitle() : texts.settingsEpgSourceAddTitle()},
        {QStringLiteral("name"), source ? source->name : QString()},
        {QStringLiteral("url"), m_editedAddress.shownUrl},
        {QStringLiteral("masked"), m_editedAddress.masked},
        {QStringLiteral("userAgent"), source ? source->userAgent : QString()},
    };
    // The values are announced before the request to open, so the form finds them in place.
    emit editorChanged();
    emit editorRequested();
}

bool EpgSourcesScreenModel::submitEditor(const QString &name, const QString &url, const QString &userAgent)
{
    const std::optional<QString> address = m_editedAddress.addressToStore(url);
    if (!address)
        return false;
    // True to the caller means the save has begun; its outcome comes later as a snack bar message.
    // For a new source the default EpgSource is only a filler, as runSave() reads its fields only
    // when editing.
    runSave(m_edited.value_or(EpgSource()), !m_edited.has_value(), name, *address, userAgent);
    return true;
}

QCoro::Task<> EpgSourcesScreenModel::runSave(EpgSource source, bool isNew, QString name, QString url, QString userAgent)
{
    const QPointer<EpgSourcesScreenModel> alive(this);
    const AppLocalizations &texts = AppTexts::instance().table();
    EpgSourcesRepository *sources = repository();
    if (!sources)
        co_return;
    EpgSourcesRepository::SourceEdit edit;
    edit.profileId = m_profileId;
    edit.name = std::move(name);
    edit.url = std::move(url);
    edit.userAgent = std::move(userAgent);
    // A new source starts enabled; an edited one keeps its state, so changing the name of a
    // disabled source does not switch it on.
    edit.enabled = isNew || source.enabled;
    // The id is set only for an edit; a new source goes to the repository without one.
    if (!isNew)
        edit.id = source.id;
    try {
        co_await sources->saveSource(std::move(edit));
        if (alive)
            AppSnackBar::instance().success(texts.settingsEpgSourceSaved());
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (alive) {
            logFailure(QStringLiteral("save"), error);
            AppSnackBar::instance().error(EpgSourcesMessages::describeError(error, texts.settingsEpgSourceSaveFailed(), m_sources));
        }
    }
}
