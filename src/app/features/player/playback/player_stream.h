#pragma once

// The player's events. Each value signal repeats no value twice in a row; `error` passes every error
// text of the engine.
#include <QObject>

#include <chrono>

class PlayerStream final : public QObject {
    Q_OBJECT

signals:
    void playingChanged(bool playing);
    void bufferingChanged(bool buffering);
    // The end of the file was reached.
    void completedChanged(bool completed);
    void positionChanged(std::chrono::milliseconds position);
    void bufferChanged(std::chrono::milliseconds buffer);
    void durationChanged(std::chrono::milliseconds duration);
    void error(const QString &text);
    // The subtitle line that the view draws now (the engine draws none itself).
    void subtitleTextChanged(const QString &text);
};
