#pragma once

// The generated clips as the server hands them out: files of the media folder and nothing outside it.
// A path that leaves the folder, through ".." or a symbolic link, is not found.
#include <httplib.h>

#include <QString>

#include <optional>

class MediaFolder {
public:
    explicit MediaFolder(const QString &path);

    // The real path of the regular file at `relativePath`, when it lies inside the folder.
    std::optional<QString> resolve(const QString &relativePath) const;
    // Answers with the file (the server applies byte ranges) or 404.
    void serve(const QString &relativePath, httplib::Response &response) const;

private:
    QString m_path;
};
