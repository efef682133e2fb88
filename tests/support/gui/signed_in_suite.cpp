#include "gui/signed_in_suite.h"

#include "gui/signed_in_player.h"

#include <stdexcept>

namespace gui {

void SignedInSuite::startSuite(DevBackendProcess::DemoMedia demoMedia)
{
    s_backend = std::make_unique<DevBackendProcess>(QStringList(), demoMedia);
    s_window = std::make_unique<GuiWindow>();
    if (!startInProfile(*s_window, *s_backend))
        throw std::runtime_error("the player did not reach the signed-in screens");
    // The main layout puts the focus on Home once it has settled; a page opened before would lose it.
    if (!s_window->waitUntil([] { return s_window->focusedName() == QLatin1String("homeTab"); },
                             std::chrono::seconds(30)))
        throw std::runtime_error("the main layout did not take the focus");
}

void SignedInSuite::TearDownTestSuite()
{
    // The window first: the player it runs talks to the backend until it stops.
    s_window.reset();
    s_backend.reset();
}

} // namespace gui
