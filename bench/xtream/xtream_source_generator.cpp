/*
 * Writes JSON arrays of live stream entries to a file, buffering about 1 MiB of text between
 * writes. One writer varies names, field types and optional values with a small seeded number
 * generator, while the other emits just a cycling name and a counter. Both end the program when
 * the file cannot be opened, so a returned result means that it was.
 */
#include "xtream_source_generator.h"

#include <QFile>

#include <array>

namespace {

constexpr std::array<const char *, 12> kCountries = {"FR", "UK", "DE", "ES", "IT", "AR", "TR", "PT", "NL", "PL", "RU", "US"};
// Words go into the JSON unescaped, so they must contain no quote or backslash.
constexpr std::array<const char *, 14> kWords = {"Télévision", "Chaîne", "Sport", "Cinéma", "Info", "Planète",
                                                 "Découverte", "Musique", "Océan", "Étoile", "Famille", "Nuit",
                                                 "Спорт", "الجزيرة"};
constexpr std::array<const char *, 5> kQualities = {"FHD", "HD", "SD", "4K", "HEVC"};

} // namespace

GeneratedXtreamList writeGeneratedXtreamLiveList(const QString &path, int entries)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // The fixed seed makes each run draw the same sequence, which keeps timings comparable.
    quint32 state = 7u;
    const auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits by definition. The shift drops the lowest bits,
        // which repeat quickly in this kind of generator, and leaves values below 2^24.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    QByteArray out = "[";
    for (int i = 0; i < entries; ++i) {
        const char *country = kCountries[next() % kCountries.size()];
        const QByteArray name = QByteArray(country) + ": " + kWords[next() % kWords.size()] + ' '
            + kWords[next() % kWords.size()] + ' ' + QByteArray::number(i % 991) + ' ' + kQualities[next() % kQualities.size()];
        const bool archive = next() % 3 == 0;
        const bool idAsText = next() % 2 == 0;
        // The comma precedes each entry but the first, because JSON allows no trailing one; zero
        // entries still give a valid empty array.
        out += (i ? ",\n" : "\n");
        // Stream ids count up from 100000 and so stay unique, whether quoted or bare. Category ids
        // fall in 1 to 400, and the single id and the one in the array are drawn separately, so
        // they may differ.
        out += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"" + name + "\",\"stream_type\":\"live\",\"stream_id\":"
            + (idAsText ? "\"" + QByteArray::number(100000 + i) + "\"" : QByteArray::number(100000 + i))
            + ",\"stream_icon\":\"http://line.provider-example.com:8080/images/" + QByteArray::number(next(), 16)
            + QByteArray::number(next(), 16) + ".png\",\"epg_channel_id\":\"" + kWords[next() % kWords.size()]
            + QByteArray::number(i) + "." + country + "\",\"added\":\"" + QByteArray::number(1600000000 + i * 37)
            + "\",\"is_adult\":\"0\",\"category_id\":\"" + QByteArray::number(1 + next() % 400)
            + "\",\"category_ids\":[" + QByteArray::number(1 + next() % 400) + "],\"custom_sid\":\"\",\"tv_archive\":"
            + (archive ? "1" : "0") + ",\"direct_source\":\"\",\"tv_archive_duration\":"
            + (archive ? "\"" + QByteArray::number(1 + next() % 14) + "\"" : QByteArray("0")) + "}";
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    out += "\n]\n";
    file.write(out);
    // Asked after the last write, so the size includes the closing bracket.
    return {entries, file.size()};
}

GeneratedXtreamList writeMinimalXtreamLiveList(const QString &path, int entries)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray out = "[";
    for (int i = 0; i < entries; ++i) {
        out += (i ? "," : "");
        // Names repeat every 100 entries but ids do not: entry 105 is named N5 with stream id 105.
        out += "{\"name\":\"N" + QByteArray::number(i % 100) + "\",\"stream_id\":" + QByteArray::number(i) + "}";
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    out += "]";
    file.write(out);
    return {entries, file.size()};
}
