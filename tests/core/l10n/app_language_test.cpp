/*
 * Checks how the app's language is chosen, stored and shown. A stored choice is parsed and
 * combined with the device locale to give the effective locale, which then selects the text table.
 * AppLanguageNotifier holds the current choice, writes changes to the preferences and signals
 * them, and AppTexts passes them on to QML bindings. The tests run against an in-memory store, or
 * one that refuses writes, and name the device locale themselves wherever the expected result
 * depends on it.
 */
#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_locale_resolver.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/l10n/app_texts.h"

#include "in_memory_stores.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Three French regions show that the region is dropped when the device is followed, and two
// languages without a table of their own show the fallback to English.
const QLocale kFrenchDevice(QLocale::French, QLocale::France);
const QLocale kBelgianFrenchDevice(QLocale::French, QLocale::Belgium);
const QLocale kCanadianFrenchDevice(QLocale::French, QLocale::Canada);
const QLocale kSpanishDevice(QLocale::Spanish, QLocale::Spain);
const QLocale kGermanDevice(QLocale::German, QLocale::Germany);

// A preferences store whose writes fail, as a full disk does.
class RefusingPreferencesStore final : public PreferencesStore {
public:
    // Reads go to the inner store, so a test sees real stored values while its writes fail.
    std::optional<QString> getString(const QString &key) const override { return m_stored.getString(key); }
    std::optional<bool> getBool(const QString &key) const override { return m_stored.getBool(key); }
    std::optional<qint64> getInt(const QString &key) const override { return m_stored.getInt(key); }
    std::optional<double> getDouble(const QString &key) const override { return m_stored.getDouble(key); }
    std::optional<QStringList> getStringList(const QString &key) const override { return m_stored.getStringList(key); }
    void setString(const QString &, const QString &) override { refuse(); }
    void setBool(const QString &, bool) override { refuse(); }
    void setInt(const QString &, qint64) override { refuse(); }
    void setDouble(const QString &, double) override { refuse(); }
    void setStringList(const QString &, const QStringList &) override { refuse(); }
    bool containsKey(const QString &key) const override { return m_stored.containsKey(key); }
    void remove(const QString &) override { refuse(); }
    QStringList keys() const override { return m_stored.keys(); }

    // The way to put values in place, since the setters of the refusing store itself throw.
    InMemoryPreferencesStore &stored() { return m_stored; }

private:
    // Throws before the inner store is touched, so a refused write leaves the stored value as it
    // was.
    [[noreturn]] static void refuse() { throw AppException(QStringLiteral("disk full")); }
    InMemoryPreferencesStore m_stored;
};

} // namespace

// An explicit choice wins over the device, so fr on a German device stays French. With system, a
// device set to French gives fr-FR whatever its region, and the Spanish and German ones give
// en-US.
TEST(AppLocaleResolver, ChoosesTheEffectiveLocaleAndItsTags)
{
    struct Case {
        AppLanguage language;
        QLocale device;
        QString tmdbTag;
        QString intlTag;
    };
    const std::vector<Case> cases{
        {AppLanguage::en, kFrenchDevice, "en-US", "en_US"},
        {AppLanguage::fr, kGermanDevice, "fr-FR", "fr_FR"},
        {AppLanguage::system, kSpanishDevice, "en-US", "en_US"},
        {AppLanguage::system, kGermanDevice, "en-US", "en_US"},
        {AppLanguage::system, kBelgianFrenchDevice, "fr-FR", "fr_FR"},
        {AppLanguage::system, kCanadianFrenchDevice, "fr-FR", "fr_FR"},
    };
    for (const Case &c : cases) {
        // Names the failing case, as the expectations in the loop look alike for each one.
        SCOPED_TRACE((appLanguageName(c.language) + " on " + c.device.name()).toStdString());
        const AppLocaleResolver resolver(c.language, c.device);
        EXPECT_EQ(resolver.tmdbTag(), c.tmdbTag);
        EXPECT_EQ(resolver.intlTag(), c.intlTag);
    }
}

TEST(AppLanguage, StoredValuesParseAndUnknownOnesFollowTheDevice)
{
    EXPECT_EQ(parseAppLanguage(QStringLiteral("fr")), AppLanguage::fr);
    EXPECT_EQ(parseAppLanguage(QStringLiteral("en")), AppLanguage::en);
    // A missing value, an unsupported language and a differently cased code all mean "follow the
    // device". The match is case-sensitive: "FR" is not "fr".
    for (const auto &stored : {std::optional<QString>(), std::optional<QString>("system"), std::optional<QString>("de"),
                               std::optional<QString>("FR")})
        EXPECT_EQ(parseAppLanguage(stored), AppLanguage::system);
}

// The store is read on each call, so changing the value between calls changes the answer without
// any notifier. While "en" is stored the French device has no say.
TEST(ResolveCurrentAppLocalizations, FollowsTheStoredChoice)
{
    InMemoryPreferencesStore preferences;
    preferences.setString("language", "en");
    const AppLocalizations english = resolveCurrentAppLocalizations(&preferences, kFrenchDevice);
    EXPECT_EQ(english.localeName(), "en_US");
    EXPECT_EQ(english.downloadQueued(), "Queued");
    EXPECT_EQ(resolveCurrentLanguageTag(&preferences, kFrenchDevice), "en-US");

    preferences.setString("language", "system");
    // The Belgian device gives fr_FR and not fr_BE, since the effective locale is one of the two
    // supported ones.
    const AppLocalizations french = resolveCurrentAppLocalizations(&preferences, kBelgianFrenchDevice);
    EXPECT_EQ(french.localeName(), "fr_FR");
    EXPECT_EQ(french.downloadQueued(), "En attente");
    EXPECT_EQ(resolveCurrentAppLocalizations(&preferences, kSpanishDevice).localeName(), "en_US");
}

