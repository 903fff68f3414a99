#include "features/scanner/presentation/widgets/about_dialog.h"

#include "core/app_constants.h"
#include "core/platform_services.h"
#include "widgets/corvane_icon.h"
#include "widgets/system_colors.h"
#include "widgets/tone.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zazo {

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QString());
    // A Mac About window blocks nothing: the menu bar, Quit and Minimize stay live while it is up.
    setModal(false);
    setFixedWidth(300);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);

    auto *icon = new CorvaneIcon(88, SystemColors::kSystemOrange, QStringLiteral("ZAZO"), this);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    // The badge hangs below the icon's square; keep the version clear of it.
    column->addSpacing(22);

    version_ = new QLabel(QStringLiteral("Version ") + AppConstants::appVersion(), this);
    QFont bold = version_->font();
    bold.setBold(true);
    version_->setFont(bold);
    version_->setAlignment(Qt::AlignHCenter);
    column->addWidget(version_);

    auto *description = new QLabel(QStringLiteral("A simple and powerful disk cleaning utility for macOS."), this);
    description->setAlignment(Qt::AlignHCenter);
    description->setWordWrap(true);
    column->addWidget(description);

    auto *credit = new QLabel(AppConstants::authorCredit, this);
    credit->setAlignment(Qt::AlignHCenter);
    credit->setWordWrap(true);
    column->addWidget(credit);

    link_ = new QLabel(this);
    link_->setAlignment(Qt::AlignHCenter);
    link_->setTextFormat(Qt::RichText);
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link_->setOpenExternalLinks(false);
    link_->setAccessibleName(AppConstants::profileLinkText);
    link_->setCursor(Qt::PointingHandCursor);
    connect(link_, &QLabel::linkActivated, this, [](const QString &url) {
        // A browser that does not open is not worth an error box over the About dialog.
        try {
            PlatformServices::openUrl(QUrl(url));
        } catch (...) {
        }
    });
    column->addWidget(link_);
    column->addSpacing(12);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    ok_->setMinimumHeight(32);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok_);

    // Cmd+W closes it as it closes any window.
    auto *close = new QAction(this);
    close->setShortcuts(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QDialog::reject);
    addAction(close);

    // The link is drawn in the theme's link colour, taken again after a light/dark switch.
    QLabel *link = link_;
    Tones::follow(*link_, "link", [link](const QPalette &palette) {
        const QString text = QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>")
                                 .arg(AppConstants::profileUrl.toHtmlEscaped(), palette.color(QPalette::Link).name(),
                                      AppConstants::profileLinkText.toHtmlEscaped());
        if (link->text() != text) link->setText(text);
    });
}

} // namespace zazo
