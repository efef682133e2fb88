/*
 * Streams an XMLTV guide to disk through one buffer, which goes to the file each time it holds 1
 * MiB or more. The optional comment and the root tag come first, then the channel declarations,
 * then the programmes channel by channel. Nothing is random, so equal arguments give equal files.
 * The byte count is summed as the buffer is flushed, so it is complete only after the forced flush
 * at the end.
 */
#include "xmltv_guide_generator.h"

#include <QFile>

namespace {

constexpr qint64 kSlotSeconds = 1800;
constexpr qsizetype kFlushBytes = 1 << 20;

// Pasted into the XML unescaped, so an entry must contain no & or <.
const char *const kTitles[] = {"Le journal", "Météo", "Les docs de la nuit", "Cinéma : le film du soir",
                               "Magazine de la santé", "Football : Ligue 1", "Série policière", "Jeunesse",
                               "Questions pour un champion", "Télé-achat"};
const char *const kCategories[] = {"Information", "Documentaire", "Film", "Sport", "Série", "Jeunesse", "Divertissement"};

QByteArray time(const QDateTime &at)
{
    // Converting to UTC first makes the fixed offset true: midnight UTC on 15 January 2026 becomes
    // "20260115000000 +0000".
    return at.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + " +0000";
}

} // namespace

GeneratedGuide writeGeneratedXmltv(const QString &path, int channels, qint64 programmes, const QDateTime &start,
                                   const GuideOddities &oddities)
{
    GeneratedGuide guide;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return guide;
    QByteArray out;
    out.reserve(kFlushBytes * 2);
    auto flush = [&](bool force) {
        if (force || out.size() >= kFlushBytes) {
            file.write(out);
            guide.bytes += out.size();
            out.clear();
        }
    };
    auto repeat = [&](char filler, qint64 count) {
        // Filler is added in pieces of at most 1 MiB with a flush after each: 2.5 MiB goes in as
        // 1, 1 and 0.5.
        for (; count > 0; count -= kFlushBytes) {
            out.append(qsizetype(std::min<qint64>(count, kFlushBytes)), filler);
            flush(false);
        }
    };
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n";
    if (oddities.commentBeforeRoot > 0) {
        out += "<!--";
        repeat('c', oddities.commentBeforeRoot);
        out += "-->\n";
    }
    out += "<tv generator-info-name=\"orvik-bench\" source-info-name=\"";
    repeat('s', oddities.rootAttribute);
    out += "generated\">\n";
    for (int c = 0; c < channels; ++c) {
        const QByteArray id = "chaine" + QByteArray::number(c) + ".fr";
        guide.channelIds << QString::fromLatin1(id);
        out += "  <channel id=\"" + id + "\">\n    <display-name lang=\"fr\">Chaîne " + QByteArray::number(c)
            + " HD</display-name>\n    <icon src=\"http://logos.example.net/" + QByteArray::number(c)
            + ".png\" />\n  </channel>\n";
    }
    // Rounded up so that no programme is dropped: 7 over 3 channels gives 3 each, and the total
    // checked in both loops stops the last channel at 1. There must be at least one channel.
    const qint64 perChannel = (programmes + channels - 1) / channels;
    for (int c = 0; c < channels && guide.programmes < programmes; ++c) {
        const QByteArray id = guide.channelIds[c].toLatin1();
        for (qint64 p = 0; p < perChannel && guide.programmes < programmes; ++p) {
            const QDateTime begin = start.addSecs(p * kSlotSeconds);
            // Shifts the titles from channel to channel: channel 3, slot 4 gives 25 % 10 = 5, a
            // football title.
            const int pick = int((c * 7 + p) % 10);
            out += "  <programme start=\"" + time(begin) + "\" stop=\"" + time(begin.addSecs(kSlotSeconds))
                + "\" channel=\"" + id + "\">\n    <title lang=\"fr\">" + kTitles[pick] + ' ' + QByteArray::number(p)
                + "</title>\n    <desc lang=\"fr\">Un épisode inédit.";
            // The count rises only after the closing tag, so it is 0 for the first programme
            // alone.
            if (guide.programmes == 0)
                repeat('d', oddities.description);
            out += "</desc>\n    <category>" + QByteArray(kCategories[pick % 7])
                + "</category>\n    <icon src=\"http://img.example.net/" + QByteArray::number(c) + '/' + QByteArray::number(p) + ".jpg\" />\n  </programme>\n";
            ++guide.programmes;
            flush(false);
        }
    }
    out += "</tv>\n";
    flush(true);
    return guide;
}
