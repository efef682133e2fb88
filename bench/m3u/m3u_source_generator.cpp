/*
 * Writes a playlist of live channels, movies and series episodes, drawing the choices from one
 * fixed-seed sequence. Each pass of the loop picks a kind and a country, builds the entry's info
 * line and address, and adds them to a buffer that goes to disk in large blocks. The result gives
 * the entry count asked for and the size of the file. An existing file is overwritten, and a path
 * that can't be opened ends the program.
 */
#include "m3u_source_generator.h"

#include "bench_sequence.h"

#include <QFile>

#include <array>

namespace {

constexpr std::array<const char *, 12> kCountries = {"FR", "UK", "DE", "ES", "IT", "AR", "TR", "PT", "NL", "PL", "RU", "US"};
constexpr std::array<const char *, 10> kLiveThemes = {"GÉNÉRALISTES", "SPORTS", "INFO", "CINÉMA", "JEUNESSE",
                                                     "DOCUMENTAIRES", "MUSIQUE", "قنوات عربية", "РАЗВЛЕЧЕНИЯ", "4K UHD"};
constexpr std::array<const char *, 8> kVodThemes = {"ACTION", "COMÉDIE", "DRAME", "HORREUR", "ANIMATION",
                                                    "SCIENCE-FICTION", "THRILLER", "NETFLIX"};
constexpr std::array<const char *, 16> kWords = {"Télévision", "Chaîne", "Sport", "Cinéma", "Info", "Planète",
                                                 "Découverte", "Musique", "Océan", "Étoile", "Rétro", "Famille",
                                                 "Aventure", "Nuit", "Спорт", "الجزيرة"};
constexpr std::array<const char *, 6> kQualities = {"FHD", "HD", "SD", "4K", "HEVC", "FHD ᴴᴰ"};
constexpr std::array<const char *, 8> kTitles = {"Le Fabuleux Destin", "La Grande Évasion", "Les Misérables",
                                                 "Der Himmel über Berlin", "El Laberinto del Fauno", "Cidade de Deus",
                                                 "Amélie et le Château", "Le Voyage dans la Lune"};
constexpr const char *kServer = "http://line.provider-example.com:8080";
constexpr const char *kCredentials = "user8812/Pa55word";

} // namespace

GeneratedSource writeGeneratedM3u(const QString &path, int entries)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // Every draw advances this one sequence, so adding or removing a draw changes the entries that
    // follow.
    BenchSequence random(20240601u);
    QByteArray out = "#EXTM3U x-tvg-url=\"http://epg.provider-example.com/xmltv.php?username=user8812&password=Pa55word\"\n";
    for (int i = 0; i < entries; ++i) {
        // Of the ten values, 0 to 4 make a live channel, 5 to 7 a movie, and 8 and 9 a series
        // episode: about 50, 30 and 20 percent.
        const quint32 kind = random.next() % 10;
        const char *country = random.pick(kCountries);
        QByteArray line;
        if (kind < 5) {
            // The number in the name wraps at 997, so entry 1000 carries 3; the guide id and the
            // address use the full index and stay distinct.
            const QByteArray name = QByteArray(country) + " | " + random.pick(kWords) + ' ' + random.pick(kWords) + ' '
                + QByteArray::number(i % 997) + ' ' + random.pick(kQualities);
            const QByteArray group = QByteArray(country) + " | " + random.pick(kLiveThemes);
            const bool archive = random.next() % 3 == 0;
            line = "#EXTINF:-1 tvg-id=\"" + QByteArray(random.pick(kWords)) + QByteArray::number(i) + "." + country
                + "\" tvg-name=\"" + name + "\" tvg-logo=\"" + kServer + "/images/"
                + QByteArray::number(random.next(), 16) + QByteArray::number(random.next(), 16)
                + ".png\" group-title=\"" + group + "\"";
            // About one live channel in three gets catch-up, of 1 to 14 days. The braces in the
            // address are written out literally, as placeholders.
            if (archive)
                line += " catchup=\"xc\" catchup-days=\"" + QByteArray::number(1 + random.next() % 14)
                    + "\" catchup-source=\"" + kServer + "/timeshift/" + kCredentials + "/{duration}/{start}/"
                    + QByteArray::number(i) + ".ts\"";
            line += "," + name + "\n" + kServer + "/live/" + kCredentials + "/" + QByteArray::number(i) + ".ts\n";
        } else if (kind < 8) {
            // Years run from 1960 to 2024.
            const QByteArray name = QByteArray(country) + " - " + random.pick(kTitles) + ' ' + random.pick(kWords) + " ("
                + QByteArray::number(1960 + random.next() % 65) + ") " + random.pick(kQualities) + " MULTI";
            line = "#EXTINF:-1 tvg-id=\"\" tvg-name=\"" + name
                + "\" tvg-logo=\"https://image.tmdb.org/t/p/w600_and_h900_bestv2/" + QByteArray::number(random.next(), 36)
                + QByteArray::number(random.next(), 36) + ".jpg\" group-title=\"VOD " + country + " | "
                + random.pick(kVodThemes) + "\"," + name + "\n" + kServer + "/movie/" + kCredentials + "/"
                + QByteArray::number(i) + ".mkv\n";
        } else {
            // The show number goes into both the name and the logo address, so episodes with the
            // same number share a logo, as the episodes of a real series do.
            const int show = int(random.next() % 400);
            // Seasons run from 10 to 18 and episodes from 10 to 99, so both always have two
            // digits.
            const QByteArray name = QByteArray(country) + " - " + random.pick(kTitles) + " Saga " + QByteArray::number(show)
                + " S" + QByteArray::number(10 + random.next() % 9).right(2) + " E"
                + QByteArray::number(10 + random.next() % 90);
            line = "#EXTINF:-1 tvg-id=\"\" tvg-name=\"" + name
                + "\" tvg-logo=\"https://image.tmdb.org/t/p/w600_and_h900_bestv2/show" + QByteArray::number(show)
                + ".jpg\" group-title=\"SÉRIES " + country + " | " + random.pick(kVodThemes) + "\"," + name + "\n"
                + kServer + "/series/" + kCredentials + "/" + QByteArray::number(i) + ".mp4\n";
        }
        out += line;
        // Flushing once the buffer passes 1 MiB bounds its memory, whatever the number of entries.
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    // Writes the rest that never reached the limit; the size is read afterwards so that it covers
    // the whole file.
    file.write(out);
    return {entries, file.size()};
}
