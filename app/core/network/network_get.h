#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <coroutine>
#include <memory>

namespace zazo {

// One GET whose manager and reply belong to the coroutine holding this object, so nothing
// else can delete the reply while the coroutine waits on it. Both are deleted later, never
// inside one of the reply's own signals (the coroutine may end while one is being emitted).
class NetworkGet {
public:
    explicit NetworkGet(const QNetworkRequest &request);
    ~NetworkGet();
    NetworkGet(const NetworkGet &) = delete;
    NetworkGet &operator=(const NetworkGet &) = delete;

    QNetworkReply *reply() const { return reply_; }

    // Awaitable: resumes when the reply has more data (unless only the end counts) or has
    // finished, whichever comes first; at once when that is already the case.
    class Activity {
    public:
        Activity(QNetworkReply *reply, bool endOnly) : reply_(reply), endOnly_(endOnly) {}
        bool await_ready() const { return reply_->isFinished() || (!endOnly_ && reply_->bytesAvailable() > 0); }
        void await_suspend(std::coroutine_handle<> waiting);
        void await_resume() const {}

    private:
        QNetworkReply *reply_;
        bool endOnly_;
        QMetaObject::Connection readyRead_;
        QMetaObject::Connection finished_;
    };
    Activity activity() const { return Activity(reply_, false); }
    Activity finished() const { return Activity(reply_, true); }

private:
    QNetworkAccessManager *network_;
    QNetworkReply *reply_;
};

} // namespace zazo
