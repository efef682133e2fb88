// Types 5 000 characters into the sign-in e-mail field and into a profile form's name field of a real
// window under Xvfb, through the display as a user's keyboard does (xdotool, as fast as the window takes
// the keys), and reports for each field how long the window took to handle every key
// (`..._keys_handled_ms`), how many frames it drew meanwhile (`..._frames_while_typing`: none means the
// window stood still while the keys came) and how many came in the second after the last key
// (`..._frames_after_last_key`), and the length of the text the field holds.
#include "gui/frame_time_recorder.h"
#include "gui/gui_environment.h"
#include "gui/gui_window.h"
#include "temporary_home.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QQuickItem>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kTypedCharacters = 5000;
constexpr int kTimeoutMs = 300000;
constexpr int kAfterLastKeyMs = 1000;

// Counts the key presses the window takes from the display.
class KeyCounter final : public QObject {
public:
    int pressed = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++pressed;
        return false;
    }
};

struct Typing {
    qint64 keysHandledMs = -1;
    int framesWhileTyping = 0;
    int framesAfterLastKey = 0;
    qsizetype length = 0;
};

Typing typeInto(gui::GuiWindow &window, QQuickItem *input)
{
    input->forceActiveFocus();
    window.settle();
    QString text;
    for (int i = 0; i < kTypedCharacters; ++i)
        text += QChar(u'a' + i % 26);
    KeyCounter keys;
    window.window()->installEventFilter(&keys);
    gui::FrameTimeRecorder recorder(window.window());
    recorder.start();
    QElapsedTimer elapsed;
    elapsed.start();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), text});
    Typing typing;
    if (window.waitUntil([&] { return keys.pressed >= kTypedCharacters; }, std::chrono::milliseconds(kTimeoutMs)))
        typing.keysHandledMs = elapsed.elapsed();
    typing.framesWhileTyping = recorder.frames();
    // No frame is asked for here: what comes, the field's own updates drew.
    QTest::qWait(kAfterLastKeyMs);
    recorder.stop();
    typing.framesAfterLastKey = recorder.frames() - typing.framesWhileTyping;
    window.window()->removeEventFilter(&keys);
    xdotool.waitForFinished();
    typing.length = input->property("text").toString().size();
    return typing;
}

void report(const char *field, const Typing &typing)
{
    std::printf("%s_text_length=%lld\n", field, static_cast<long long>(typing.length));
    std::printf("%s_frames_while_typing=%d\n", field, typing.framesWhileTyping);
    std::printf("%s_frames_after_last_key=%d\n", field, typing.framesAfterLastKey);
    std::printf("%s_keys_handled_ms=%lld\n", field, static_cast<long long>(typing.keysHandledMs));
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const gui::GuiProcess process(argc, argv);
    if (!process.ready()) {
        std::fprintf(stderr, "the text entry benchmark needs a display: %s\n", qPrintable(process.error()));
        return 1;
    }
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0) {
        std::fprintf(stderr, "the text entry benchmark types through xdotool, which is missing (scripts/setup installs it)\n");
        return 1;
    }
    gui::GuiWindow window;
    window.loadType(QStringLiteral("LoginScreen"));
    const Typing email = typeInto(window, window.find(QStringLiteral("loginEmailInput")));
    window.loadType(QStringLiteral("ProfileTextField"), {{QStringLiteral("objectName"), QStringLiteral("profileName")}});
    const Typing name = typeInto(window, window.find(QStringLiteral("profileName-input")));
    report("email", email);
    report("profile_name", name);
    return email.keysHandledMs < 0 || name.keysHandledMs < 0 ? 1 : 0;
}
