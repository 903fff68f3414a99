#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace zazo::test {

// One scripted HTTP answer of HttpTestServer.
struct HttpAnswer {
    struct Part {
        QByteArray bytes;
        int pauseBeforeMs = 0; // the connection stays silent this long before the part
    };

    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QList<Part> parts;
    // After the parts, this many bytes of filler, written only as fast as the client reads
    // them (large bodies without holding them in memory).
    qint64 generatedBytes = 0;
    // Announce the body's full size in Content-Length; without it the end of the body is
    // the end of the connection.
    bool sendContentLength = true;
    // Silence before the status line.
    int delayMs = 0;
    // Close the connection after this many body bytes, whatever was announced.
    qint64 cutAfterBytes = -1;

    qint64 bodySize() const;

    // A whole body at once, with its content type.
    static HttpAnswer ok(QByteArray body, QByteArray contentType = "application/json");
    static HttpAnswer withStatus(int status, QByteArray body = {});
    static HttpAnswer redirect(const QUrl &location, int status = 302);
};

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port for tests: answers each path
// with its scripted answer (404 for anything else), one request per connection, and records
// the paths asked for. Runs on the test's own event loop; nothing reaches the network.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    HttpTestServer();
    ~HttpTestServer() override;

    void setAnswer(const QString &path, HttpAnswer answer);
    QUrl url(const QString &path) const;
    // The request paths in the order they arrived.
    QStringList requests() const { return requests_; }
    // Connections that are still being answered.
    int openConnections() const { return int(connections_.size()); }

private:
    class Connection;
    void accept();

    QTcpServer *server_;
    QHash<QString, HttpAnswer> answers_;
    QStringList requests_;
    QList<Connection *> connections_;
};

} // namespace zazo::test
