#include "widgets/app_theme.h"

#include "widgets/material_icon.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace zazo::AppTheme {

namespace {
// Fusion, with the overflow chevrons of tool bars and the menu bar drawn from the icon font.
// Fusion's own are image files that every tool bar decodes again when it is built, asking
// each image plug-in about them first and so loading all of them during start-up.
class AppStyle final : public QProxyStyle {
public:
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override {
        const bool rightToLeft = (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        switch (which) {
        case SP_ToolBarHorizontalExtensionButton:
            return MaterialIcon::icon(rightToLeft ? MaterialIcon::doubleArrowLeft : MaterialIcon::doubleArrowRight);
        case SP_ToolBarVerticalExtensionButton: return MaterialIcon::icon(MaterialIcon::doubleArrowDown);
        default: return QProxyStyle::standardIcon(which, option, widget);
        }
    }
};
} // namespace

QPalette palette(bool dark) {
    QPalette p;
    const QColor window = dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(0xEC, 0xEC, 0xEC);
    const QColor base = dark ? QColor(0x28, 0x28, 0x28) : QColor(0xFF, 0xFF, 0xFF);
    const QColor text = dark ? QColor(0xFF, 0xFF, 0xFF, 0xD9) : QColor(0x00, 0x00, 0x00, 0xD9);
    const QColor accent = dark ? QColor(0x0A, 0x84, 0xFF) : QColor(0x00, 0x7A, 0xFF);
    const QColor button = dark ? QColor(0x3A, 0x3A, 0x3C) : QColor(0xFF, 0xFF, 0xFF);
    const QColor mid = dark ? QColor(0x48, 0x48, 0x4A) : QColor(0xC6, 0xC6, 0xC8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
#if defined(Q_OS_MACOS)
    // The highlight is left unset: the application palette takes it from the system's, which
    // is the accent colour the user chose, and Qt updates it when the user changes it. Links
    // stay system blue, as the system draws them.
#else
    p.setColor(QPalette::Highlight, accent);
#endif
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::Mid, mid);
    p.setColor(QPalette::Dark, dark ? QColor(0x10, 0x10, 0x10) : QColor(0xA0, 0xA0, 0xA0));
    p.setColor(QPalette::Light, dark ? QColor(0x50, 0x50, 0x50) : QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dark ? QColor(0xFF, 0xFF, 0xFF, 0x40) : QColor(0x00, 0x00, 0x00, 0x40));
    p.setColor(QPalette::Disabled, QPalette::WindowText, dark ? QColor(0xFF, 0xFF, 0xFF, 0x40) : QColor(0, 0, 0, 0x40));
    p.setColor(QPalette::Disabled, QPalette::Text, dark ? QColor(0xFF, 0xFF, 0xFF, 0x40) : QColor(0, 0, 0, 0x40));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dark ? QColor(0xFF, 0xFF, 0xFF, 0x40) : QColor(0, 0, 0, 0x40));
    return p;
}

void apply(bool dark) {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return;
#ifndef Q_OS_MACOS
    // Elsewhere the platform styles ignore much of the palette; Fusion follows it, so light and
    // dark read as on a Mac. A Mac keeps its own native controls.
    static bool styled = false;
    if (!styled) {
        QApplication::setStyle(new AppStyle);
        styled = true;
    }
#endif
    QApplication::setPalette(palette(dark));
}

} // namespace zazo::AppTheme
