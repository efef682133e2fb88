#pragma once

// What a download request can fail with before anything is written, and the stored failures that
// name their cause.
#include <QString>

#include <exception>
#include <stdexcept>

// The stored failure of a download whose folder cannot be written: this text, then the folder.
inline constexpr auto kUnwritableFolderError = "folder_unwritable:";
// The stored failure of a download the disk had no room for.
inline constexpr auto kInsufficientStorageError = "insufficient_storage";
// The stored failures that no retry mends: the server no longer has the file, it refused the source's
// login, or the source whose login the address names was removed.
inline constexpr auto kFileGoneError = "file_gone";
inline constexpr auto kLoginRefusedError = "login_refused";
inline constexpr auto kSourceRemovedError = "source_removed";

class OfflineDownloadRejected : public std::exception {
public:
    const char *what() const noexcept override { return "Cannot start a new download in offline mode"; }
};

// The engine cannot be configured as downloads need it; downloads are refused.
class DownloadRuntimeUnavailable : public std::runtime_error {
public:
    explicit DownloadRuntimeUnavailable(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

class DownloadConcurrencyUnavailable : public DownloadRuntimeUnavailable {
public:
    explicit DownloadConcurrencyUnavailable(const QString &cause)
        : DownloadRuntimeUnavailable(QStringLiteral("Download concurrency cap unavailable: ") + cause)
    {
    }
};

// The free space of the downloads volume could not be measured.
class DownloadStorageUnavailable : public std::runtime_error {
public:
    explicit DownloadStorageUnavailable(const QString &errorType)
        : std::runtime_error(QStringLiteral("DownloadStorageUnavailable(%1)").arg(errorType).toStdString())
    {
    }
};

class DownloadStorageInsufficient : public std::runtime_error {
public:
    DownloadStorageInsufficient(qint64 availableBytes, qint64 requiredBytes)
        : std::runtime_error(QStringLiteral("DownloadStorageInsufficient(available=%1 required=%2)")
                                 .arg(availableBytes)
                                 .arg(requiredBytes)
                                 .toStdString())
    {
    }
};
