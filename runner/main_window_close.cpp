/*
 * Watches the raw X11 events for a close request addressed to the main window and quits the
 * application if a modal window is up. The constructor looks up two atoms and installs the filter;
 * each event then passes a chain of tests, and one that fails any of them is left to Qt. Without
 * an X11 connection, or built without xcb, nothing is filtered.
 */
#include "main_window_close.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#ifdef ZAZO_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace zazo {

namespace {
#ifdef ZAZO_HAVE_XCB
xcb_connection_t *x11Connection() {
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's reply, which the caller must free. A failed lookup gives 0, and a
// deleteAtom_ of 0 turns the filter off.
quint32 internAtom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, quint16(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    free(reply);
    return atom;
}
#endif
} // namespace

MainWindowClose::MainWindowClose(QWidget &mainWindow) : window_(&mainWindow) {
#ifdef ZAZO_HAVE_XCB
    xcb_connection_t *connection = x11Connection();
    if (!connection) return;
    protocolsAtom_ = internAtom(connection, "WM_PROTOCOLS");
    deleteAtom_ = internAtom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

MainWindowClose::~MainWindowClose() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool MainWindowClose::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
#ifdef ZAZO_HAVE_XCB
    if (eventType != "xcb_generic_event_t" || !window_ || !deleteAtom_) return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent with SendEvent: 161 & 0x7f is 33, the client message type.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->format != 32 || client->type != protocolsAtom_ || client->data.data32[0] != deleteAtom_) return false;
    if (!window_->windowHandle() || client->window != window_->windowHandle()->winId()) return false;
    // Unblocked, Qt's own close does the same and lets the window see its close event.
    if (!QGuiApplication::modalWindow()) return false;
    QCoreApplication::quit();
    return true;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace zazo
