#pragma once

#include <QColor>
#include <QPalette>

#include <functional>

class QWidget;

namespace zazo {

// A colour named by its role ("text at 70 %", "accent", "system red"), resolved against the
// palette it is drawn with. Widgets keep the tone rather than a colour, so a light/dark switch
// redraws them right without a handler of their own.
class Tone {
public:
    enum class Role { none, text, accent, red, orange, yellow, green, blue, grey, fixed };

    // The palette's text colour.
    Tone() = default;
    // A colour that is the same in light and dark (an invalid colour draws nothing).
    Tone(const QColor &fixed) : role_(fixed.isValid() ? Role::fixed : Role::none), fixed_(fixed) {} // NOLINT
    Tone(Qt::GlobalColor fixed) : Tone(QColor(fixed)) {}                                           // NOLINT

    static Tone none() { return Tone(Role::none); }
    static Tone text(double opacity = 1.0) { return Tone(Role::text, opacity); }
    // The palette's highlight: selections, chosen filters, the main action.
    static Tone accent(double opacity = 1.0) { return Tone(Role::accent, opacity); }
    static Tone red(double opacity = 1.0) { return Tone(Role::red, opacity); }
    static Tone orange(double opacity = 1.0) { return Tone(Role::orange, opacity); }
    static Tone yellow(double opacity = 1.0) { return Tone(Role::yellow, opacity); }
    static Tone green(double opacity = 1.0) { return Tone(Role::green, opacity); }
    static Tone blue(double opacity = 1.0) { return Tone(Role::blue, opacity); }
    // System grey: dividers, bar tracks, secondary icons.
    static Tone grey(double opacity = 1.0) { return Tone(Role::grey, opacity); }

    // The same role with its opacity multiplied by `opacity`.
    Tone withOpacity(double opacity) const;
    Role role() const { return role_; }
    bool isNone() const { return role_ == Role::none; }

    QColor resolve(const QPalette &palette) const;

    bool operator==(const Tone &) const = default;

private:
    explicit Tone(Role role, double opacity = 1.0) : role_(role), opacity_(opacity) {}

    Role role_ = Role::text;
    double opacity_ = 1.0;
    QColor fixed_;
};

namespace Tones {
// The palette `widget` takes from its surroundings: its parent's, or the application's for a
// window. A widget whose own palette holds a resolved tone resolves against this one.
QPalette inheritedPalette(const QWidget &widget);

// Runs `apply` with the inherited palette now and after every change of it (a light/dark
// switch, a move under another parent): the one place colours are resolved again. A later
// call with the same `key` replaces the earlier one.
void follow(QWidget &widget, const char *key, std::function<void(const QPalette &)> apply);

// The widget's palette `role` (its text by default) drawn in `tone`, kept resolved.
void setColor(QWidget &widget, Tone tone, QPalette::ColorRole role = QPalette::WindowText);
} // namespace Tones

} // namespace zazo
