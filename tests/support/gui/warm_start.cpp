/*
 * Times a player start by the age of its process and reports what was seen as lines on stdout. A
 * test calls runSecondStart, which runs this same program again; there runWarmStart drives the
 * window with key presses and reportWarmStart prints the timing. The two other report functions
 * expect the home to be open, so they belong in the `then` step, before the player stops. The
 * parse functions turn the captured output back into structs, so a printed format and its pattern
 * must change together.
 */
#include "gui/warm_start.h"

#include "app/splash/splash_screen_model.h"
#include "app/sync/sync_manager.h"
#include "child_ends_with_parent.h"
#include "core/config/api_config.h"
#include "core/di/service_locator.h"
#include "dev_backend_process.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace gui {

// Subtracts the start time from the uptime, both in seconds since boot. At 100 ticks a second, a
// start at tick 123456 is 1234.56 s; with an uptime of 1236.06 s the result is 1500. Gives -1 when
// either file cannot be opened.
qint64 msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    // The command name may hold blanks: the fields after its closing parenthesis are counted.
    const QByteArray line = stat.readAll();
    // The + 2 skips the parenthesis and the blank after it, so index 0 is field 3 and field 22
    // lands at index 19.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Field 22 of the line (the start time in clock ticks since boot) is the 20th after the name.
    const double startedS = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    const double nowS = uptime.readAll().split(' ').value(0).toDouble();
    return qRound64((nowS - startedS) * 1000.0);
}

SecondStart runSecondStart(const QString &apiBaseUrl, const QStringList &options, std::chrono::milliseconds limit)
{
    QProcess second;
    // The child's stderr goes straight to this process's stderr, so its failure reasons show in
    // the test log and only stdout is left to parse.
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithParent(second);
    second.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--warm-start=") + apiBaseUrl} + options);
    // Also false when the program could not be started. What was printed until then is still
    // returned, and the QProcess destructor kills a child that is still running.
    if (!second.waitForFinished(int(limit.count())))
        return {.exitCode = -1, .output = QString::fromUtf8(second.readAllStandardOutput())};
    return {.exitCode = second.exitCode(), .output = QString::fromUtf8(second.readAllStandardOutput())};
}

// Goes from the profile selector through the splash to the main layout, stamping times on the way.
// A missed step up to the main layout ends the run; the later waits for the curtain and the sync
// only delay the return, and running out of time there is no failure.
std::optional<WarmStart> runWarmStart(GuiWindow &window, const QString &apiBaseUrl, const QString &shotName)
{
    using namespace std::chrono_literals;
    // Declared before `frames`, so it is destroyed after it and no connected lambda can write to a
    // result that is gone.
    WarmStart result;
    // The frames stamp `result` through this receiver: an early return drops what a frame still posted.
    const QObject frames;
    // The addresses are replaced before startPlayer, so that the player starts with them in place.
    ApiConfig::overrideForTesting(apiBaseUrl, DevBackendProcess::kApiKey);
    // The same backend's TMDB stand-in, as the first start had it.
    const QString origin = apiBaseUrl.chopped(QStringLiteral("/api").size());
    // `apiBaseUrl` must end in "/api": exactly those four characters are cut to get the origin the
    // two paths are added to.
    ApiConfig::overrideTmdbForTesting(origin + QStringLiteral("/tmdb/3"), origin + QStringLiteral("/tmdb/img/t/p"));
    // A render thread may emit frameSwapped; with `frames` as context the lambda runs on this
    // thread, where `result` is read. Single shot keeps the first frame's time from being
    // overwritten by later ones.
    QObject::connect(window.window(), &QQuickWindow::frameSwapped, &frames,
                     [&result] { result.firstFrameMs = msSinceProcessStart(); }, Qt::SingleShotConnection);
    if (!window.startPlayer()) {
        std::fprintf(stderr, "the player refused to start\n");
        return std::nullopt;
    }
    // The stored profile has the focus in the selector: Enter opens it.
    if (!window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("profile-card-")); }, 30s)) {
        std::fprintf(stderr, "the profile selector did not take the focus (focus on \"%s\")\n", qPrintable(window.focusedName()));
        return std::nullopt;
    }
    SplashScreenModel *model = nullptr;
    // Sets `model` as a side effect: the loop and the check below rely on the value its latest
    // call left, which is null while no splash with a model is found.
    const auto splashShows = [&] {
        QQuickItem *splash = window.find(QStringLiteral("splashScreen"));
        model = splash ? qobject_cast<SplashScreenModel *>(splash->property("model").value<QObject *>()) : nullptr;
        return model != nullptr;
    };
    // A key that arrives while the selector still settles is pressed again, as a user would.
    for (int attempt = 0; attempt < 6 && !splashShows(); ++attempt) {
        // Return is pressed only while a profile card still has the focus, so a retry cannot
        // activate whatever came after the selector. Six attempts of up to 10 s give the splash
        // about a minute.
        if (window.focusedName().startsWith(QLatin1String("profile-card-")))
            window.press(Qt::Key_Return);
        window.waitUntil(splashShows, 10s);
    }
    if (!model) {
        std::fprintf(stderr, "the splash did not show after the profile (focus on \"%s\")\n", qPrintable(window.focusedName()));
        return std::nullopt;
    }
    // snapshotChanged can come without a new phase, so a phase equal to the last one is dropped:
    // a, a, b is kept as a, b. A phase that comes back later is listed again.
    const auto record = [&result, model] {
        const QString phase = model->phase();
        if (result.phases.isEmpty() || result.phases.constLast() != phase)
            result.phases.append(phase);
    };
    // The phase already showing was set before the connection below exists, so no signal would
    // bring it.
    record();
    const QMetaObject::Connection watch = QObject::connect(model, &SplashScreenModel::snapshotChanged, model, record);
    bool built = false;
    // The condition does the work in two steps: the first poll that finds the main layout arms a
    // one-shot stamp, and later polls wait until that stamp replaces the initial -1. Finding the
    // item alone would time its creation, not a frame that was presented with it.
    const bool reached = window.waitUntil(
        [&] {
            if (!built && window.find(QStringLiteral("mainLayout"))) {
                built = true;
                QObject::connect(window.window(), &QQuickWindow::frameSwapped, &frames,
                                 [&result] { result.mainLayoutMs = msSinceProcessStart(); }, Qt::SingleShotConnection);
                // Asks for a frame, as a scene in which nothing changes may not swap another one
                // and the stamp would never come.
                window.window()->update();
            }
            return result.mainLayoutMs >= 0;
        },
        120s);
    // Ends the phase recording here; `record` holds a reference to the local `result`.
    QObject::disconnect(watch);
    result.fromLocalCatalog = model->openedFromLocalCatalog();
    if (!reached) {
        std::fprintf(stderr, "the main layout did not open\n");
        return std::nullopt;
    }
    QQuickItem *splash = window.find(QStringLiteral("splashScreen"));
    // The layout was timed while the splash still covered it, so the shot has to wait for the
    // curtain to open.
    window.waitUntil([&] { return splash && splash->property("curtainState").toString() == QLatin1String("open"); }, 20s);
    if (!shotName.isEmpty()) {
        window.settle(300ms);
        window.shot(shotName);
    }
    // The sign-in sync of the start goes on after the home opened; the caller stops the player once it
    // has ended, as stopping under a running sync is not what this start measures.
    SyncManager &sync = serviceLocator().get<SyncManager>();
    window.waitUntil([&] { return !sync.isRunning(); }, 60s);
    return result;
}

