#pragma once

// A fresh home folder for the whole test process: documents, settings, caches and the fallback keyring
// file all land there, so a test never reads or writes the user's own data. Made before the
// application object, removed when the process ends.
#include <QString>
#include <QTemporaryDir>

class TemporaryHome {
public:
    TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
