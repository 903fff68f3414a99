/*
 * Drives another program's windows over an Xlib connection that is opened in the constructor and
 * closed in the destructor. The two window queries go through viewableWindows(), which walks the
 * root window's children; the ids and rectangles it returns are what the input methods take.
 * Without a connection the queries find nothing and the input methods return false. Xlib buffers
 * requests, so the senders end with XFlush; true means the events were sent, not that the program
 * has acted on them.
 */
#include "e2e/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace zazo::test {

namespace {
Display *dpy(void *d) { return static_cast<Display *>(d); }

// Windows come and go while the program starts (Qt makes and drops helper windows), so one
// listed by XQueryTree may be gone when its attributes are read. Xlib's default handler ends
// the whole test process on that BadWindow; ignoring it lets the query simply skip the window.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

// A window without a name gives a null QString, which compares equal to an empty title. The text
// is copied before Xlib's buffer is freed.
QString windowTitle(Display *display, ::Window window) {
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value) return {};
    const QString title = QString::fromUtf8(reinterpret_cast<const char *>(property.value),
                                            static_cast<qsizetype>(property.nitems));
    XFree(property.value);
    return title;
}
} // namespace

// The error handler belongs to the process, not to this connection.
X11Display::X11Display(const QByteArray &name) {
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(name.constData());
}

X11Display::~X11Display() {
    if (display_) XCloseDisplay(dpy(display_));
}

std::vector<X11Display::Window> X11Display::viewableWindows(const std::optional<QString> &title) {
    std::vector<Window> found;
    if (!display_) return found;
    Display *display = dpy(display_);
    const ::Window root = DefaultRootWindow(display);
    ::Window rootReturn = 0, parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are listed, bottom of the stack first, which is why front()
    // is the lowest match.
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (title && windowTitle(display, children[i]) != *title) continue;
        int x = 0, y = 0;
        ::Window child = 0;
        // The attributes give a position relative to the parent, so the window's own corner (0, 0)
        // is translated to root coordinates instead.
        if (!XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child)) continue;
        found.push_back(Window{children[i], QRect(x, y, attributes.width, attributes.height)});
    }
    if (children) XFree(children);
    return found;
}

std::optional<X11Display::Window> X11Display::findViewableWindow(const QString &title) {
    const std::vector<Window> windows = viewableWindows(title);
    if (windows.empty()) return std::nullopt;
    return windows.front();
}

int X11Display::countViewableWindows() { return int(viewableWindows(std::nullopt).size()); }

bool X11Display::click(const QPoint &point) {
    if (!display_) return false;
    Display *display = dpy(display_);
    // The pointer must move first, as a button event happens wherever the pointer is. CurrentTime
    // is 0, here a delay of none.
    const bool sent = XTestFakeMotionEvent(display, -1, point.x(), point.y(), CurrentTime)
                      && XTestFakeButtonEvent(display, 1, True, CurrentTime)
                      && XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    return sent;
}

bool X11Display::requestClose(unsigned long window) {
    if (!display_) return false;
    Display *display = dpy(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the event goes to the client that created the window.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return sent != 0;
}

bool X11Display::typeControlKey(unsigned long window, char letter) {
    if (!display_) return false;
    Display *display = dpy(display_);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // Takes a lowercase letter: 'c' gives XK_a + 2, which is XK_c.
    const KeyCode code = XKeysymToKeycode(display, XK_a + (letter - 'a'));
    if (!code) return false;
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = code;
    event.xkey.state = ControlMask;
    bool sent = true;
    for (const int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        // `sent` stands last so that the release goes out even when the press failed.
        sent = XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event) != 0 && sent;
    }
    XFlush(display);
    return sent;
}

} // namespace zazo::test
