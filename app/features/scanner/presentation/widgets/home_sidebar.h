#pragma once

#include "features/scanner/presentation/pages/home_section.h"

#include <QWidget>

class QListWidget;
class QFrame;

namespace zazo {

class CorvaneIcon;

// The home window's sidebar: brand header, the list of sections and the "About" entry.
// Choosing an item only reports it; the home window decides what is selected.
class HomeSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 200;
    static constexpr int kMaximumWidth = 400;

    explicit HomeSidebar(QWidget *parent = nullptr);

    void setSelectedSection(SectionId id);
    SectionId selectedSection() const;

    QListWidget *sectionList() const { return list_; }
    // The "About" entry at the bottom: a one-row list, so it lines up with the sections.
    QListWidget *aboutEntry() const { return about_; }
    CorvaneIcon *brandIcon() const { return icon_; }

    QSize sizeHint() const override { return {kMinimumWidth, QWidget::sizeHint().height()}; }

Q_SIGNALS:
    void sectionChosen(SectionId id);
    void aboutRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render(const QPalette &palette);

    CorvaneIcon *icon_;
    QFrame *divider_;
    QListWidget *list_;
    QListWidget *about_;
};

} // namespace zazo
