/*
 * Turns a downloaded guide body into XML bytes and picks the encoding to read them in. The link's
 * suffix and the body's first bytes decide between refusal, gzip inflation, ZIP extraction and
 * passing the bytes through. Both unpackers write into a BoundedOutputBuffer, so the limit is
 * checked on each piece produced rather than once at the end. Limit errors keep their own
 * exception type through the catch blocks, while other failures become gzip or format errors.
 */
#include "features/epg/data/download/epg_payload_decoder.h"

#include "core/utils/utf8_sequence.h"
#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/gzip_inflater.h"

#include <QUrl>

#include <zip.h>

#include <memory>

namespace {

constexpr qsizetype kZipReadSlice = 256 * 1024;

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    // The length test comes first because the loop indexes without checking; a body shorter than
    // the signature simply does not match.
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char byte : prefix) {
        if (static_cast<unsigned char>(bytes[i++]) != byte)
            return false;
    }
    return true;
}

bool isGzip(const QByteArray &bytes)
{
    return startsWith(bytes, {31, 139});
}

bool isZip(const QByteArray &bytes)
{
    return startsWith(bytes, {80, 75, 3, 4}) || startsWith(bytes, {80, 75, 5, 6}) || startsWith(bytes, {80, 75, 7, 8});
}

// Discarding closes an archive that was only read, with no attempt to write it back, and frees the
// source the archive took over.
struct ZipArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

QString zipErrorText(zip_error_t &error)
{
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QByteArray extractChosenEntry(zip_t *archive, qint64 archiveLength)
{
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    // An archive with 32 entries passes and one with 33 is refused, before any name is read.
    if (entries > EpgPayloadLimits::kMaxArchiveEntries)
        throw EpgStreamLimitException(EpgErrorCodes::archiveTooManyEntries,
                                      QStringLiteral("Archive entry count exceeds %1").arg(EpgPayloadLimits::kMaxArchiveEntries));
    if (entries <= 0)
        throw EpgFormatException(QStringLiteral("Archive ZIP vide"));
    std::optional<zip_uint64_t> firstFile;
    std::optional<zip_uint64_t> firstGuide;
    for (zip_uint64_t index = 0; index < zip_uint64_t(entries); ++index) {
        const char *raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw).toLower();
        // A name ending in a slash is a directory and has no data to extract.
        if (name.endsWith(u'/'))
            continue;
        if (!firstFile)
            firstFile = index;
        if (!firstGuide && (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".xmltv"))))
            firstGuide = index;
    }
    // The first .xml or .xmltv entry wins over the first file of any kind: from readme.txt, a.xml
    // and b.xml it takes a.xml, and from readme.txt alone it takes that.
    const std::optional<zip_uint64_t> chosen = firstGuide ? firstGuide : firstFile;
    if (!chosen)
        throw EpgFormatException(QStringLiteral("Aucun fichier exploitable dans le ZIP"));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, *chosen, 0, &stat) != 0)
        throw EpgFormatException(QString::fromUtf8(zip_strerror(archive)));
    // A size the archive does not give counts as 0, which passes both checks below and leaves the
    // limit to the output buffer.
    const qint64 size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
    qint64 compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
    if (compressed == 0)
        compressed = archiveLength;
    if (size > EpgPayloadLimits::kMaxDecodedBytes)
        throw EpgStreamLimitException::decompressedTooLarge(EpgPayloadLimits::kMaxDecodedBytes);
    // A compressed size of 1,000 bytes allows a declared size of up to 200,000; 200,001 is
    // refused.
    if (compressed > 0 && compressed * EpgPayloadLimits::kMaxCompressionRatio < size)
        throw EpgStreamLimitException(EpgErrorCodes::archiveRatioTooLarge,
                                      QStringLiteral("Archive compression ratio exceeds %1")
                                          .arg(EpgPayloadLimits::kMaxCompressionRatio));
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, *chosen, 0));
    if (!file)
        throw EpgFormatException(QString::fromUtf8(zip_strerror(archive)));
    // The sizes the archive declares may lie: the output is bounded on its own.
    BoundedOutputBuffer output;
    QByteArray slice(kZipReadSlice, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), slice.data(), zip_uint64_t(slice.size()));
        if (read < 0)
            throw EpgFormatException(QString::fromUtf8(zip_file_strerror(file.get())));
        if (read == 0)
            break;
        output.append(slice.constData(), qsizetype(read));
    }
    if (output.size() == 0)
        throw EpgFormatException(QStringLiteral("Le fichier XML dans le ZIP est vide"));
    return output.take();
}

} // namespace