// A null store is allowed and acts like the system choice.
TEST(ResolveCurrentAppLocalizations, WithoutAStoreTheDeviceLanguageApplies)
{
    EXPECT_EQ(resolveCurrentAppLocalizations(nullptr, kFrenchDevice).localeName(), "fr_FR");
    EXPECT_EQ(resolveCurrentAppLocalizations(nullptr, kSpanishDevice).localeName(), "en_US");
    EXPECT_EQ(resolveCurrentLanguageTag(nullptr, kFrenchDevice), "fr-FR");
}

TEST(LookupAppLocalizations, AnswersFrenchAndEnglishOnly)
{
    // The direct lookup names its table by language alone, "fr", where the resolved one above is
    // named "fr_FR".
    EXPECT_EQ(lookupAppLocalizations(kCanadianFrenchDevice).localeName(), "fr");
    EXPECT_EQ(lookupAppLocalizations(QLocale(QLocale::English, QLocale::UnitedKingdom)).localeName(), "en");
    try {
        // The lookup has no fallback and throws for an unsupported language. The step to English
        // belongs to the resolver, so a raw device locale can fail here.
        lookupAppLocalizations(kGermanDevice);
        FAIL() << "a German table was returned";
    } catch (const AppException &error) {
        EXPECT_TRUE(error.message().startsWith("AppLocalizations.delegate failed to load unsupported locale \"de_DE\""))
            << error.message().toStdString();
    }
}

TEST(AppLanguageNotifier, TakesTheStoredChoiceAtOnceAndStoresChanges)
{
    InMemoryPreferencesStore preferences;
    preferences.setString("language", "fr");
    AppLanguageNotifier notifier(preferences);
    // The choice is read in the constructor, so the first reader already gets French and no change
    // signal is needed.
    EXPECT_EQ(notifier.language(), AppLanguage::fr);

    QSignalSpy changes(&notifier, &AppLanguageNotifier::languageChanged);
    notifier.setLanguage(AppLanguage::en);
    EXPECT_EQ(notifier.language(), AppLanguage::en);
    EXPECT_EQ(preferences.getString("language"), "en");
    notifier.setLanguage(AppLanguage::en);
    // Two calls with the same language give one signal, so listeners are not told of a change that
    // did not happen.
    EXPECT_EQ(changes.count(), 1);

    notifier.setLanguage(AppLanguage::system);
    // Following the device is stored as a value of its own; the key is not removed.
    EXPECT_EQ(preferences.getString("language"), "system");
    EXPECT_EQ(AppLanguageNotifier(preferences).language(), AppLanguage::system);
}

// The write has to come before the new state and the signal. With the order reversed, a full disk
// would leave listeners showing English while the store still says French.
TEST(AppLanguageNotifier, AFailedWriteKeepsTheChoiceAndReachesTheCaller)
{
    RefusingPreferencesStore preferences;
    preferences.stored().setString("language", "fr");
    AppLanguageNotifier notifier(preferences);
    QSignalSpy changes(&notifier, &AppLanguageNotifier::languageChanged);
    EXPECT_THROW(notifier.setLanguage(AppLanguage::en), AppException);
    EXPECT_EQ(notifier.language(), AppLanguage::fr);
    EXPECT_EQ(changes.count(), 0);
}

TEST(AppTexts, QmlBindingsFollowTheLanguage)
{
    InMemoryPreferencesStore preferences;
    preferences.setString("language", "fr");
    AppLanguageNotifier notifier(preferences);
    // AppTexts is one shared instance, so it has to be pointed at this test's notifier before the
    // bindings are first read.
    AppTexts::instance().followLanguage(notifier);

    QQmlEngine engine;
    // Lets the engine find the app's own QML module among the compiled-in resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Orvik\nQtObject {\n"
                      "  property string queued: AppTexts.l10n.downloadQueued\n"
                      "  property string movies: AppTexts.l10n.moviesCount(0)\n"
                      "  property string retry: AppTexts.l10n.startupAutomaticRetryIn(5)\n"
                      "}\n",
                      QUrl());
    // The created object has no parent, so the test owns it. It is declared after the engine and
    // is therefore destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("queued").toString(), "En attente");
    // French uses the singular for zero, "0 film", and English the plural, "0 movies".
    EXPECT_EQ(object->property("movies").toString(), "0 film");
    EXPECT_EQ(object->property("retry").toString(), "Nouvelle tentative automatique dans 5s.");

    notifier.setLanguage(AppLanguage::en);
    // The same object is read again without being rebuilt. The bindings that call a method with an
    // argument also update, because they read l10n first and are evaluated again when it changes.
    EXPECT_EQ(object->property("queued").toString(), "Queued");
    EXPECT_EQ(object->property("movies").toString(), "0 movies");
    EXPECT_EQ(object->property("retry").toString(), "Automatic retry in 5s.");
}
