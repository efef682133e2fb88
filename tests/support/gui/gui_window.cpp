#include "gui/gui_window.h"

#include "core/input/reflex_activation_guard.h"
#include "core/input/remote_keys.h"
#include "core/providers/provider_container.h"
#include "gui/bounded_step.h"
#include "shared/theme/app_fonts.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/responsive.h"
#include "test_locations.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QQmlComponent>
#include <QQmlIncubationController>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

extern "C" int orvik_app_main(engine::EngineHandle *handle, int argc, const char *const *argv);
extern "C" void orvik_app_stop(engine::EngineHandle *handle, engine::AppStopped onStopped, void *context);

namespace gui {
namespace {

constexpr QPoint kWindowOrigin(10, 10);
constexpr QRgb kBackgroundColor = 0xFF0B0B0F;
// A window maps in milliseconds alone; a loaded X server and compositor-less Xvfb can take seconds.
constexpr int kExposeBoundMs = 60'000;
void (*engineObserver)(QQmlEngine &) = nullptr;

// The first item below `item` still on its way to the state the next key depends on: a stack view in a
// page transition or a loader still building its component. Null when every one has arrived.
QQuickItem *findMoving(QQuickItem *item)
{
    constexpr int kLoaderLoading = 2;
    if (item->inherits("QQuickStackView") && item->property("busy").toBool())
        return item;
    if (item->inherits("QQuickLoader") && item->property("status").toInt() == kLoaderLoading)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *moving = findMoving(child))
            return moving;
    return nullptr;
}

} // namespace

QQuickItem *findByName(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findByName(child, objectName))
            return found;
    return nullptr;
}

void GuiWindow::observeEngines(void (*observer)(QQmlEngine &))
{
    engineObserver = observer;
}

GuiWindow::GuiWindow(QSize size)
    : m_engine(std::make_unique<QQmlEngine>()), m_window(std::make_unique<QQuickWindow>())
{
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (engineObserver)
        engineObserver(*m_engine);
    m_window->setTitle(QStringLiteral("Orvik Player"));
    m_window->setColor(QColor::fromRgba(kBackgroundColor));
    m_window->setGeometry(QRect(kWindowOrigin, size));
    // The pointer rests above and left of the window, so no view reacts to a hover no test asked for.
    QCursor::setPos(m_window->screen(), QPoint(0, 0));
    m_assetFolder = QByteArray(ORVIK_BUILD_DIR "/data/assets");
    m_handle = {m_engine.get(), m_window.get(), &m_messenger, m_assetFolder.constData()};
    // A loaded component gets what start-up gives the root view: the shipped fonts and window metrics.
    AppFonts::install(QString::fromUtf8(m_assetFolder));
    Responsive::instance().trackWindow(m_window.get());
    AppTheme::instance().watchInput();
    m_window->show();
    m_window->requestActivate();
    // The first exposure starts the render thread and waits for its first frame.
    const BoundedStep step("showing the test window", std::chrono::milliseconds(kExposeBoundMs) + BoundedStep::kBound);
    if (!QTest::qWaitForWindowExposed(m_window.get(), kExposeBoundMs))
        throw std::runtime_error("the test window was not exposed within " + std::to_string(kExposeBoundMs / 1000) + " s");
}

GuiWindow::~GuiWindow()
{
    // The window's end waits for its render thread to stop.
    const BoundedStep step("closing the test window");
    const auto children = m_window->contentItem()->childItems();
    // The popup layer stays: popups of the next content find it again.
    for (QQuickItem *child : children) {
        if (!child->inherits("QQuickOverlay"))
            delete child;
    }
    // What the views handed over for later deletion (a Loader's item) goes before the engine it runs on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The state holders the views used end while Qt is still there, as when the player stops.
    providerContainer().disposeAll();
    m_window.reset();
    m_engine.reset();
}

bool GuiWindow::startPlayer(const QStringList &arguments)
{
    std::vector<QByteArray> utf8;
    for (const QString &argument : arguments)
        utf8.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &argument : utf8)
        argv.push_back(argument.constData());
    return orvik_app_main(&m_handle, static_cast<int>(argv.size()), argv.data()) == 0;
}

bool GuiWindow::stopPlayer(std::chrono::milliseconds timeout)
{
    std::optional<int> exitCode;
    orvik_app_stop(&m_handle, [](void *context, int code) { *static_cast<std::optional<int> *>(context) = code; }, &exitCode);
    return waitUntil([&] { return exitCode.has_value(); }, timeout) && *exitCode == 0;
}

QQuickItem *GuiWindow::load(const QUrl &url, const QVariantMap &properties)
{
    QQmlComponent component(m_engine.get(), url);
    // Qt 6.4 crashes when a component that failed to compile is created with initial properties.
    if (component.isError())
        throw std::runtime_error("cannot compile " + url.toString().toStdString() + ": " + component.errorString().toStdString());
    QObject *object = component.createWithInitialProperties(properties);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        throw std::runtime_error("cannot create " + url.toString().toStdString() + ": " +
                                 component.errorString().toStdString());
    }
    QQuickItem *content = m_window->contentItem();
    const auto children = content->childItems();
    // The popup layer stays: popups of the next content find it again.
    for (QQuickItem *child : children)
        if (!child->inherits("QQuickOverlay"))
            delete child;
    item->setParent(content);
    item->setParentItem(content);
    item->setSize(content->size());
    QObject::connect(content, &QQuickItem::widthChanged, item, [item, content] { item->setWidth(content->width()); });
    QObject::connect(content, &QQuickItem::heightChanged, item, [item, content] { item->setHeight(content->height()); });
    settle();
    return item;
}

