#pragma once

// A second start of the player on a home that a first start prepared (signed in, a profile with a
// source): run in a process of its own, it enters the stored profile with the keyboard and times the
// way to the main layout from the start of the process.
#include "gui/gui_window.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace gui {

struct WarmStart {
    // From the start of the process: the window's first frame, and the first frame after the main layout
    // was built under the splash.
    qint64 firstFrameMs = -1;
    qint64 mainLayoutMs = -1;
    // The start-up phases the splash showed, in order.
    QStringList phases;
    // The home opened from the stored catalogue.
    bool fromLocalCatalog = false;
};

// Milliseconds since this process started.
qint64 msSinceProcessStart();

// What a second start printed, and how it ended; -1 when it did not end within `limit`.
struct SecondStart {
    int exitCode = -1;
    QString output;
};

// This GUI test program run again as the second start of a player on the calling test's home, against
// the backend at `apiBaseUrl`, with the further `options` (--warm-start-shot=... and the like).
SecondStart runSecondStart(const QString &apiBaseUrl, const QStringList &options,
                           std::chrono::milliseconds limit = std::chrono::minutes(4));

// Empty, with the reason on stderr, when the main layout did not open. Saves `shotName` of the main
// layout when given.
std::optional<WarmStart> runWarmStart(GuiWindow &window, const QString &apiBaseUrl, const QString &shotName = {});

// "warm_start_ms=X first_frame_ms=Y local=0|1 phases=a,b,c" — the line a warm-start process prints last.
QString warmStartLine(const WarmStart &result);
// The whole warm-start process in `window`: runs it, prints its line, runs `then` (which may print lines
// of its own) and stops the player; the exit code.
int reportWarmStart(GuiWindow &window, const QString &apiBaseUrl, const QString &shotName = {},
                    const std::function<bool(GuiWindow &)> &then = {});
std::optional<WarmStart> parseWarmStartLine(const QString &output);

// The recovery dialog about sources that no longer answer, as the home of a second start shows it: the
// focus once it shows, then after Back, and the failure lines it lists.
struct RecoveryDialogSeen {
    QString focusShown;
    QString focusAfterBack;
    bool backReturnedToHome = false;
    QStringList failureLines;
};

// Waits for the dialog, saves `shotName` of it, closes it with Back and prints the line
// "recovery_focus=X after_back=Y home=0|1 failures=<lines joined by ' | '>"; false when no dialog showed.
bool reportRecoveryDialog(GuiWindow &window, const QString &shotName);
std::optional<RecoveryDialogSeen> parseRecoveryDialogLine(const QString &output);

// The hero as the home of a second start shows it: once it tells the first popular film in full (its
// overview and release date, waited for), and again after Down onto that film's card.
struct HomeHeroSeen {
    bool firstComplete = false;
    bool completeOnCard = false;
    QString focusOnCard;
    QString facts;
    QString description;
};

// Saves `shotName` + "-first" and + "-card" and prints the line
// "hero_first=0|1 hero_on_card=0|1 focus=X facts=<facts joined by ' • '> description=<text>".
bool reportHomeHero(GuiWindow &window, const QString &shotName);
std::optional<HomeHeroSeen> parseHomeHeroLine(const QString &output);

} // namespace gui
