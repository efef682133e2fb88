#pragma once

// One signed-in player shared by the tests of a suite: the development backend and the window start
// once, in the demo profile with the demo source, and every test of the suite begins in the main layout
// with the focus on home's tab. A suite that needs the demo clips starts with `startSuite(generated)`
// from its own SetUpTestSuite.
#include "dev_backend_process.h"
#include "gui/gui_window.h"

#include <gtest/gtest.h>

#include <memory>

namespace gui {

class SignedInSuite : public ::testing::Test {
protected:
    // Throws when the player did not reach the main layout or its focus.
    static void startSuite(DevBackendProcess::DemoMedia demoMedia = DevBackendProcess::DemoMedia::skipped);
    static void SetUpTestSuite() { startSuite(); }
    static void TearDownTestSuite();

    static GuiWindow &window() { return *s_window; }
    static DevBackendProcess &backend() { return *s_backend; }

private:
    static inline std::unique_ptr<DevBackendProcess> s_backend;
    static inline std::unique_ptr<GuiWindow> s_window;
};

} // namespace gui
