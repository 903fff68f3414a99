#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

namespace zazo {

// The window system's request to close the main window (its close button) ends the program,
// whatever else is on screen. Qt drops such a request while a modal dialog blocks the window:
// the About window blocks nothing, but the confirmation alerts and the category sheet are
// window-modal, so the button would do nothing while one is up; here it quits the
// application as the Quit command does. Under X11 the request is the WM_DELETE_WINDOW message;
// on macOS a window-modal dialog is a sheet, the system keeps the close button from acting
// while it is up, and nothing is filtered.
class MainWindowClose : public QAbstractNativeEventFilter {
public:
    explicit MainWindowClose(QWidget &mainWindow);
    ~MainWindowClose() override;
    MainWindowClose(const MainWindowClose &) = delete;
    MainWindowClose &operator=(const MainWindowClose &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWidget> window_;
    quint32 protocolsAtom_ = 0;
    quint32 deleteAtom_ = 0;
};

} // namespace zazo
