#include "temporary_home.h"

#include <QDir>

#include <stdexcept>

TemporaryHome::TemporaryHome()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    const QString home = m_dir.path();
    for (const char *folder : {"Documents", ".config", ".local/share", ".local/state", ".cache"})
        QDir(home).mkpath(QString::fromLatin1(folder));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/.local/state")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
    // A session bus would lead the secure store to the user's real keyring, and without any address
    // libdbus forks a bus launcher from a process full of threads (the sanitizer's allocator can be
    // locked in that child, which then hangs): an address that does not exist fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvik-test-bus");
}
