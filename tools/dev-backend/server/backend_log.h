#pragma once

// The development backend's console: one line per request and per notable event, never a secret.
#include <QString>

namespace BackendLog {
// Safe from any thread; lines never interleave.
void line(const QString &text);
}
