#pragma once

// A detail page's way to start downloads: hands a film, an episode or a season to the download
// trigger once its locks let it (the parental PIN first for a locked title), asks the page's replace
// question when a download of the same item exists (`replaceRequested`, answered by `answerReplace`),
// and says the outcome in the window's snack bar while the page is shown. A page that goes while a
// question is open answers it "keep".
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "features/downloads/data/download_trigger.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class DownloadRequester : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DownloadRequester(QObject *parent = nullptr);
    ~DownloadRequester() override;

    void downloadMovie(Channel movie, std::optional<MovieVersion> version);
    void downloadEpisode(EpisodesData episode, qint64 seasonNumber, std::optional<SeriesData> series);
    // One snack names the season and counts the episodes added, in place of one for each.
    void downloadSeason(QList<EpisodesData> episodes, qint64 seasonNumber, std::optional<SeriesData> series, QString seasonName);

    // True replaces the earlier download; false keeps it.
    Q_INVOKABLE void answerReplace(bool replace);
    // The question as the page shows it; false while none is open.
    QCoro::Task<bool> askReplace(const DownloadItem &existing, const std::optional<QString> &newLabel);

signals:
    void replaceRequested(const QString &title, const QString &text);

private:
    QCoro::Task<> run(Channel title, std::function<QCoro::Task<>(DownloadTrigger &, DownloadTriggerView &)> job);

    // The open question; it outlives the requester until its asker has read the answer.
    QPointer<class DownloadReplaceQuestion> m_question;
};

class DownloadReplaceQuestion : public QObject {
    Q_OBJECT

public:
    void answer(bool replace)
    {
        if (m_answered)
            return;
        m_answered = true;
        m_replace = replace;
        emit answered();
    }
    bool isAnswered() const { return m_answered; }
    bool replace() const { return m_replace; }

signals:
    void answered();

private:
    bool m_answered = false;
    bool m_replace = false;
};