QQuickItem *GuiWindow::loadType(const QString &typeName, const QVariantMap &properties)
{
    return load(QUrl(QStringLiteral("qrc:/qt/qml/Orvik/%1.qml").arg(typeName)), properties);
}

void GuiWindow::resize(QSize size)
{
    m_window->resize(size);
    waitUntil([&] { return m_window->size() == size; }, std::chrono::seconds(2));
    settle();
}

void GuiWindow::press(int key, Qt::KeyboardModifiers modifiers, int times)
{
    for (int i = 0; i < times; ++i) {
        waitUntilArrived();
        const bool activation = remote_keys::isActivationKey(key);
        if (activation && m_sinceActivation) {
            const auto pace = ReflexActivationGuard::kRunGap + std::chrono::milliseconds(100);
            const auto gone = std::chrono::milliseconds(m_sinceActivation->elapsed());
            if (gone < pace)
                settle(pace - gone);
        }
        // Testlib knows no character of the remote and media keys (Back, channel and play keys and
        // above): they go without one, as a remote sends them.
        const BoundedStep step("delivering the key " + QKeySequence(key).toString().toStdString());
        if (key >= Qt::Key_Back)
            QTest::sendKeyEvent(QTest::Click, m_window.get(), static_cast<Qt::Key>(key), QString(), modifiers);
        else
            QTest::keyClick(m_window.get(), static_cast<Qt::Key>(key), modifiers);
        if (activation)
            m_sinceActivation.emplace().start();
        else
            m_sinceActivation.reset();
        settle(std::chrono::milliseconds(30));
    }
    settle();
    waitUntilArrived();
}

void GuiWindow::type(const QString &text)
{
    waitUntilArrived();
    for (const QChar character : text) {
        const BoundedStep step("delivering the typed key " + QString(character).toStdString());
        QTest::keyClick(m_window.get(), character.toLatin1());
    }
    settle();
}

QQuickItem *GuiWindow::focusedItem() const
{
    return m_window->activeFocusItem();
}

QString GuiWindow::focusedName() const
{
    for (QQuickItem *item = focusedItem(); item; item = item->parentItem())
        if (!item->objectName().isEmpty())
            return item->objectName();
    return {};
}

bool GuiWindow::focusIsInside(const QString &objectName) const
{
    for (QQuickItem *item = focusedItem(); item; item = item->parentItem())
        if (item->objectName() == objectName)
            return true;
    return false;
}

QQuickItem *GuiWindow::find(const QString &objectName) const
{
    if (QQuickItem *shown = findByName(m_window->contentItem(), objectName))
        return shown;
    // Items in the popup layer are not below the content item; their owners are.
    return m_window->contentItem()->findChild<QQuickItem *>(objectName);
}

bool GuiWindow::waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    // An event handler that blocks (a frame that waits for a stuck render thread) would keep the loop
    // below from ever looking at the time again.
    const BoundedStep step("the event loop, while waiting up to " + std::to_string(timeout.count()) + " ms for a state",
                           timeout + BoundedStep::kBound);
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QTest::qWait(10);
    }
    return true;
}

void GuiWindow::waitUntilArrived(std::chrono::milliseconds timeout)
{
    QQuickItem *moving = nullptr;
    const bool arrived = waitUntil([&] {
        m_window->update();
        moving = findMoving(m_window->contentItem());
        return moving == nullptr;
    }, timeout);
    if (!arrived) {
        std::fprintf(stderr, "after %lld ms, %s \"%s\" is still moving; the key goes now\n",
                     static_cast<long long>(timeout.count()), moving->metaObject()->className(), qPrintable(moving->objectName()));
        return;
    }
    // What arrived, and a list whose model just changed, lay out and hand out the focus in the next frame.
    settle(std::chrono::milliseconds(0));
}

void GuiWindow::settle(std::chrono::milliseconds atLeast)
{
    // The render thread emits frameSwapped, and may still be in it after the disconnect: the flag belongs
    // to the connection, not to this stack.
    const auto swapped = std::make_shared<std::atomic_bool>(false);
    const auto connection = QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, [swapped] { *swapped = true; });
    m_window->update();
    {
        const BoundedStep step("the event loop, while letting events through", atLeast + BoundedStep::kBound);
        QTest::qWait(static_cast<int>(atLeast.count()));
    }
    // Views built in the background over several frames (a destination just switched to) are still on
    // their way: the frame that counts is one drawn after they are complete.
    QQmlIncubationController *incubation = m_engine->incubationController();
    if (incubation && incubation->incubatingObjectCount() > 0) {
        waitUntil([&] { return incubation->incubatingObjectCount() == 0; }, std::chrono::seconds(10));
        *swapped = false;
        m_window->update();
    }
    waitUntil([&] { return swapped->load(); }, std::chrono::seconds(2));
    QObject::disconnect(connection);
}

QImage GuiWindow::grab()
{
    settle();
    // The render thread draws the picture while this thread waits for it.
    const BoundedStep step("grabbing the window's picture");
    return m_window->grabWindow();
}

QString GuiWindow::shotFolder()
{
    const QString folder = QStringLiteral(ORVIK_BUILD_DIR "/gui-shots");
    QDir().mkpath(folder);
    return folder;
}

QString GuiWindow::shot(const QString &name)
{
    const QString path = QDir(shotFolder()).filePath(name + QStringLiteral(".png"));
    grab().save(path);
    return path;
}

} // namespace gui
