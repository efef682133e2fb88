/*
 * Shows a time offset for the active source and lets a dialog change it. refresh() runs on
 * construction, on watched changes and, without a watch, after a successful store; it numbers its
 * reads so that only the newest sets the final subtitle. openDialog() reads the offset again,
 * keeps the result in the m_dialog members and emits dialogRequested; apply() then works from
 * those members, not from the source active by then. The coroutines go through track() into
 * m_work, which settled() drains.
 */
#include "features/settings/presentation/source_epg_offset_controller.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "core/services/diagnostics_service.h"
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/domain/guide/epg_offset_label.h"
#include "features/epg/presentation/offsets/epg_offset_choice_list.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/sources/providers/source_list_providers.h"

#include <QPointer>

namespace {

// The changes that move the row: the source list, the active source, a stored offset.
struct OffsetRowWatch {
    // One callback serves three kinds of change, so the listener is not told which one happened
    // and has to read everything again.
    OffsetRowWatch(ProviderContainer &container, const std::function<void()> &onChange)
        : sources(container, playlistsProvider, &SourceListState::changed, onChange)
        , active(container, activePlaylistIdProvider, &ActivePlaylistNotifier::changed, onChange)
        , offsets(container, epgOffsetsRefreshTriggerProvider, &ValueHolder::valueChanged, onChange)
    {
    }

    ProviderWatch<SourceListState> sources;
    ProviderWatch<ActivePlaylistNotifier> active;
    ProviderWatch<ValueHolder> offsets;
};

// Binds the controller to the process container and locator. Both are looked up inside the
// lambdas, when a service is called, and not while this table is filled.
SourceEpgOffsetController::Services applicationServices()
{
    SourceEpgOffsetController::Services services;
    services.profileId = [] { return activeGuideProfileId(providerContainer()); };
    services.activeSource = []() -> std::optional<SourceEpgOffsetController::ActiveSource> {
        ProviderContainer &container = providerContainer();
        const std::optional<qint64> profile = activeGuideProfileId(container);
        if (!profile)
            return std::nullopt;
        const QList<Playlist> &playlists = container.read(playlistsProvider)->playlists();
        // The stored id goes through resolve() together with the present list, and the result is
        // then searched for in that same list. No id, or one that matches no playlist, ends in
        // nullopt, which the controller treats as no active source.
        const std::optional<qint64> id
            = ActivePlaylistNotifier::resolve(playlists, container.read(activePlaylistIdProvider)->storedId(*profile));
        for (const Playlist &playlist : playlists) {
            if (id && playlist.id == *id)
                return SourceEpgOffsetController::ActiveSource{playlist.id, playlist.name};
        }
        return std::nullopt;
    };
    services.readOffset = [](qint64 profileId, qint64 playlistId) {
        return serviceLocator().get<EpgOffsetsRepository>().getOffsetMinutes(profileId, playlistId,
                                                                             EpgOffsetsRepository::kSourceScope);
    };
    services.writeOffset = [](qint64 profileId, qint64 playlistId, int minutes) -> QCoro::Task<> {
        // A local of the coroutine, so it lives in the frame until the awaited write has ended.
        GuideCommands commands = GuideCommands::fromServices(providerContainer());
        co_await commands.setSourceOffset(profileId, playlistId, minutes);
    };
    services.watchChanges = [](std::function<void()> onChange) -> std::shared_ptr<void> {
        // shared_ptr<void> keeps the watch type out of the header and still destroys it properly,
        // as the deleter is fixed by make_shared.
        return std::make_shared<OffsetRowWatch>(providerContainer(), onChange);
    };
    return services;
}

} // namespace

SourceEpgOffsetController::SourceEpgOffsetController(QObject *parent)
    : SourceEpgOffsetController(applicationServices(), parent)
{
}

SourceEpgOffsetController::SourceEpgOffsetController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // The callback captures this, so the handle is held in a member and released with the
    // controller.
    if (m_services.watchChanges)
        m_watch = m_services.watchChanges([this] { refresh(); });
    refresh();
}

void SourceEpgOffsetController::refresh()
{
    // The number goes up before the read starts: with read 4 under way, a new refresh becomes 5,
    // and read 4 then fails the comparison at its end and leaves the subtitle alone.
    track(loadSubtitle(++m_generation));
}

