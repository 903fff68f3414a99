/*
 * Serves prepared answers over plain HTTP on the loopback interface. accept() wraps each socket in
 * a Connection, which reads one request, records its path and looks it up among the answers, then
 * sends the head, the parts and the generated filler before closing. Progress comes from timers
 * and from bytesWritten, so the event loop must run while a request is in flight. Connections
 * delete themselves on disconnect, and the server deletes those still left when it is destroyed.
 */
#include "support/http_test_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zazo::test {

namespace {
constexpr qint64 kFillerBlock = 64 * 1024;
// Filler is added only while less than this is queued, so a large generated body is never held in
// memory whole.
constexpr qint64 kMaxQueued = 256 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
} // namespace

// Ignores cutAfterBytes: where Content-Length is sent, a cut answer still announces its full
// length, so the client can tell that bytes are missing.
qint64 HttpAnswer::bodySize() const {
    qint64 size = generatedBytes;
    for (const Part &part : parts) size += part.bytes.size();
    return size;
}

HttpAnswer HttpAnswer::ok(QByteArray body, QByteArray contentType) {
    HttpAnswer answer;
    answer.headers.append({"Content-Type", std::move(contentType)});
    answer.parts.append({std::move(body), 0});
    return answer;
}

HttpAnswer HttpAnswer::withStatus(int status, QByteArray body) {
    HttpAnswer answer = ok(std::move(body), "text/plain");
    answer.status = status;
    return answer;
}

HttpAnswer HttpAnswer::redirect(const QUrl &location, int status) {
    HttpAnswer answer;
    answer.status = status;
    answer.headers.append({"Location", location.toEncoded()});
    return answer;
}

// Answers one request on one socket, step by step on timers and on the socket draining, so
// pauses never block the event loop the client runs on too.
class HttpTestServer::Connection : public QObject {
public:
    Connection(HttpTestServer &server, QTcpSocket *socket) : server_(server), socket_(socket) {
        socket_->setParent(this);
        connect(socket_, &QTcpSocket::readyRead, this, &Connection::readRequest);
        connect(socket_, &QTcpSocket::bytesWritten, this, &Connection::drained);
        connect(socket_, &QTcpSocket::disconnected, this, &Connection::finish);
    }

private:
    void readRequest() {
        if (started_) {
            socket_->readAll();
            return;
        }
        request_ += socket_->readAll();
        // A request may arrive in several reads, so nothing is answered until the blank line
        // ending its headers is there.
        const qsizetype end = request_.indexOf("\r\n\r\n");
        if (end < 0) return;
        started_ = true;
        const QList<QByteArray> requestLine = request_.left(request_.indexOf("\r\n")).split(' ');
        // GET /a?b=1 HTTP/1.1 gives /a?b=1, so answers are matched with the query included;
        // value(1) is empty when the line has no second word.
        const QString path = QString::fromLatin1(requestLine.value(1));
        server_.requests_.append(path);
        if (server_.answers_.contains(path)) answer_ = server_.answers_.value(path);
        else answer_ = HttpAnswer::withStatus(404, "not here\n");
        QTimer::singleShot(answer_.delayMs, this, &Connection::sendHead);
    }

    void sendHead() {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer_.status) + ' ' + reasonPhrase(answer_.status) + "\r\n";
        for (const auto &[name, value] : answer_.headers) head += name + ": " + value + "\r\n";
        if (answer_.sendContentLength) head += "Content-Length: " + QByteArray::number(answer_.bodySize()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket_->write(head);
        nextPart();
    }

    // Writes as much of `bytes` as the cut allows; false once the cut is reached.
    bool send(const QByteArray &bytes) {
        QByteArray shown = bytes;
        // With a cut at 10 and 6 bytes sent, an 8-byte block shrinks to 4, and the return value
        // then stops the answer.
        if (answer_.cutAfterBytes >= 0) shown.truncate(std::max<qint64>(0, answer_.cutAfterBytes - sent_));
        socket_->write(shown);
        sent_ += shown.size();
        return answer_.cutAfterBytes < 0 || sent_ < answer_.cutAfterBytes;
    }

    void nextPart() {
        if (part_ < answer_.parts.size()) {
            const HttpAnswer::Part &part = answer_.parts[part_];
            // pausing_ marks the second entry for the same part, after its timer, and keeps it
            // from pausing again.
            if (part.pauseBeforeMs > 0 && !pausing_) {
                // Pause only once what went before has left our buffer.
                waitingToPause_ = true;
                // Called directly because with an empty buffer no bytesWritten would come to start
                // the pause.
                drained();
                return;
            }
            pausing_ = false;
            ++part_;
            if (!send(part.bytes)) return close();
            return nextPart();
        }
        fillerMode_ = true;
        drained();
    }

    void drained() {
        if (waitingToPause_) {
            if (socket_->bytesToWrite() > 0) return;
            waitingToPause_ = false;
            pausing_ = true;
            QTimer::singleShot(answer_.parts[part_].pauseBeforeMs, this, &Connection::nextPart);
            return;
        }
        if (!fillerMode_) return;
        while (filled_ < answer_.generatedBytes && socket_->bytesToWrite() < kMaxQueued) {
            // A body of 150000 generated bytes goes out as 65536, 65536 and 18928.
            const qint64 size = std::min(kFillerBlock, answer_.generatedBytes - filled_);
            if (filler_.size() != size) filler_ = QByteArray(size, 'z');
            filled_ += size;
            if (!send(filler_)) return close();
        }
        if (filled_ >= answer_.generatedBytes) close();
    }

    void close() {
        fillerMode_ = false;
        if (closing_) return;
        closing_ = true;
        // disconnectFromHost first sends what is still queued, so the end of the body is not lost.
        socket_->disconnectFromHost();
    }

    void finish() {
        server_.connections_.removeOne(this);
        // Runs inside a signal of the socket this object owns, so deletion must wait for the event
        // loop.
        deleteLater();
    }

    HttpTestServer &server_;
    QTcpSocket *socket_;
    QByteArray request_;
    HttpAnswer answer_;
    QByteArray filler_;
    bool started_ = false;
    qsizetype part_ = 0;
    bool pausing_ = false;
    bool waitingToPause_ = false;
    bool fillerMode_ = false;
    bool closing_ = false;
    qint64 sent_ = 0;
    qint64 filled_ = 0;
};

HttpTestServer::HttpTestServer() : server_(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which url() reads back.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, &HttpTestServer::accept);
}

HttpTestServer::~HttpTestServer() {
    // The member list is emptied first, so finish() cannot alter the list being walked.
    const QList<Connection *> open = std::exchange(connections_, {});
    qDeleteAll(open);
}

void HttpTestServer::setAnswer(const QString &path, HttpAnswer answer) { answers_.insert(path, std::move(answer)); }

QUrl HttpTestServer::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_->serverPort()).arg(path));
}

// One newConnection signal can stand for several pending sockets, hence the loop.
void HttpTestServer::accept() {
    while (QTcpSocket *socket = server_->nextPendingConnection()) connections_.append(new Connection(*this, socket));
}

} // namespace zazo::test