// Phases are joined by commas without blanks because the parser reads them as one run of non-blank
// characters.
QString warmStartLine(const WarmStart &result)
{
    return QStringLiteral("warm_start_ms=%1 first_frame_ms=%2 local=%3 phases=%4")
        .arg(result.mainLayoutMs)
        .arg(result.firstFrameMs)
        .arg(result.fromLocalCatalog ? 1 : 0)
        .arg(result.phases.join(QLatin1Char(',')));
}

// Gives 0 only when the start, `then` (if given) and the stop all succeed.
int reportWarmStart(GuiWindow &window, const QString &apiBaseUrl, const QString &shotName,
                    const std::function<bool(GuiWindow &)> &then)
{
    const std::optional<WarmStart> result = runWarmStart(window, apiBaseUrl, shotName);
    if (!result)
        return 1;
    std::printf("%s\n", qPrintable(warmStartLine(*result)));
    // Flushed before `then` runs, so the timing reaches the parent even if a later step fails or
    // hangs.
    std::fflush(stdout);
    if (then && !then(window))
        return 1;
    if (window.stopPlayer())
        return 0;
    std::fprintf(stderr, "the player did not stop cleanly\n");
    return 1;
}

// The last matching line wins. "warm_start_ms=2400 first_frame_ms=350 local=1 phases=a,b" gives
// mainLayoutMs 2400, firstFrameMs 350, fromLocalCatalog true and the phases a and b. Times may be
// negative, as -1 stands for not measured, and empty phases give an empty list.
std::optional<WarmStart> parseWarmStartLine(const QString &output)
{
    static const QRegularExpression pattern(QStringLiteral("warm_start_ms=(-?\\d+) first_frame_ms=(-?\\d+) local=([01]) phases=(\\S*)"));
    QRegularExpressionMatch last;
    auto matches = pattern.globalMatch(output);
    while (matches.hasNext())
        last = matches.next();
    if (!last.hasMatch())
        return std::nullopt;
    WarmStart result;
    result.mainLayoutMs = last.captured(1).toLongLong();
    result.firstFrameMs = last.captured(2).toLongLong();
    result.fromLocalCatalog = last.captured(3) == QLatin1String("1");
    result.phases = last.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return result;
}

