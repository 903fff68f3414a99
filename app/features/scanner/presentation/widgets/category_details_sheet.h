#pragma once

#include "features/scanner/presentation/widgets/category_style.h"

#include <QDialog>
#include <QList>
#include <QPropertyAnimation>

#include <functional>

class QPushButton;

namespace zazo {

// The applications of one category, as they were when it opened, largest first, each with
// a "Clean" button. A sheet over the window, modal to it, inset 140 left and right and 48
// top and bottom; open() slides it in over 100 ms and returns at once (no event loop of its
// own). "Close" only closes it.
class CategoryDetailsSheet : public QDialog {
    Q_OBJECT
public:
    using CleanAction = std::function<void(const AppUsageEntity &app)>;

    static constexpr int kInsetX = 140;
    static constexpr int kInsetY = 48;
    static constexpr int kOpenMs = 100;

    CategoryDetailsSheet(const CategoryShare &category, CleanAction onClean, QWidget *window);

    // Shows the sheet over its window.
    void present();

    AppCategory category() const { return category_; }
    const QList<AppUsageEntity> &apps() const { return apps_; }
    QPushButton *closeButton() const { return close_; }
    QList<QPushButton *> cleanButtons() const { return cleanButtons_; }
    // The geometry the sheet takes over its window once open.
    QRect targetGeometry() const;

private:
    QWidget *buildRow(const AppUsageEntity &app);

    AppCategory category_;
    QList<AppUsageEntity> apps_;
    CleanAction onClean_;
    QPushButton *close_;
    QList<QPushButton *> cleanButtons_;
    QPropertyAnimation slide_;
};

} // namespace zazo
