/*
 * Runs the two sheets of the live controls as coroutines: each marks itself open, keeps the
 * controls on screen, waits for the dialog and then undoes both. The flag isLiveSheetOpen is
 * shared, so a second sheet is refused while one is open. The menu is built from a single list
 * that supplies both the dialog's entries and the callbacks, and the index the dialog answers with
 * selects the callback. After a wait the guard pointer is tested before the screen or its fields
 * are touched, because the screen may be gone by then.
 */
#include "features/player/presentation/screen/player_live_actions.h"

#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_quality_variants.h"
#include "features/player/presentation/screen/player_track_choices.h"
#include "features/player/presentation/screen/player_progress.h"

#include <functional>

namespace {

// Icon and label are copied into the dialog; the callback stays here and runs after the sheet has
// closed.
struct LiveMoreAction {
    QString icon;
    QString label;
    std::function<QCoro::Task<>()> action;
};

} // namespace

QCoro::Task<> PlayerLiveActions::showLivePlayerActions()
{
    PlayerScreenFields &fields = m_screen.fields();
    if (fields.isLiveSheetOpen)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const AppLocalizations &texts = m_screen.l10n();
    // The callbacks capture this plain pointer, which is sound because none runs before the guard
    // has been tested.
    EnginePlayerScreenState *screen = &m_screen;
    QList<LiveMoreAction> actions;
    actions.append({fields.favorite ? QStringLiteral("favoriteOn") : QStringLiteral("favorite"),
                    fields.favorite ? texts.removeFromFavorites() : texts.addToFavorites(),
                    [screen] { return screen->progress().toggleFavorite(); }});
    if (fields.multiQuality)
        actions.append({QStringLiteral("quality"), texts.quality(),
                        [screen] { return screen->quality().showQualitySelectionDialog(); }});
    if (m_screen.audioActionVisible())
        actions.append({QStringLiteral("audio"), texts.audioTrack(), [screen] { return screen->tracks().showAudioTrackDialog(); }});
    if (m_screen.subtitleActionVisible())
        actions.append({QStringLiteral("subtitles"), texts.subtitles(), [screen] { return screen->tracks().showSubtitleDialog(); }});
    actions.append({QStringLiteral("aspect"), texts.aspectRatio(),
                    [screen] { return screen->controls().toggleVideoDisplayMode(); }});
    actions.append({m_screen.controls().fullscreen() ? QStringLiteral("exitFullscreen") : QStringLiteral("fullscreen"),
                    m_screen.controls().fullscreen() ? texts.exitFullscreen() : texts.enterFullscreen(),
                    [screen] { return screen->controls().toggleFullscreen(); }});
    actions.append({QStringLiteral("info"), texts.streamInfo(), [screen] { return screen->tracks().showStreamInfo(); }});

    fields.isLiveSheetOpen = true;
    m_screen.controls().cancelHideControlsTimer();
    m_screen.rebuild();
    PlayerDialog dialog;
    dialog.kind = QStringLiteral("moreActions");
    dialog.title = texts.moreActions();
    // Entries keep the order of the list, so answers map by index: with no quality or audio entry
    // but with subtitles, 0 is favourite, 1 subtitles and 2 aspect ratio.
    for (const LiveMoreAction &action : actions)
        dialog.entries.append(QVariantMap{{QStringLiteral("label"), action.label}, {QStringLiteral("icon"), action.icon}});
    const std::optional<int> answer = co_await m_screen.dialogs().ask(dialog);
    if (!self)
        co_return;
    // Cleared before the chosen action runs, so the flag covers the menu itself and not a dialog
    // the action may open.
    fields.isLiveSheetOpen = false;
    m_screen.rebuild();
    // The exception is held back so that the hide timer starts again even when the action fails;
    // it is rethrown afterwards.
    std::exception_ptr failure;
    if (answer && *answer >= 0 && *answer < actions.size() && m_screen.mounted()) {
        try {
            co_await actions.at(*answer).action();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (self && m_screen.mounted())
        m_screen.controls().startHideControlsTimer();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> PlayerLiveActions::showLiveProgramDetails()
{
    PlayerScreenFields &fields = m_screen.fields();
    if (fields.isLiveSheetOpen)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    fields.isLiveSheetOpen = true;
    m_screen.controls().cancelHideControlsTimer();
    m_screen.rebuild();
    PlayerDialog dialog;
    dialog.kind = QStringLiteral("programme");
    dialog.title = m_screen.l10n().programmeTitle();
    dialog.payload = {{QStringLiteral("channelId"), m_screen.programmeChannelId()}};
    // The answer is ignored: this sheet offers no choice, and the wait only marks when it closes.
    co_await m_screen.dialogs().ask(dialog);
    if (!self)
        co_return;
    fields.isLiveSheetOpen = false;
    m_screen.rebuild();
    if (m_screen.mounted())
        m_screen.controls().startHideControlsTimer();
}