QCoro::Task<> SourceEpgOffsetController::loadSubtitle(quint64 generation)
{
    const QPointer<SourceEpgOffsetController> self(this);
    const AppLocalizations &l10n = AppTexts::instance().table();
    const std::optional<qint64> profile = m_services.profileId();
    const std::optional<ActiveSource> source = m_services.activeSource();
    // This path reads nothing, yet its generation already counts, so an older read that ends later
    // cannot replace this text with the offset of a former source.
    if (!profile || !source) {
        setSubtitle(l10n.settingsNoActiveSource());
        co_return;
    }
    setSubtitle(l10n.settingsSourceOffsetLoading(source->name));
    // Copied into the coroutine frame, so the callable does not go away with m_services if the
    // controller is destroyed during the read.
    const auto read = m_services.readOffset;
    QString text;
    try {
        const int minutes = co_await read(*profile, source->playlistId);
        // Only a local is set inside the try, so success and failure both pass the one check below
        // before the subtitle changes.
        text = l10n.settingsSourceOffsetValue(source->name, formatEpgOffsetValue(minutes));
    } catch (...) {
        text = l10n.settingsSourceOffsetReadError(source->name);
    }
    // A later read (another source, a new offset) has the last word.
    if (self && generation == m_generation)
        setSubtitle(text);
}

void SourceEpgOffsetController::openDialog()
{
    const std::optional<ActiveSource> source = m_services.activeSource();
    const std::optional<qint64> profile = m_services.profileId();
    if (!profile || !source) {
        emit notice(QStringLiteral("warning"), AppTexts::instance().table().settingsNoActiveSourceSelected());
        return;
    }
    // The source is handed over by value and stays fixed: if another becomes active during the
    // read, the dialog is still for this one.
    track(prepareDialog(*profile, *source));
}

QCoro::Task<> SourceEpgOffsetController::prepareDialog(qint64 profileId, ActiveSource source)
{
    const QPointer<SourceEpgOffsetController> self(this);
    const auto read = m_services.readOffset;
    int current = 0;
    bool readFailed = false;
    try {
        current = co_await read(profileId, source.playlistId);
    } catch (...) {
        readFailed = true;
        diagnostics().warning(QStringLiteral("EPG"), QStringLiteral("Source offset read failed"), std::nullopt,
                              std::current_exception());
    }
    // Nothing below may run without the controller, since it writes members and emits.
    if (!self)
        co_return;
    const EpgOffsetChoiceList chooser = EpgOffsetChoiceList::around(current);
    // The dialog members are set together, after the await and before the signal, so a handler
    // that reads dialog or calls apply() at once finds them matching. If two openings overlap,
    // their values do not mix: the one that finishes last replaces the whole set.
    m_dialog = {
        {QStringLiteral("source"), source.name},
        {QStringLiteral("choices"), chooser.choices},
        {QStringLiteral("currentIndex"), chooser.currentIndex},
        {QStringLiteral("readFailed"), readFailed},
    };
    // Moved only now, because the map above still needed the name.
    m_dialogSource = std::move(source);
    m_dialogStart = current;
    m_dialogReadFailed = readFailed;
    emit dialogRequested();
}

void SourceEpgOffsetController::apply(int minutes)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    const std::optional<qint64> profile = m_services.profileId();
    if (!profile) {
        emit notice(QStringLiteral("error"), l10n.settingsEpgOffsetNoProfile());
        return;
    }
    // Empty until a dialog has been prepared once. It is not cleared after a store, so apply() can
    // be called again for the same source.
    if (!m_dialogSource) {
        emit notice(QStringLiteral("warning"), l10n.settingsNoActiveSourceSelected());
        return;
    }
    // The dialog started at 0 only because the stored value could not be read: storing it would erase it.
    if (m_dialogReadFailed && minutes == m_dialogStart) {
        // After a failed read the start is 0: applying 0 ends here, while applying 30 goes on to
        // be stored. After a good read even an unchanged value is stored.
        emit notice(QStringLiteral("warning"), l10n.settingsEpgOffsetKept());
        return;
    }
    track(store(*profile, m_dialogSource->playlistId, minutes));
}

QCoro::Task<> SourceEpgOffsetController::store(qint64 profileId, qint64 playlistId, int minutes)
{
    const QPointer<SourceEpgOffsetController> self(this);
    const auto write = m_services.writeOffset;
    const AppLocalizations &l10n = AppTexts::instance().table();
    std::exception_ptr failure;
    try {
        co_await write(profileId, playlistId, minutes);
    } catch (...) {
        // Kept and reported after the check on self, since the notice needs a living controller.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        emit notice(QStringLiteral("error"), l10n.settingsEpgOffsetSaveError(redactedErrorText(failure)));
        co_return;
    }
    emit notice(QStringLiteral("success"), l10n.settingsEpgOffsetApplied(formatEpgOffsetValue(minutes)));
    // Without a watch (tests) nothing else tells the row.
    if (!m_watch)
        refresh();
}

void SourceEpgOffsetController::setSubtitle(const QString &text)
{
    if (m_subtitle == text)
        return;
    m_subtitle = text;
    emit subtitleChanged();
}

void SourceEpgOffsetController::track(QCoro::Task<> task)
{
    // Every step catches its own failures; a stray one still reaches the log.
    m_work.run(std::move(task), QStringLiteral("SETTINGS"), [](const QString &error) { return QStringLiteral("SourceEpgOffsetController: ") + error; });
}

QCoro::Task<> SourceEpgOffsetController::settled()
{
    co_await m_work.drain();
}
