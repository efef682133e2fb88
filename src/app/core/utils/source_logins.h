#pragma once

// The logins of the stored sources. A portal's M3U export lists a live channel as
// "http://host/<user>/<password>/<id>.ts", with no mark that tells those segments from an ordinary path
// ("/chaines/tf1/1.ts"): they are a login only when they are one of these. The database that stores the
// sources publishes them, and any thread reads them: stored addresses keep a login's mark where its
// password was (source_login_address.h), and a request puts the password back as it leaves.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct SourceLogin {
    QString username;
    QString password;
    // What a stored address holds in place of the password; empty while the installation's key is not
    // held. It names the login under that key, so it tells nothing of the password, two logins of one
    // user name have two, and an address from outside cannot forge one.
    QString mark;
    // The host of the source's own address, in lower case.
    QString host;
};

// A set of logins, compared exactly.
class SourceLoginSet {
public:
    // A login whose user name and password stand in an address as they are, with the texts of the
    // forms providers write it in and of the same with its mark: the many addresses of a list are
    // marked without a parse.
    struct WrittenLogin {
        QString password;
        QString mark;
        // "://<user>:<password>@", "/<user>/<password>/", "username=<user>&password=<password>".
        QString userPart, markedUserPart;
        QString pair;
        QString query;
    };

    SourceLoginSet() = default;
    explicit SourceLoginSet(std::vector<SourceLogin> logins);

    // Whether (username, password) is a login, the password written as it is or as its mark.
    bool contains(const QString &username, const QString &password) const;
    bool isEmpty() const { return m_logins.empty(); }
    const std::vector<SourceLogin> &logins() const { return m_logins; }
    // The mark of the login (username, password); none when it is no login or has no mark.
    std::optional<QString> markOf(const QString &username, const QString &password) const;
    // The password that `mark` stands for; none when it names no login of these.
    std::optional<QString> passwordOf(const QString &mark) const;
    // The login that `mark` stands for; null when it names no login of these.
    const SourceLogin *loginOf(const QString &mark) const;
    // Whether `text` may hold a password of these logins, as written or percent-encoded in any way: the
    // cheap test that spares an address without any the parse.
    bool mayHoldPassword(QStringView text) const;
    // These logins and `login`.
    SourceLoginSet with(SourceLogin login) const;
    const std::vector<WrittenLogin> &writtenLogins() const { return m_written; }

private:
    std::vector<SourceLogin> m_logins;
    std::vector<WrittenLogin> m_written;
    QSet<QString> m_keys;
    QHash<QString, QString> m_marks;
    QHash<QString, qsizetype> m_loginsByMark;
    QStringList m_passwordTexts;
};

namespace SourceLogins {

// Whether `text` has the shape of a mark ("~" and 16 lower-case hexadecimal digits).
bool isMark(QStringView text);
// Whether a path's first segment names the kind of a portal's stream ("live", "movie", "series",
// "timeshift"), after which its user name and password stand.
bool isStreamKind(QStringView segment);

// The login a source stores: its own fields, else the one its list address carries in its query or its
// user part.
std::optional<SourceLogin> ofSource(const QString &username, const QString &password, const QString &listUrl);
// The login an address carries in its query ("?username=…&password=…") or its user part
// ("user:password@host"), with the address's host.
std::optional<SourceLogin> ofLink(const QString &link);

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
