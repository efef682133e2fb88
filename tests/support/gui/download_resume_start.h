#pragma once

// What a second start does with the downloads that the first one left paused: resumes each of them and
// waits for them to complete, as a user would from the downloads screen.
#include "gui/gui_window.h"

#include <QStringList>

#include <optional>

namespace gui {

struct ResumedDownloads {
    int resumed = 0;
    int completed = 0;
    // "<title>: <error>" of each that did not complete.
    QStringList failures;
};

// Prints the line "resumed=N completed=M failures=<lines joined by ' | '>"; false when none was paused.
bool reportResumedDownloads(GuiWindow &window);
std::optional<ResumedDownloads> parseResumedDownloadsLine(const QString &output);

} // namespace gui
