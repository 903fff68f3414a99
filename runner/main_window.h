#pragma once

#include <QMainWindow>

namespace zazo {

class Platform;

// The one main window, into which App builds its frame and home window. It opens where it was
// when the program last ended (size and place kept in the settings); the first time, or when
// the saved place cannot be used, with content of 1200 by 800 centred on the screen. Closing
// it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kContentSize{1200, 800};
    // The settings key of the saved size and place (QWidget::saveGeometry()).
    static const char *const kGeometryKey;

    explicit MainWindow(Platform &platform, QWidget *parent = nullptr);

    // Writes the window's size and place to the settings.
    void saveGeometryToSettings() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeWindow();
};

} // namespace zazo
