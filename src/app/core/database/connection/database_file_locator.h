#pragma once

// Where the database file lies: ".orvikPlayer/orvik_player.sqlite" under the documents directory. A
// database that earlier versions kept directly in the documents directory is moved into place once.
#include <QString>

class DatabaseFileLocator {
public:
    static constexpr auto kFolderName = ".orvikPlayer";
    static constexpr auto kFileName = "orvik_player.sqlite";

    explicit DatabaseFileLocator(QString documentsDirectory);

    // Creates the folder when missing and moves a legacy database in; throws AppException on failure.
    QString resolve() const;

    QString targetPath() const;
    QString legacyPath() const;

private:
    void moveLegacyDatabase() const;

    QString m_documentsDirectory;
};
