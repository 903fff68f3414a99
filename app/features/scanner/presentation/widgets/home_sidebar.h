#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QFrame;

namespace zazo {

class CorvaneIcon;

// One entry of the sidebar; its index is also the index of its page in the home window.
struct HomeSection {
    char16_t icon;
    QString label;
};

// The sections, in sidebar order.
const QList<HomeSection> &homeSections();

// The home window's sidebar: brand header, the list of sections and the "About" entry.
// Choosing an item only reports it; the home window decides what is selected.
class HomeSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 200;
    static constexpr int kMaximumWidth = 400;

    explicit HomeSidebar(QWidget *parent = nullptr);

    void setSelectedSection(int index);
    int selectedSection() const;

    QListWidget *sectionList() const { return list_; }
    // The "About" entry at the bottom: a one-row list, so it lines up with the sections.
    QListWidget *aboutEntry() const { return about_; }
    CorvaneIcon *brandIcon() const { return icon_; }

    QSize sizeHint() const override { return {kMinimumWidth, QWidget::sizeHint().height()}; }

Q_SIGNALS:
    void sectionChosen(int index);
    void aboutRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();

    CorvaneIcon *icon_;
    QFrame *divider_;
    QListWidget *list_;
    QListWidget *about_;
};

} // namespace zazo
