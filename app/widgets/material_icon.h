#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include <optional>

class QPainter;
class QRect;

namespace zazo {

// Icons come from the bundled Material Icons font, drawn as text: crisp at any size and
// coloured like any label. Use the codepoints below (names as in the font's own list).
namespace MaterialIcon {
inline constexpr char16_t dashboard = 0xe871;
inline constexpr char16_t phone = 0xe0cd;
inline constexpr char16_t inventory = 0xe179;
inline constexpr char16_t download = 0xf090;
inline constexpr char16_t cached = 0xe86a;
inline constexpr char16_t history = 0xe889;
inline constexpr char16_t developerMode = 0xe1b0;
inline constexpr char16_t info = 0xe88e;
inline constexpr char16_t storage = 0xe1db;
inline constexpr char16_t refresh = 0xe5d5;
inline constexpr char16_t errorIcon = 0xe000;
inline constexpr char16_t folderShared = 0xe2c9;
inline constexpr char16_t album = 0xe019;
inline constexpr char16_t settingsApplications = 0xe8b9;
inline constexpr char16_t phoneIphone = 0xe325;
inline constexpr char16_t devicesOther = 0xe337;
inline constexpr char16_t devices = 0xe1b1;
inline constexpr char16_t pieChartOutlined = 0xe6c5;
inline constexpr char16_t dataUsage = 0xe1af;
inline constexpr char16_t checkCircle = 0xe86c;
inline constexpr char16_t checkBox = 0xe834;
inline constexpr char16_t checkBoxOutlineBlank = 0xe835;
inline constexpr char16_t radioButtonUnchecked = 0xe836;
inline constexpr char16_t insertDriveFile = 0xe24d;
inline constexpr char16_t pieChart = 0xe6c4;
inline constexpr char16_t apps = 0xe5c3;
inline constexpr char16_t arrowForward = 0xe5c8;
inline constexpr char16_t folder = 0xe2c7;
inline constexpr char16_t launch = 0xe895;
inline constexpr char16_t deleteIcon = 0xe872;
inline constexpr char16_t inventory2 = 0xe1a1;
inline constexpr char16_t cleaningServices = 0xf0ff;
inline constexpr char16_t deleteForever = 0xe92b;
inline constexpr char16_t list = 0xe896;
inline constexpr char16_t warning = 0xe002;
inline constexpr char16_t usb = 0xe1e0;
inline constexpr char16_t checkCircleOutline = 0xe92d;
inline constexpr char16_t cancel = 0xe5c9;
inline constexpr char16_t watch = 0xe334;
inline constexpr char16_t tv = 0xe333;
inline constexpr char16_t visibility = 0xe8f4;
inline constexpr char16_t build = 0xe869;
inline constexpr char16_t doubleArrowLeft = 0xeac3;
inline constexpr char16_t doubleArrowRight = 0xeac9;
inline constexpr char16_t doubleArrowDown = 0xead0;

// A one-character string holding the glyph.
QString glyph(char16_t codepoint);
// The icon font at the given pixel size (the font is registered on first use).
QFont font(int pixelSize);
// Paints the glyph centred in `area`, as high as the area's shorter side (list delegates).
void paint(QPainter &painter, const QRect &area, char16_t codepoint, const QColor &color);
// The glyph as an icon for tool buttons, menus and lists. It is painted in the application's
// text colour at the moment it is drawn (dimmed when disabled), so it follows a light/dark
// switch; with `color` given, always in that colour (dimmed when disabled), and with
// `selectedColor` given, in that one in the selected mode. Drawn as text each time it is
// painted, it is sharp at whatever pixel density the painter has.
// Its name() is the codepoint in lower-case hex.
QIcon icon(char16_t codepoint, std::optional<QColor> color = std::nullopt,
           std::optional<QColor> selectedColor = std::nullopt);
} // namespace MaterialIcon

} // namespace zazo
