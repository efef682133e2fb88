#pragma once

// Which categories of the active profile are hidden, tab by tab (Live TV, movies, series): the tab's
// names in their saved order with their state, a search over them, hide one, hide the shown ones, show
// all. Every change goes to the hidden-categories holders at once; leaving after a change purges the
// hidden content, starts the two-way sync and the warm-up of the Xtream movie and series categories
// left to load, and makes every catalogue view reload.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class ProviderContainer;

class CategoriesManagementController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // 0 Live TV, 1 movies, 2 series.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    // "loading", "ready" or "failed".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Each {name, title, hidden}: the names matching the search, in the tab's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool leaving READ leaving NOTIFY changed)

public:
    // The catalogue's category names of a tab for the profile.
    using NamesOf = std::function<QCoro::Task<QStringList>(int tab, qint64 profileId)>;
    // Starts, without waiting, the loads of the profile's Xtream categories that are neither hidden nor
    // loaded yet.
    using WarmUp = std::function<void(const QSet<QString> &hiddenMovies, const QSet<QString> &hiddenSeries, qint64 profileId)>;
    // Whether a change may be stored now: the sensitive-content and edit locks asked, as every edit of
    // categories asks them.
    using Access = std::function<QCoro::Task<bool>()>;

    explicit CategoriesManagementController(QObject *parent = nullptr);
    // Without `access`, every change may be stored.
    CategoriesManagementController(ProviderContainer &container, NamesOf namesOf, WarmUp warmUp, Access access = {},
                                   QObject *parent = nullptr);
    ~CategoriesManagementController() override;

    int tab() const { return m_tab; }
    void setTab(int tab);
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    QString state() const { return m_state; }
    QString errorText() const { return m_errorText; }
    QVariantList rows() const;
    int total() const { return int(m_names.size()); }
    int hiddenCount() const;
    bool searching() const { return !m_search.trimmed().isEmpty(); }
    bool leaving() const { return m_leaving; }

    Q_INVOKABLE void toggle(const QString &name);
    // Hides exactly the names the list shows.
    Q_INVOKABLE void hideShown();
    Q_INVOKABLE void showAll();
    // A change made beside the tabs (the country filter): leaving applies it too.
    Q_INVOKABLE void markChanged() { m_changedAny = true; }
    // Closes at once when nothing changed; otherwise applies the changes first.
    Q_INVOKABLE void leave();

    // Ends when the running load or leave has (tests).
    QCoro::Task<> settled();

signals:
    void changed();
    void closeRequested();
    // "success" or "error", with its text.
    void notice(const QString &kind, const QString &text);

private:
    QStringList shownNames() const;
    QSet<QString> hidden() const;
    class HiddenCategoriesNotifier *notifier() const;
    std::optional<qint64> profileId() const;
    void load();
    QCoro::Task<> runLoad(quint64 generation, int tab);
    QCoro::Task<> runLeave();
    void track(QCoro::Task<> write, const QString &failureText);
    // Stores the change `write` makes once the locks let it.
    QCoro::Task<> writeWhenAllowed(std::function<QCoro::Task<>(HiddenCategoriesNotifier &)> write);
    QCoro::Task<> writesDone();

    ProviderContainer &m_container;
    NamesOf m_namesOf;
    WarmUp m_warmUp;
    Access m_access;
    int m_tab = 0;
    QString m_search;
    QString m_state = QStringLiteral("loading");
    QString m_errorText;
    QStringList m_names;
    bool m_changedAny = false;
    bool m_leaving = false;
    quint64 m_generation = 0;
    std::optional<QCoro::Task<>> m_running;
    // The hidden-set writes the screen started: leaving waits for them, so that the views reload what
    // the user chose.
    std::vector<QCoro::Task<>> m_writes;
    QMetaObject::Connection m_hiddenWatch[3];
};
