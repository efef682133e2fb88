#include "shared/theme/app_fonts.h"

#include "shared/theme/app_icons.h"
#include "shared/theme/app_text_styles.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace {

// The icon font files name their families after the weight; the views use the weight names.
const QHash<QString, QString> &iconFamilyAliases()
{
    static const QHash<QString, QString> aliases{
        {QStringLiteral("Phosphor"), QString::fromLatin1(kIconFamilyRegular)},
        {QStringLiteral("Phosphor-Bold"), QString::fromLatin1(kIconFamilyBold)},
        {QStringLiteral("Phosphor-Fill"), QString::fromLatin1(kIconFamilyFill)},
    };
    return aliases;
}

constexpr int kDefaultFontPixelSize = 14;
// The colour emoji font that scripts/setup installs. Without it as the text font's first substitute,
// fontconfig's fallback draws an emoji from a plain font that happens to hold it, in outline.
constexpr const char *kEmojiFontFamily = "Noto Color Emoji";

} // namespace

QStringList AppFonts::install(const QString &assetFolder)
{
    static QStringList loaded;
    if (!loaded.isEmpty())
        return loaded;
    QDirIterator files(assetFolder + QStringLiteral("/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const int id = QFontDatabase::addApplicationFont(files.next());
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!loaded.contains(family))
                loaded.append(family);
            const auto alias = iconFamilyAliases().constFind(family);
            if (alias != iconFamilyAliases().constEnd())
                QFont::insertSubstitution(*alias, family);
        }
    }
    QFont::insertSubstitution(QString::fromLatin1(kTextFontFamily), QString::fromLatin1(kEmojiFontFamily));
    QFont font(QString::fromLatin1(kTextFontFamily));
    font.setPixelSize(kDefaultFontPixelSize);
    QGuiApplication::setFont(font);
    AppIcons::registerLicense();
    return loaded;
}
