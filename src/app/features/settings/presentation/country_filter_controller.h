#pragma once

// The "Keep only" country filter of the settings: the countries recognised in the active profile's
// live, movie and series category names, ticked in advance when their filter is in force, and on Apply
// the categories of the unticked countries hidden and those of the ticked ones shown, in all three. It
// stands behind the sensitive-content and edit locks of the categories: Apply asks for the parental PIN
// while they are locked.
#include "features/categories/domain/category_country.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class ProviderContainer;

class CountryFilterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "idle", "loading", "ready" or "failed".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    // Each {key, title, counts, samples, ticked}, in the order of the choices.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    Q_PROPERTY(bool hasCountries READ hasCountries NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    Q_PROPERTY(bool applying READ applying NOTIFY changed)

public:
    // The catalogue's names of one content type for the profile.
    struct Catalogue {
        std::function<QCoro::Task<QStringList>(qint64 profileId)> live;
        std::function<QCoro::Task<QStringList>(qint64 profileId)> movies;
        std::function<QCoro::Task<QStringList>(qint64 profileId)> series;
        std::function<QCoro::Task<QHash<QString, QStringList>>(QSet<QString> groups, qint64 profileId)> liveChannelNames;
    };

    // True once the locks of the categories are open, asking for the PIN when they are not.
    using Access = std::function<QCoro::Task<bool>()>;

    explicit CountryFilterController(QObject *parent = nullptr);
    CountryFilterController(ProviderContainer &container, Catalogue catalogue, Access access, QObject *parent = nullptr);
    ~CountryFilterController() override;

    QString state() const { return m_state; }
    QVariantList choices() const;
    bool hasCountries() const;
    bool canApply() const { return m_state == u"ready" && hasCountries() && !m_ticked.isEmpty() && !m_applying; }
    bool applying() const { return m_applying; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString &key);
    Q_INVOKABLE void apply();

    // Ends when the running load or apply has (tests).
    QCoro::Task<> settled();

signals:
    void changed();
    // The hidden categories are about to change.
    void applyStarted();
    // "success" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QCoro::Task<> runLoad(quint64 generation);
    QCoro::Task<> runApply(QList<CategoryCountryChoice> choices, QSet<QString> ticked);
    std::optional<qint64> profileId() const;

    ProviderContainer &m_container;
    Catalogue m_catalogue;
    Access m_access;
    QString m_state = QStringLiteral("idle");
    QList<CategoryCountryChoice> m_choices;
    QSet<QString> m_ticked;
    bool m_applying = false;
    quint64 m_generation = 0;
    std::optional<QCoro::Task<>> m_running;
};