BoundedOutputBuffer::BoundedOutputBuffer(qint64 limit)
    : m_limit(limit)
{
    m_bytes.reserve(kInitialCapacity);
}

void BoundedOutputBuffer::append(const char *bytes, qsizetype length)
{
    // Checked before copying, so the buffer never exceeds the limit, though it may reach it: with
    // a limit of 100 and 90 bytes held, 10 more pass and 11 throw.
    if (length < 0 || qint64(m_bytes.size()) + length > m_limit)
        throw EpgStreamLimitException::decompressedTooLarge(m_limit);
    m_bytes.append(bytes, length);
}

QString EpgPayloadDecoder::lowerPath(const QString &url)
{
    // Keeping only the path stops a query from hiding the suffix: Guide.XML.GZ?key=1 is seen as
    // guide.xml.gz.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return url.toLower();
    return parsed.path().toLower();
}

bool EpgPayloadDecoder::needsWholeDownload(const QString &url)
{
    const QString path = lowerPath(url);
    // Links to .xz are included so that they reach decodePayload, which refuses them with a
    // message.
    return path.endsWith(QLatin1String(".zip")) || path.endsWith(QLatin1String(".xz"));
}

QByteArray EpgPayloadDecoder::decodePayload(const QString &url, const QByteArray &bytes)
{
    const QString path = lowerPath(url);
    if (path.endsWith(QLatin1String(".xz")))
        throw EpgFormatException(QStringLiteral("Le format EPG .xz n'est pas supporté actuellement. Utilisez un lien "
                                                ".xml, .xml.gz ou .zip."));
    // Suffix or signature is enough, so a gzip body under a link with no telling suffix is still
    // inflated. Gzip is tested first, so its signature also wins over a .zip suffix.
    if (path.endsWith(QLatin1String(".gz")) || isGzip(bytes))
        return inflateGzip(bytes);
    if (path.endsWith(QLatin1String(".zip")) || isZip(bytes))
        return extractZip(bytes);
    if (bytes.size() > EpgPayloadLimits::kMaxDecodedBytes)
        throw EpgStreamLimitException::decompressedTooLarge(EpgPayloadLimits::kMaxDecodedBytes);
    return bytes;
}

QByteArray EpgPayloadDecoder::inflateGzip(const QByteArray &bytes)
{
    BoundedOutputBuffer output;
    try {
        GzipInflater inflater;
        inflater.add(bytes.constData(), bytes.size(),
                     [&output](const char *out, qsizetype length) { output.append(out, length); });
        inflater.requireEnded();
    } catch (const EpgStreamLimitException &) {
        // Rethrown untouched, so the caller still sees the limit error instead of a general
        // decompression message.
        throw;
    } catch (const EpgGzipDecodeException &) {
        throw;
    } catch (const std::exception &error) {
        throw EpgGzipDecodeException(QStringLiteral("Impossible de décompresser le flux GZ: ")
                                     + QString::fromUtf8(error.what()));
    }
    return output.take();
}

QByteArray EpgPayloadDecoder::extractZip(const QByteArray &bytes)
{
    try {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer. It reads straight from `bytes`, which must
        // therefore outlive the archive; it does, as the archive is closed before this function
        // returns.
        zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (!source)
            throw EpgFormatException(zipErrorText(error));
        const std::unique_ptr<zip_t, ZipArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (!archive) {
            // A successful open hands the source to the archive; after a failed one it still has
            // to be freed here.
            zip_source_free(source);
            throw EpgFormatException(zipErrorText(error));
        }
        zip_error_fini(&error);
        return extractChosenEntry(archive.get(), bytes.size());
    } catch (const EpgStreamLimitException &) {
        throw;
    } catch (const std::exception &error) {
        throw EpgFormatException(QStringLiteral("Impossible de lire l'archive ZIP: ") + QString::fromUtf8(error.what()));
    }
}

EpgGuideText EpgPayloadDecoder::decodeText(QByteArray bytes)
{
    // Tested before the move empties `bytes`. One invalid sequence anywhere switches the whole
    // document to Latin-1, which has a character for every byte and so cannot fail.
    const bool utf8 = isValidUtf8(bytes);
    return EpgGuideText{std::move(bytes), utf8 ? "UTF-8" : "ISO-8859-1"};
}

bool EpgPayloadDecoder::isValidUtf8(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    // The loop has no increment because `next` moves `i` past each sequence it accepts. Empty
    // input counts as valid.
    for (qsizetype i = 0; i < bytes.size();) {
        if (!Utf8Sequence::next(data, bytes.size(), i))
            return false;
    }
    return true;
}
