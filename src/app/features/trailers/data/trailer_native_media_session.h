#pragma once

// The thin layer under a trailer media session: one engine player and its video output, each
// operation mapping onto the engine. Its signals drop repeated values.
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class EngineVideoOutput;

class TrailerNativeMediaSession : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Loads the address as the only entry without starting it.
    virtual QCoro::Task<> open(QString url) = 0;
    // Adds the address as an outside audio track and selects it.
    virtual QCoro::Task<> setAudioSource(QString url) = 0;
    // 0..100
    virtual QCoro::Task<> setVolume(double volume) = 0;
    virtual QCoro::Task<> disableLooping() = 0;
    virtual QCoro::Task<> play() = 0;
    // Completes once the video output has shown its first frame; fails when the player goes first.
    virtual QCoro::Task<> waitUntilFirstFrameRendered() = 0;
    virtual EngineVideoOutput *videoOutput() const = 0;
    virtual QCoro::Task<> dispose() = 0;

signals:
    void playingChanged(bool playing);
    void completedChanged(bool completed);
    void errorReported(const QString &error);
};

class TrailerNativeMediaFactory {
public:
    virtual ~TrailerNativeMediaFactory() = default;
    virtual std::unique_ptr<TrailerNativeMediaSession> create() = 0;
};
