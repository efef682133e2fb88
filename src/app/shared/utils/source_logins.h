#pragma once

// The logins of the stored sources. A portal's M3U export lists a live channel as
// "http://host/<user>/<password>/<id>.ts", with no mark that tells those segments from an ordinary path
// ("/chaines/tf1/1.ts"): they are a login only when they are one of these. The database that stores the
// sources publishes them, and any thread reads them.
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct SourceLogin {
    QString username;
    QString password;
};

// A set of logins, compared exactly.
class SourceLoginSet {
public:
    SourceLoginSet() = default;
    explicit SourceLoginSet(const std::vector<SourceLogin> &logins);

    bool contains(const QString &username, const QString &password) const;
    bool isEmpty() const { return m_keys.isEmpty(); }

private:
    QSet<QString> m_keys;
};

namespace SourceLogins {

// The login a source stores: its own fields, else the one its list address carries in its query.
std::optional<SourceLogin> ofSource(const QString &username, const QString &password, const QString &listUrl);

// Every published login, of every holder.
std::shared_ptr<const SourceLoginSet> current();

} // namespace SourceLogins

// One holder's share of the published logins, for as long as it lives.
class PublishedSourceLogins {
public:
    PublishedSourceLogins() = default;
    explicit PublishedSourceLogins(std::vector<SourceLogin> logins);
    ~PublishedSourceLogins();
    PublishedSourceLogins(const PublishedSourceLogins &) = delete;
    PublishedSourceLogins &operator=(const PublishedSourceLogins &) = delete;

    void replace(std::vector<SourceLogin> logins);
    void withdraw();
};
