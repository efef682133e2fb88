#pragma once

// Generates the demo source's clips with ffmpeg into the media folder, once: a folder that holds the
// completion mark is left alone at later starts.
#include <QString>

namespace DemoMedia {

// Runs in the calling thread and takes a few seconds; false (with a log line) when ffmpeg is missing
// or fails, in which case the next start tries again.
bool ensureGenerated(const QString &mediaDirectory);
bool isGenerated(const QString &mediaDirectory);

} // namespace DemoMedia
