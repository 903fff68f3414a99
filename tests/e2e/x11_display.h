#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace zazo::test {

// A client connection to an X server, enough to find a program's window and ask it to close
// as a window manager would. Keeps Xlib's macros out of the tests' sources.
class X11Display {
public:
    explicit X11Display(const QByteArray &name);
    ~X11Display();
    X11Display(const X11Display &) = delete;
    X11Display &operator=(const X11Display &) = delete;

    bool isOpen() const { return display_ != nullptr; }

    struct Window {
        unsigned long id;
        QRect geometry; // on the root window
    };
    // A mapped top-level window with this title (the lowest in the stacking order).
    std::optional<Window> findViewableWindow(const QString &title);
    // How many top-level windows are mapped, whatever their titles (a dialog without a title
    // of its own may carry none).
    int countViewableWindows();
    // A left click at a point of the root window, as the user's pointer gives it.
    bool click(const QPoint &point);
    // Sends WM_PROTOCOLS / WM_DELETE_WINDOW, the close button's message.
    bool requestClose(unsigned long window);
    // Gives the window the keyboard focus, as a click would, and types Ctrl+`letter` into it.
    bool typeControlKey(unsigned long window, char letter);

private:
    // The mapped top-level windows, lowest first; with a title, those that carry it.
    std::vector<Window> viewableWindows(const std::optional<QString> &title);

    void *display_ = nullptr;
};

} // namespace zazo::test
