#pragma once

// Runs an outside tool (ffmpeg) to its end in the calling thread.
#include <QString>
#include <QStringList>

namespace ChildProcess {

// True when the program ran and exited with 0.
bool run(const QString &program, const QStringList &arguments);

} // namespace ChildProcess
