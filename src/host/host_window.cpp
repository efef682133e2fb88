/*
 * Builds the window with its QML engine and update channel, then loads the application library and
 * calls its entry point with a handle to what the host owns. An accepted close, a lost native
 * window and a stop request all lead to stop(), which asks the library once to end. The library
 * answers through stopped(), and only that leaves the event loop. The handle and the asset path
 * are members because the library is given pointers to them.
 */
#include "host_window.h"

#include <QDir>
#include <QCloseEvent>
#include <QGuiApplication>

#include <cstdio>

namespace host {
namespace {

constexpr const char *kAppLibraryName = "app.so";
constexpr const char *kAssetFolderName = "assets";
constexpr const char *kUpdateFolderName = "windows-update";
// Painted before the first frame of the application, so the window never flashes white.
constexpr QRgb kBackgroundColor = 0xFF0B0B0F;

InstallEnvironment installEnvironment(const QWindow *owner)
{
    return {
        [] { return executablePath(); },
        [](const std::string &path) { return isRegularFile(path); },
        [owner](const std::string &installer, const std::string &parameters) {
            // The native id is read when the installer starts, not when the environment is built,
            // so the window has to be alive at that moment.
            return startInstaller(installer, parameters, reinterpret_cast<void *>(owner->winId()));
        },
        [] { return processId(); },
        QDir(QDir::tempPath()).filePath(QString::fromLatin1(kUpdateFolderName)).toStdString(),
        pathSeparator(),
    };
}

// The main window, which stops the application once the user (or the update) has closed it.
class StoppingWindow final : public QQuickWindow {
public:
    explicit StoppingWindow(std::function<void()> onClosed) : m_onClosed(std::move(onClosed)) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QQuickWindow::closeEvent(event);
        // The base class has run first, because a handler may refuse the close; a refused close
        // must not stop the application.
        if (event->isAccepted())
            m_onClosed();
    }

private:
    std::function<void()> m_onClosed;
};

} // namespace

HostWindow::HostWindow(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

HostWindow::~HostWindow()
{
    // Users go before what they use: the channel's callback and the loss watch refer to the
    // window, and the window is released before the QML engine.
    m_updateChannel.reset();
    m_windowLoss.reset();
    m_window.reset();
    m_qmlEngine.reset();
}

bool HostWindow::create(const QString &title, QPoint origin, QSize size, const std::vector<std::string> &arguments)
{
    m_qmlEngine = std::make_unique<QQmlEngine>();
    m_window = std::make_unique<StoppingWindow>([this] { stop(); });
    m_window->setTitle(title);
    m_window->setColor(QColor::fromRgba(kBackgroundColor));
    // Logical pixels: Qt scales them to the monitor's DPI and follows DPI changes.
    m_window->setGeometry(QRect(origin, size));
    // Creates the native window while it is still hidden, so the theme and the loss watch have a
    // handle to work on before anything is shown.
    m_window->create();
    applyTitleBarTheme(reinterpret_cast<void *>(m_window->winId()));
    m_windowLoss = std::make_unique<NativeWindowLossWatch>(reinterpret_cast<void *>(m_window->winId()), [this] { stop(); });

    m_updateChannel = std::make_unique<UpdateChannel>(m_messenger, UpdateInstallHandler(installEnvironment(m_window.get())), [this] {
        // Queued, so the window closes from the event loop and not inside the channel's own
        // callback.
        QMetaObject::invokeMethod(m_window.get(), &QWindow::close, Qt::QueuedConnection);
    });

    // The entry point runs before show(); when it fails, this function returns without showing the
    // window.
    if (!startApplication(arguments))
        return false;
    m_window->show();
    return true;
}

bool HostWindow::startApplication(const std::vector<std::string> &arguments)
{
    m_appLibrary.setFileName(QDir(m_dataFolder).filePath(QString::fromLatin1(kAppLibraryName)));
    if (!m_appLibrary.load()) {
        std::fprintf(stderr, "[Host] cannot load the application library: %s\n",
                     qPrintable(m_appLibrary.errorString()));
        return false;
    }
    const auto entry =
        reinterpret_cast<engine::AppEntryPoint>(m_appLibrary.resolve(engine::kAppEntryPointSymbol));
    m_stopApplication = reinterpret_cast<engine::AppStopPoint>(m_appLibrary.resolve(engine::kAppStopSymbol));
    // The stop point is required up front, since an application started without it could not be
    // asked to end.
    if (!entry || !m_stopApplication) {
        std::fprintf(stderr, "[Host] the application library lacks its entry or stop point\n");
        return false;
    }

    // Kept in a member because the handle holds only a pointer into these bytes, which a local
    // would take away on return.
    m_assetFolder = QDir(m_dataFolder).filePath(QString::fromLatin1(kAssetFolderName)).toUtf8();
    m_handle = {m_qmlEngine.get(), m_window.get(), &m_messenger, m_assetFolder.constData()};

    // The array lives only until this function returns, and its pointers refer to the caller's
    // strings.
    std::vector<const char *> argv;
    argv.reserve(arguments.size());
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    // Zero from the entry point means that start-up was launched; any other value makes create()
    // fail.
    return entry(&m_handle, static_cast<int>(argv.size()), argv.data()) == 0;
}

void HostWindow::requestStop()
{
    // Posted to the window's thread, because stop() hides the window and the request may come from
    // another thread.
    QMetaObject::invokeMethod(m_window.get(), [this] { stop(); }, Qt::QueuedConnection);
}

void HostWindow::stop()
{
    // One shutdown can have several triggers, for example a close followed by a system request;
    // only the first reaches the library.
    if (m_stopping)
        return;
    m_stopping = true;
    m_window->hide();
    m_stopApplication(&m_handle, &HostWindow::stopped, this);
}

void HostWindow::stopped(void *, int exitCode)
{
    // Makes exec() return with the application's own code; the context is not needed for that.
    QCoreApplication::exit(exitCode);
}

} // namespace host
