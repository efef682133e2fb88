#include "core/storage/private_files.h"

#include <QDir>
#include <QFile>

namespace PrivateFiles {

// Tightening the mode is best effort: where the system keeps no such modes, the folder still serves.
bool makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, kFolder);
    return true;
}

bool makeFile(const QString &path)
{
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    QFile::setPermissions(path, kFile);
    return true;
}

} // namespace PrivateFiles
