#pragma once

// What the start-up failure view can do about a data file that stops the start: keep it aside, under a
// new name beside it, so that the next start begins with a new file and nothing is lost.
#include <QObject>
#include <QString>

class StartupFailureActions : public QObject {
    Q_OBJECT

public:
    explicit StartupFailureActions(QString filePath, QObject *parent = nullptr);

    // Gives the path the file is kept under, or the empty text when it could not be moved.
    Q_INVOKABLE QString moveAside();

private:
    QString m_filePath;
};
