#pragma once

// The classified outcome of failed guide reloads: one source's failure, the failures of a reload cycle
// together, the automatic-retry block that a size limit sets, and the per-source progress of a
// channel-by-channel load.
#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

struct EpgChannelLoadProgress {
    int loaded = 0;
    int total = 0;

    bool operator==(const EpgChannelLoadProgress &) const = default;
    QString toString() const;
};

struct EpgSourceReloadFailure {
    qint64 sourceId = 0;
    // The error's class ("EpgStreamLimitException", "HttpClientError", ...).
    QString errorType;
    // A size-limit code, or the kind of a failed request; none for other errors.
    std::optional<QString> code;
    std::optional<QString> blocked;

    static EpgSourceReloadFailure fromError(qint64 sourceId, const std::exception_ptr &error);
    // "<id>:<code>", or "<id>:<errorType>" without a code.
    QString toString() const;
    bool operator==(const EpgSourceReloadFailure &) const = default;
};

namespace EpgAutomaticRetryBlock {
// The code of a download or decoded size limit; none for every other error (archive limits included).
std::optional<QString> reasonFor(const std::exception_ptr &error);
} // namespace EpgAutomaticRetryBlock

// The name of an error's class, as failures and traces report it.
QString epgErrorTypeName(const std::exception_ptr &error);

class EpgSourcesReloadException : public std::runtime_error {
public:
    explicit EpgSourcesReloadException(QList<EpgSourceReloadFailure> failures);
    const QList<EpgSourceReloadFailure> &failures() const { return m_failures; }
    QString toString() const;

private:
    QList<EpgSourceReloadFailure> m_failures;
};