bool reportRecoveryDialog(GuiWindow &window, const QString &shotName)
{
    using namespace std::chrono_literals;
    // The button may exist while hidden, so being found is not enough.
    const auto shown = [&] {
        QQuickItem *retry = window.find(QStringLiteral("sourceHealthRetry"));
        return retry && retry->isVisible();
    };
    // The sources are checked 3 s after the home opened, the failed ones again 5 s later.
    if (!window.waitUntil(shown, 90s)) {
        std::fprintf(stderr, "no recovery dialog showed (focus on \"%s\")\n", qPrintable(window.focusedName()));
        return false;
    }
    RecoveryDialogSeen seen;
    // The dialog gives its main action the focus once it has opened.
    window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("sourceHealth")); }, 10s);
    // Taken even if the wait above ran out, so the printed line then names the control that did
    // hold the focus.
    seen.focusShown = window.focusedName();
    const QString text = window.find(QStringLiteral("sourceHealthLines"))->property("text").toString();
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("- ")))
            seen.failureLines << line;
    window.settle(400ms);
    window.shot(shotName);
    window.press(Qt::Key_Escape);
    // Both must hold at once: the dialog gone and the focus inside the main layout. A miss is
    // printed as home=0 and does not change the return value.
    seen.backReturnedToHome =
        window.waitUntil([&] { return !shown() && window.focusIsInside(QStringLiteral("mainLayout")); }, 10s);
    seen.focusAfterBack = window.focusedName();
    std::printf("recovery_focus=%s after_back=%s home=%d failures=%s\n", qPrintable(seen.focusShown),
                qPrintable(seen.focusAfterBack), seen.backReturnedToHome ? 1 : 0,
                qPrintable(seen.failureLines.join(QStringLiteral(" | "))));
    std::fflush(stdout);
    return true;
}

namespace {

// An empty map when there is no hero; its values then read as empty strings, so heroComplete says
// false.
QVariantMap heroPresentation(GuiWindow &window)
{
    QQuickItem *hero = window.find(QStringLiteral("homeSpotlightOverlay"));
    return hero ? hero->property("presentation").toMap() : QVariantMap();
}

// The title's own text is there: what the snapshot's card alone cannot give.
bool heroComplete(const QVariantMap &hero)
{
    return !hero.value(QStringLiteral("description")).toString().isEmpty()
        && !hero.value(QStringLiteral("releaseDateLabel")).toString().isEmpty();
}

} // namespace

// Returns true whatever was seen: the verdict is in the printed flags, for the calling test to
// judge.
bool reportHomeHero(GuiWindow &window, const QString &shotName)
{
    using namespace std::chrono_literals;
    HomeHeroSeen seen;
    seen.firstComplete = window.waitUntil([&] { return heroComplete(heroPresentation(window)); }, 30s);
    // Kept to tell, after Down, whether the hero still shows the same title and not merely another
    // complete one.
    const QString firstKey = heroPresentation(window).value(QStringLiteral("key")).toString();
    window.settle(400ms);
    window.shot(shotName + QStringLiteral("-first"));
    window.press(Qt::Key_Down);
    window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("homeCard.")); }, 10s);
    seen.focusOnCard = window.focusedName();
    // A focus on the card already shown changes nothing: a few debounces are let pass.
    window.settle(1500ms);
    // Read once, so the flag, facts and description printed below come from the same state.
    const QVariantMap hero = heroPresentation(window);
    seen.completeOnCard = heroComplete(hero) && hero.value(QStringLiteral("key")).toString() == firstKey;
    seen.facts = hero.value(QStringLiteral("facts")).toStringList().join(QStringLiteral(" • "));
    // Line breaks in the text are folded into blanks, as the parser expects the whole report on
    // one line.
    seen.description = hero.value(QStringLiteral("description")).toString().simplified();
    window.shot(shotName + QStringLiteral("-card"));
    std::printf("hero_first=%d hero_on_card=%d focus=%s facts=%s description=%s\n", seen.firstComplete ? 1 : 0,
                seen.completeOnCard ? 1 : 0, qPrintable(seen.focusOnCard), qPrintable(seen.facts), qPrintable(seen.description));
    std::fflush(stdout);
    return true;
}

// Takes the first matching line, with the anchors applied per line because the output holds other
// lines too. Facts and description may contain blanks; the focus name may not.
std::optional<HomeHeroSeen> parseHomeHeroLine(const QString &output)
{
    static const QRegularExpression pattern(
        QStringLiteral("^hero_first=([01]) hero_on_card=([01]) focus=(\\S*) facts=(.*) description=(.*)$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    return HomeHeroSeen{.firstComplete = match.captured(1) == QLatin1String("1"),
                        .completeOnCard = match.captured(2) == QLatin1String("1"),
                        .focusOnCard = match.captured(3),
                        .facts = match.captured(4),
                        .description = match.captured(5)};
}

// Reverses the " | " join: "failures=- A | - B" gives "- A" and "- B", and nothing after
// "failures=" gives an empty list.
std::optional<RecoveryDialogSeen> parseRecoveryDialogLine(const QString &output)
{
    static const QRegularExpression pattern(QStringLiteral("^recovery_focus=(\\S*) after_back=(\\S*) home=([01]) failures=(.*)$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    RecoveryDialogSeen seen;
    seen.focusShown = match.captured(1);
    seen.focusAfterBack = match.captured(2);
    seen.backReturnedToHome = match.captured(3) == QLatin1String("1");
    seen.failureLines = match.captured(4).split(QStringLiteral(" | "), Qt::SkipEmptyParts);
    return seen;
}

} // namespace gui
