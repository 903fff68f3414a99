/*
 * Starts one GET and lets a coroutine sleep until its reply has news.
 */
#include "core/network/network_get.h"

namespace zazo {

NetworkGet::NetworkGet(const QNetworkRequest &request)
    : network_(new QNetworkAccessManager), reply_(network_->get(request)) {}

NetworkGet::~NetworkGet() {
    // Disconnected first, because abort() emits finished and would resume a waiting coroutine from
    // inside this destructor.
    reply_->disconnect();
    reply_->abort();
    // The reply is the manager's child and goes with it.
    network_->deleteLater();
}

void NetworkGet::Activity::await_suspend(std::coroutine_handle<> waiting) {
    auto resume = [this, waiting] {
        // Both go before resuming, so a later signal cannot resume the same suspension twice.
        QObject::disconnect(readyRead_);
        QObject::disconnect(finished_);
        waiting.resume();
    };
    if (!endOnly_) readyRead_ = QObject::connect(reply_, &QNetworkReply::readyRead, reply_, resume);
    finished_ = QObject::connect(reply_, &QNetworkReply::finished, reply_, resume);
}

} // namespace zazo
