/*
 * Builds the tutorial's pages from the current language table and picks layout, pictures and
 * margin from the form and size it is given. The layout rules are static and hold no state; only
 * the pages change, and only with the language.
 */
#include "features/onboarding/presentation/first_launch_tutorial_layout.h"

#include "core/l10n/app_texts.h"
#include "shared/utils/app_assets.h"

FirstLaunchTutorialLayout::FirstLaunchTutorialLayout(QObject *parent) : QObject(parent)
{
    // The pages are built anew at each read, so passing the signal on is enough for bindings to
    // fetch the new texts.
    connect(&AppTexts::instance(), &AppTexts::l10nChanged, this, &FirstLaunchTutorialLayout::pagesChanged);
}

QVariantList FirstLaunchTutorialLayout::pages() const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const auto page = [](const QString &title, const QString &body, const char *phone, const char *wide,
                         const QString &notice = {}) {
        return QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("body"), body},
                           {QStringLiteral("notice"), notice},
                           {QStringLiteral("phone"), QString::fromLatin1(phone)},
                           {QStringLiteral("wide"), QString::fromLatin1(wide)}};
    };
    return {page(texts.tutorialPage1Title(), texts.tutorialPage1Body(), "mobile_home", "tv_home"),
            page(texts.tutorialPage2Title(), texts.tutorialPage2Body(), "mobile_live", "tv_epg"),
            page(texts.tutorialPage3Title(), texts.tutorialPage3Body(), "mobile_player", "tv_player",
                 texts.tutorialSourcesNotice())};
}

bool FirstLaunchTutorialLayout::isWide(double width, double height)
{
    // Both tests must hold: 600 by 599 is wide, while 600 by 600 and 599 by 300 are not.
    return width >= kWideMinimumWidth && width > height;
}

QString FirstLaunchTutorialLayout::picturePath(const QVariantMap &page, bool desktop, bool wide)
{
    // A desktop gets the wide picture even in a narrow window.
    const QString name = (!desktop && !wide ? page.value(QStringLiteral("phone")) : page.value(QStringLiteral("wide"))).toString();
    return QStringLiteral("assets/onboarding/%1.png").arg(name);
}

QUrl FirstLaunchTutorialLayout::pictureUrl(const QVariantMap &page, bool desktop, bool wide)
{
    return AppAssets::url(picturePath(page, desktop, wide));
}

double FirstLaunchTutorialLayout::outerMargin(double height)
{
    return height >= 400 ? 24 : 12;
}
