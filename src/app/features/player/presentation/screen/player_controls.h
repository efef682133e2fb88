#pragma once

// The visible surface of the screen beyond its data: the controls overlay with its 5 s hide timer and
// the focus moves that go with it, play and pause, seeking, full screen, the picture display mode, the
// volume overlay of the wheel, the touch-seek feedback, and the transport values (position, duration,
// buffer, playing) thinned to what the view redraws.
#include "features/player/domain/controls/wheel_volume_steps.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;
class DesktopWindowControl;
class DisplayKeepAwake;
class EnginePlayerScreenState;
class PlaybackUiStreams;

class PlayerControls : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY changed)
    Q_PROPERTY(int displayMode READ displayMode NOTIFY changed)
    Q_PROPERTY(QString displayModeLabel READ displayModeLabel NOTIFY changed)
    Q_PROPERTY(bool volumeOverlayVisible READ volumeOverlayVisible NOTIFY changed)
    Q_PROPERTY(double volumeOverlayValue READ volumeOverlayValue NOTIFY changed)
    Q_PROPERTY(int touchSeekDirection READ touchSeekDirection NOTIFY changed)
    Q_PROPERTY(int touchSeekSeconds READ touchSeekSeconds NOTIFY changed)
    Q_PROPERTY(int touchSeekTapCount READ touchSeekTapCount NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY transportChanged)
    Q_PROPERTY(double positionSeconds READ positionSeconds NOTIFY transportChanged)
    Q_PROPERTY(double durationSeconds READ durationSeconds NOTIFY transportChanged)
    Q_PROPERTY(double bufferedSeconds READ bufferedSeconds NOTIFY transportChanged)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY transportChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY transportChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY transportChanged)

public:
    static constexpr std::chrono::seconds kHideAfter{5};
    static constexpr std::chrono::milliseconds kVolumeOverlayDuration{1400};
    static constexpr std::chrono::milliseconds kTouchSeekStreak{900};
    static constexpr int kVolumeStep = 5;

    explicit PlayerControls(EnginePlayerScreenState &screen);
    ~PlayerControls() override;

    // The thinned streams of the current engine; made again for a new engine.
    void followPlayer();
    void cancelTimers();

    void showControlsOverlay(bool focusPlayPause);
    void startHideControlsTimer();
    void cancelHideControlsTimer();
    void hideControlsFromBackNavigation();
    void hideFromTap();
    void showFromHover();
    bool shouldIgnoreBackAfterControlsDismissal() const;
    void resetTvControlNavigationState() { m_tvNavigationActive = false; }
    void requestKeyboardFocus(bool postFrame = false);

    QCoro::Task<> togglePlayback();
    QCoro::Task<> seekPlayerTo(std::chrono::milliseconds target);
    QCoro::Task<> toggleFullscreen();
    QCoro::Task<> setDesktopFullscreen(bool fullscreen);
    void checkFullscreenState();
    QCoro::Task<> toggleVideoDisplayMode();
    void setKeepAwake(bool awake);

    QCoro::Task<> handleWheel(int steps);
    QCoro::Task<> handleTouchDoubleTap(double x, double width, int pointerKind);

    bool visible() const { return m_visible; }
    bool fullscreen() const { return m_fullscreen; }
    int displayMode() const;
    QString displayModeLabel() const;
    bool volumeOverlayVisible() const { return m_volumeOverlayVisible; }
    double volumeOverlayValue() const { return m_volumeOverlayValue; }
    int touchSeekDirection() const { return m_touchSeekDirection; }
    int touchSeekSeconds() const { return m_touchSeekSeconds; }
    int touchSeekTapCount() const { return m_touchSeekTapCount; }
    bool playing() const { return m_playing; }
    double positionSeconds() const { return double(m_position.count()); }
    double durationSeconds() const;
    double bufferedSeconds() const;
    bool showProgress() const;
    QString elapsedText() const;
    QString durationText() const;

    Q_INVOKABLE void tap();
    Q_INVOKABLE void hover();
    Q_INVOKABLE void interacted() { startHideControlsTimer(); }
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void seekBy(int seconds);
    Q_INVOKABLE void seekToSeconds(double seconds);
    Q_INVOKABLE void fullscreenToggle();
    Q_INVOKABLE void displayModeToggle();
    // The wheel's angle delta and, from a touchpad, its pixel delta (0 from a mouse), both positive
    // when the content moves down.
    Q_INVOKABLE void wheel(double deltaY, double pixelDeltaY = 0);
    // 0 mouse, 1 touch, 2 stylus, 3 inverted stylus.
    Q_INVOKABLE void doubleTap(double x, double width, int pointerKind);
    Q_INVOKABLE void tvNavigationMoved() { m_tvNavigationActive = true; startHideControlsTimer(); }

signals:
    void changed();
    void transportChanged();
    // The screen's own key node takes the focus (after the next frame when asked).
    void keyboardFocusRequested(bool postFrame);
    // The play/pause button takes the focus after the next frame.
    void playPauseFocusRequested();

private:
    void hideNow();
    void startVolumeOverlayTimer();

    EnginePlayerScreenState &m_screen;
    std::unique_ptr<DesktopWindowControl> m_window;
    std::unique_ptr<DisplayKeepAwake> m_keepAwake;
    std::unique_ptr<PlaybackUiStreams> m_streams;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_visible = true;
    std::unique_ptr<ClockTimer> m_hideTimer;
    std::optional<QDateTime> m_dismissedByBackAt;
    bool m_tvNavigationActive = false;
    bool m_fullscreen = false;
    bool m_volumeOverlayVisible = false;
    double m_volumeOverlayValue = 100;
    std::unique_ptr<ClockTimer> m_volumeOverlayTimer;
    WheelVolumeSteps m_wheelSteps;
    // The volume the wheel last asked for, until the engine reports it: steps that come faster than the
    // engine answers build on it instead of on a stale volume.
    std::optional<double> m_volumeAsked;
    int m_touchSeekDirection = 0;
    int m_touchSeekSeconds = 0;
    int m_touchSeekTapCount = 0;
    std::optional<std::chrono::milliseconds> m_lastTouchSeekTarget;
    std::unique_ptr<ClockTimer> m_touchSeekTimer;
    bool m_playing = false;
    std::chrono::seconds m_position{0};
    std::chrono::seconds m_buffer{0};
    std::chrono::milliseconds m_duration{0};
};
