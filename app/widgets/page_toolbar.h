#pragma once

#include <QWidget>

class QAction;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace zazo {

class ElidedLabel;
class ProgressCircle;

// The bar at the top of a page: its title at the left, icon-only actions at the right.
// Each action's text is its label: the button's accessible name, and its entry in the
// overflow menu that opens when the bar is too narrow for every button. Its tooltip is the
// button's tooltip and accessible description. Pages keep the returned QAction and change
// it in place (icon, tooltip, enabled flag); the button follows.
class PageToolbar : public QWidget {
    Q_OBJECT
public:
    explicit PageToolbar(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

    // Lays `page` out as one column with this toolbar at its top, edge to edge, and returns
    // that column for the page's body.
    QVBoxLayout *placeAtTopOf(QWidget &page);

    QAction *addAction(char16_t glyph, const QString &label, const QString &tooltip);
    // Shows a Material glyph on the action's button.
    static void setGlyph(QAction &action, char16_t glyph);
    QToolButton *buttonFor(QAction *action) const;
    QToolBar *actionBar() const { return actions_; }

    // A small circle beside the actions while the page reloads with its old content still
    // shown, so that a press of its refresh control visibly registers.
    void setWorking(bool working);
    bool isWorking() const;
    ProgressCircle *workingIndicator() const { return working_; }

    static constexpr int kHeight = 52;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTitleFont();

    ElidedLabel *title_;
    ProgressCircle *working_;
    QToolBar *actions_;
};

} // namespace zazo
