#pragma once

#include <QMainWindow>

namespace zazo {

class Platform;

// The one main window: content of 1200 by 800 centred on the screen, into which App builds
// its frame and home window. Closing it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kContentSize{1200, 800};

    explicit MainWindow(Platform &platform, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace zazo
