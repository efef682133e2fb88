#pragma once

// One real window for a GUI test, made as the host makes it: a Quick window with its QML engine and a
// messenger. A test either starts the whole application in it (the real container and root view) or
// loads one QML component, then drives it with keys as a user would, asks what has focus and saves
// screenshots into the build folder's gui-shots/.
#include "engine/binary_messenger.h"
#include "engine/engine_handle.h"
#include "gui/frame_time_recorder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace gui {

class GuiWindow {
public:
    static constexpr QSize kDesktopSize{1280, 720};

    explicit GuiWindow(QSize size = kDesktopSize);
    // Every window made from now on hands its engine to `observer` first (the GUI tests check its warnings).
    static void observeEngines(void (*observer)(QQmlEngine &));
    ~GuiWindow();
    GuiWindow(const GuiWindow &) = delete;
    GuiWindow &operator=(const GuiWindow &) = delete;

    QQuickWindow *window() const { return m_window.get(); }
    QQmlEngine *engine() const { return m_engine.get(); }
    engine::BinaryMessenger &messenger() { return m_messenger; }

    // Runs the application's entry point in this window, as the host does; false when it refuses.
    bool startPlayer(const QStringList &arguments = {});
    // Stops the application as the host does when the window closes: views removed, services released,
    // database closed. False when it did not stop in time or reported a failure.
    bool stopPlayer(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Makes the component at `url` (a "qrc:/qt/qml/Orvik/X.qml" address) the window's only content.
    QQuickItem *load(const QUrl &url, const QVariantMap &properties = {});
    // The same for a type of the application's QML module, by name ("MainLayout").
    QQuickItem *loadType(const QString &typeName, const QVariantMap &properties = {});

    void resize(QSize size);

    // Keys go to the window, so the whole focus chain sees them as it sees a user's key. Each key waits
    // first, and the last one after it, until the window has arrived (`waitUntilArrived`). An OK that
    // follows another comes at a user's pace, past the gap within which the player takes it for a
    // remote's key repeat (a test of such runs sends its keys itself).
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1);
    void type(const QString &text);

    QQuickItem *focusedItem() const;
    // The object name of the focused item, or of its nearest named ancestor; empty when nothing has focus.
    QString focusedName() const;
    bool focusIsInside(const QString &objectName) const;
    // The first item with this object name in the window (the popup layer included), or null.
    QQuickItem *find(const QString &objectName) const;

    // Runs the event loop until `condition` holds; false when `timeout` passed first. The default bound is
    // far beyond what a step takes alone: on a busy machine a window waits long for the processor, and
    // only a state that never comes should fail the test.
    bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Runs the event loop until no page transition or loading loader is left in the window, then lets
    // one more frame through (so pending layouts are done). Past `timeout` it says what still moves.
    void waitUntilArrived(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Lets pending events, bindings and at least one frame go through.
    void settle(std::chrono::milliseconds atLeast = std::chrono::milliseconds(150));

    QImage grab();
    // Saves a PNG named `name`.png into gui-shots/ and returns its path.
    QString shot(const QString &name);

    static QString shotFolder();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    engine::BinaryMessenger m_messenger;
    QByteArray m_assetFolder;
    engine::EngineHandle m_handle;
    // Since the last OK that `press` sent, none while the last key was another one.
    std::optional<QElapsedTimer> m_sinceActivation;
};

// The first item with this object name at or below `item` in its item tree, or null.
QQuickItem *findByName(QQuickItem *item, const QString &objectName);

} // namespace gui
