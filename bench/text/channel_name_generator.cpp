#include "channel_name_generator.h"

#include <array>
#include <random>

namespace {

constexpr std::array kPrefixes = {"", "", "FR| ", "|FR| ", "FR - ", "UK| ", "|UK| ", "DE| ", "EU| ", "|EN| ", "US: ",
                                  "AR| ", "PT| ", "FR| |EN| ", "|ES| ", "IT - ", "NL| "};
constexpr std::array kNames = {
    "TF1", "France 2", "M6", "CANAL+", "Canal+ Sport 360", "BFM TV", "RMC Sport 1", "beIN SPORTS 1", "Eurosport 2",
    "BBC One", "ITV1", "Sky Sports Main Event", "Das Erste", "ZDF", "RTL", "Télé Monte Carlo", "Chérie 25", "TV5 Monde",
    "Arte", "Ciné+ Frisson", "Équipe 21", "Télétoon+", "Nickelodeon Junior", "Disney Channel", "National Geographic",
    "Al Jazeera", "TRT Çocuk", "Россия 1", "Première", "Mezzo Live", "Discovery Science", "RAI Uno", "SIC Notícias",
    "DAZN LaLiga", "Movistar Liga de Campeones", "ESPN 2", "NBA TV", "Fox News", "CNN International", "NHK World",
    "ᴛꜰ1 ꜱᴇʀɪᴇꜱ", "🔥 VIP CINEMA", "⚽ SPORT 24/7", "📺 News 24", "Ciné Émotion", "Bein Sports MAX 4",
};
constexpr std::array kTags = {"", "", "", " HD", " FHD", " 4K", " UHD", " SD", " HEVC", " H.265", " (1080p)", " - 720p",
                              " [VF]", " [FHD]", " (HD)", " HD+", " FHD.(S)", " (Résolution Exclusive)", " DOLBY DIGITAL",
                              " | HD", "HD", " 8K", " [x265]", " BKP", "1BKP"};

QString misDecode(const QString &name)
{
    return QString::fromLatin1(name.toUtf8());
}

} // namespace

QStringList generateChannelNames(int count)
{
    std::mt19937 random(20240501);
    std::uniform_int_distribution<std::size_t> prefix(0, kPrefixes.size() - 1);
    std::uniform_int_distribution<std::size_t> name(0, kNames.size() - 1);
    std::uniform_int_distribution<std::size_t> tag(0, kTags.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString channel = QString::fromUtf8(kPrefixes[prefix(random)]) + QString::fromUtf8(kNames[name(random)]);
        if (percent(random) < 30)
            channel += u' ' + QString::number(i % 12 + 1);
        channel += QString::fromUtf8(kTags[tag(random)]);
        if (percent(random) < 10)
            channel = misDecode(channel);
        if (percent(random) < 5)
            channel = QStringLiteral("  ") + channel + u' ';
        names.append(channel);
    }
    return names;
}
