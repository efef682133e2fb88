#pragma once

// The client of the JSON API that Xtream portals serve at "player_api.php": categories, account
// information, stream lists (converted in a worker) and series and movie details. It keeps no state;
// every operation is independent and has a deadline of 120 s, and its answer must keep the pace of a
// source's download (SourceTooSlowException). A download also ends at once when its caller's `stop` is
// cancelled.
#include "core/errors/app_exception.h"
#include "core/models/channel.h"
#include "core/network/cancel_token.h"
#include "core/network/http_transport.h"
#include "features/playlist/data/download_pace.h"
#include "features/playlist/data/xtream/xtream_answer_form.h"
#include "features/playlist/data/xtream/xtream_channel_list.h"
#include "features/playlist/data/xtream/xtream_records.h"

#include <QHash>

class PreferencesStore;

// Where and as whom a portal is asked, as the source row holds it.
struct XtreamSource {
    QString url;
    QString username;
    QString password;
    std::optional<QString> userAgent;
};

// The start-up guard refused a whole-portal download while the start-up gate blocks.
class XtreamFullFetchBlocked : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// How a whole-portal list whose answer is no JSON list (malformed, cut off, not JSON) is taken: as no
// entries, or, where the caller removes what the list lacks, as a failure.
enum class XtreamListAnswer { lenient, complete };

class XtreamIncompleteListException : public ParseException {
public:
    XtreamIncompleteListException();
    [[noreturn]] void raise() const override { throw *this; }
};

// A list was asked and the portal answered a web page or other text, not JSON: whichever way the caller
// takes lists, nothing of the portal was read.
class XtreamNotAListException : public ParseException {
public:
    explicit XtreamNotAListException(XtreamAnswerForm form);
    XtreamAnswerForm form() const { return m_form; }
    [[noreturn]] void raise() const override { throw *this; }

private:
    XtreamAnswerForm m_form;
};

class XtreamParser {
public:
    static constexpr std::chrono::seconds kDeadline{120};

    // `preferences` gives the global User-Agent; none before the application's store exists.
    XtreamParser(std::shared_ptr<HttpTransport> transport, const PreferencesStore *preferences,
                 Clock &clock = Clock::system(), DownloadPaceLimits pace = {});

    // The requests of a whole-portal download may share `whole`, the pace of that download, which then
    // holds them to it together, beside each request's own pace.
    QCoro::Task<QList<XtreamCategory>> fetchLiveCategories(XtreamSource source, XtreamListAnswer answer = XtreamListAnswer::lenient,
                                                           CancelToken stop = {}, DownloadPace *whole = nullptr);
    QCoro::Task<QList<XtreamCategory>> fetchVodCategories(XtreamSource source, XtreamListAnswer answer = XtreamListAnswer::lenient,
                                                          CancelToken stop = {}, DownloadPace *whole = nullptr);
    QCoro::Task<QList<XtreamCategory>> fetchSeriesCategories(XtreamSource source,
                                                             XtreamListAnswer answer = XtreamListAnswer::lenient,
                                                             CancelToken stop = {}, DownloadPace *whole = nullptr);
    QCoro::Task<std::optional<XtreamAccountInfo>> fetchAccountInfo(XtreamSource source);

    // The whole-portal lists come compact, as they can hold a very large number of entries.
    QCoro::Task<XtreamChannelList> fetchLiveChannels(QHash<qint64, QString> categoryNames, XtreamSource source,
                                                     qint64 playlistId, XtreamListAnswer answer = XtreamListAnswer::lenient,
                                                     CancelToken stop = {}, DownloadPace *whole = nullptr);
    QCoro::Task<QList<Channel>> fetchLiveChannelsByCategory(qint64 categoryId, QString categoryName,
                                                            XtreamSource source, qint64 playlistId,
                                                            XtreamFetchReason reason);
    QCoro::Task<XtreamChannelList> fetchVodMovies(QHash<qint64, QString> categoryNames, XtreamSource source,
                                                  qint64 playlistId, XtreamFetchReason reason,
                                                  XtreamListAnswer answer = XtreamListAnswer::lenient, CancelToken stop = {},
                                                  DownloadPace *whole = nullptr);
    QCoro::Task<QList<Channel>> fetchVodMoviesByCategory(qint64 categoryId, QString categoryName, XtreamSource source,
                                                         qint64 playlistId, XtreamFetchReason reason);
    QCoro::Task<QList<XtreamSeriesItem>> fetchSeries(XtreamSource source, qint64 playlistId,
                                                     XtreamFetchReason reason,
                                                     XtreamListAnswer answer = XtreamListAnswer::lenient,
                                                     CancelToken stop = {}, DownloadPace *whole = nullptr);
    QCoro::Task<QList<XtreamSeriesItem>> fetchSeriesByCategory(qint64 categoryId, XtreamSource source,
                                                               qint64 playlistId, XtreamFetchReason reason);

    QCoro::Task<std::optional<XtreamSeriesInfo>> fetchSeriesInfo(XtreamSource source, QString seriesId);
    QCoro::Task<std::optional<XtreamVodInfo>> fetchVodInfo(XtreamSource source, QString vodId);

    const DownloadPaceLimits &paceLimits() const { return m_pace; }

private:
    struct ProviderAnswer {
        // The body, without a byte order mark, when it opens as JSON whatever its label; a web page or
        // other text counts as no answer.
        QByteArray json;
        XtreamAnswerForm form = XtreamAnswerForm::json;

        // Throws XtreamNotAListException for a web page or other text.
        void requireJson() const;
    };
    struct ListRequest {
        const char *action;
        const char *contentType;
        std::optional<qint64> categoryId;
        qint64 playlistId;
        XtreamFetchReason reason;
    };

    QCoro::Task<ProviderAnswer> getProviderJson(QString url, std::optional<QString> userAgent, CancelToken stop = {},
                                                DownloadPace *whole = nullptr);
    QCoro::Task<QList<XtreamCategory>> fetchCategories(XtreamSource source, QString action, XtreamListAnswer answer,
                                                       CancelToken stop, DownloadPace *whole);
    QCoro::Task<QByteArray> fetchList(XtreamSource source, ListRequest list, CancelToken stop = {}, DownloadPace *whole = nullptr);
    QCoro::Task<QList<Channel>> fetchChannelsByCategory(ListRequest list, QString categoryName, XtreamSource source,
                                                        bool isVod);
    QCoro::Task<XtreamChannelList> convertChannels(QByteArray body, QHash<qint64, QString> categoryNames,
                                                   XtreamSource source, qint64 playlistId, bool isVod,
                                                   XtreamListAnswer answer = XtreamListAnswer::lenient);
    QCoro::Task<QList<XtreamSeriesItem>> convertSeries(QByteArray body, std::optional<qint64> categoryId,
                                                       XtreamListAnswer answer);

    std::shared_ptr<HttpTransport> m_transport;
    const PreferencesStore *m_preferences;
    Clock &m_clock;
    DownloadPaceLimits m_pace;
};
