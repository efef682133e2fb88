// The host program: owns the process, the one window and the event loop, and runs the application
// library inside the window.
#include "host_platform.h"
#include "host_window.h"
#include "process_allocator.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>

#include <clocale>

namespace {
constexpr const char *kWindowTitle = "Orvik Player";
constexpr QPoint kWindowOrigin(10, 10);
constexpr QSize kWindowSize(1280, 720);
constexpr const char *kDataFolderName = "data";
} // namespace

int main(int argc, char **argv)
{
    host::configureAllocator();
    host::attachConsole();
    const std::vector<std::string> arguments = host::commandLineArguments(argc, argv);

    // The video item renders through OpenGL; this must be chosen before the application object exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    application.setApplicationName(QString::fromLatin1(kWindowTitle));
    // The window's closing stops the application first; the event loop ends once it has stopped.
    application.setQuitOnLastWindowClosed(false);
    // libmpv refuses to start under a locale whose decimal separator is a comma.
    std::setlocale(LC_NUMERIC, "C");

    host::enterComApartment();
    int exitCode = 1;
    {
        host::HostWindow window(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kDataFolderName)));
        if (window.create(QString::fromLatin1(kWindowTitle), kWindowOrigin, kWindowSize, arguments)) {
            const host::StopRequestWatch stopRequests([&window] { window.requestStop(); });
            exitCode = application.exec();
        }
    }
    host::leaveComApartment();
    return exitCode;
}
