/*
 * Reads whether the message shows, sends one Back and checks that the window did what the reading
 * promised: closed if it showed, stayed open with the message back if it did not.
 */
#include "gui/exit_message_check.h"

#include <QTest>

namespace gui {
namespace {

// Past the 2 s of the exit window, with room to spare for a busy machine.
constexpr std::chrono::milliseconds kPastTheExitWindow{2500};

} // namespace

::testing::AssertionResult secondBackAgreesWithTheMessage(GuiWindow &window, const std::function<bool()> &messageShows)
{
    window.settle(kPastTheExitWindow);
    const bool shown = messageShows();
    // Sent straight after the reading, as an event loop turn in between could hide the message and
    // make `shown` stale.
    QTest::keyClick(window.window(), Qt::Key_Escape);
    if (shown) {
        if (window.waitUntil([&] { return !window.window()->isVisible(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the message was still shown, yet Back did not quit";
    }
    // Gives a wrong quit time to happen before the window is checked.
    window.settle();
    if (!window.window()->isVisible())
        return ::testing::AssertionFailure() << "Back quit with no message on screen";
    if (!messageShows())
        return ::testing::AssertionFailure() << "Back after the exit window did not show the message again";
    return ::testing::AssertionSuccess();
}

} // namespace gui
