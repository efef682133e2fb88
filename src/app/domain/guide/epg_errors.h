#pragma once

// The failures of a guide download and parse. Each has the text form that the reload code classifies and
// logs; none carries the guide's address.
#include <QString>

#include <stdexcept>

namespace EpgErrorCodes {
inline const QString downloadTooLarge = QStringLiteral("EPG_DOWNLOAD_TOO_LARGE");
inline const QString decompressedTooLarge = QStringLiteral("EPG_DECOMPRESSED_TOO_LARGE");
inline const QString archiveRatioTooLarge = QStringLiteral("EPG_ARCHIVE_RATIO_TOO_LARGE");
inline const QString archiveTooManyEntries = QStringLiteral("EPG_ARCHIVE_TOO_MANY_ENTRIES");
} // namespace EpgErrorCodes

class EpgException : public std::runtime_error {
public:
    explicit EpgException(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
    QString toString() const { return QString::fromStdString(what()); }
};

// A payload beyond one of the size budgets; "<code>: <message>".
class EpgStreamLimitException final : public EpgException {
public:
    EpgStreamLimitException(QString code, QString message)
        : EpgException(code + QStringLiteral(": ") + message)
        , m_code(std::move(code))
        , m_message(std::move(message))
    {
    }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }

    static EpgStreamLimitException downloadTooLarge(qint64 limit);
    static EpgStreamLimitException decompressedTooLarge(qint64 limit);

private:
    QString m_code;
    QString m_message;
};

class EpgGzipDecodeException final : public EpgException {
public:
    explicit EpgGzipDecodeException(const QString &message)
        : EpgException(QStringLiteral("EpgGzipDecodeException: ") + message)
    {
    }
};

class EpgEmptyResponseException final : public EpgException {
public:
    EpgEmptyResponseException()
        : EpgException(QStringLiteral("EpgEmptyResponseException: Réponse EPG vide"))
    {
    }
};

// The whole-guide parse failed on the document.
class EpgXmlParseException final : public EpgException {
public:
    explicit EpgXmlParseException(const QString &message)
        : EpgException(QStringLiteral("EpgXmlParseException: ") + message)
    {
    }
};

// A failure without a class of its own (archive and format cases); "Exception: <message>".
class EpgFormatException final : public EpgException {
public:
    explicit EpgFormatException(const QString &message)
        : EpgException(QStringLiteral("Exception: ") + message)
    {
    }
};

// The XML reader refused the document: a syntax error, an entity declaration, or a document that is no
// XMLTV guide.
class XmltvSyntaxException final : public EpgException {
public:
    explicit XmltvSyntaxException(const QString &message)
        : EpgException(QStringLiteral("XmltvSyntaxException: ") + message)
    {
    }
};

// A newer import of the same source took over; never leaves the import job.
class EpgStreamCancelledException final : public EpgException {
public:
    EpgStreamCancelledException()
        : EpgException(QStringLiteral("EPG_STREAM_CANCELLED"))
    {
    }
};

// The text form of any failure of the guide road, for logs and wrapping messages.
QString epgErrorText(const std::exception_ptr &error);
