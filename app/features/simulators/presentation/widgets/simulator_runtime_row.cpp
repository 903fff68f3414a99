/*
 * Lays out one runtime as a row built entirely in the constructor from a copy of the entity. There
 * is no setter, so a change of state or selection needs a new row. Clicks alter nothing here
 * beyond the tick the checkbox draws itself; they go out as signals, toggled with the identifier
 * and removeRequested with the entity. The rounded frame is painted by hand from frameColor and
 * frameWidth, which read the same stored state.
 */
#include "features/simulators/presentation/widgets/simulator_runtime_row.h"

#include "widgets/badge.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zazo {
namespace {

constexpr qreal kRadius = 10;

// "Courier" where it exists, otherwise the system's fixed-pitch face.
QFont monospace(const QFont &base) {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    // Qt silently substitutes another font for a missing family, so the test asks QFontInfo about
    // the font really found, not about the one requested.
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // One point below the base font: 13 gives 12. A base sized in pixels reports -1, and then the
    // font keeps the size it has.
    if (base.pointSizeF() > 0) font.setPointSizeF(base.pointSizeF() - 1);
    return font;
}

} // namespace

SimulatorRuntimeRow::SimulatorRuntimeRow(const SimulatorRuntimeEntity &runtime, bool selected, QWidget *badge,
                                         char16_t platformGlyph, QWidget *parent)
    : QWidget(parent), runtime_(runtime), selected_(selected), checkBox_(new QCheckBox) {
    setObjectName(QStringLiteral("runtimeRow"));
    setAccessibleName(runtime_.displayName());
    const bool deleting = runtime_.isDeleting();
    const Tone accent = deleting ? Tone::orange() : Tone::blue();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 16, 12);
    row->setSpacing(12);

    checkBox_->setObjectName(QStringLiteral("runtimeCheckBox"));
    checkBox_->setChecked(selected_);
    checkBox_->setEnabled(runtime_.isSelectable());
    checkBox_->setAccessibleName(QStringLiteral("Selecionar ") + runtime_.displayName());
    // The clicked signal answers the user's click but not setChecked, so ticking the box from code
    // emits nothing. The click leaves selected_ and the frame as they were.
    connect(checkBox_, &QCheckBox::clicked, this, [this] { Q_EMIT toggled(runtime_.identifier); });
    row->addWidget(checkBox_, 0, Qt::AlignVCenter);

    // The last argument is the display name up to its first space: "iOS 17.2" gives "iOS".
    auto *square = WidgetParts::iconSquare(platformGlyph, 24, accent, accent.withOpacity(deleting ? 0.16 : 0.10),
                                           40, runtime_.displayName().section(QLatin1Char(' '), 0, 0));
    square->setObjectName(QStringLiteral("platformSquare"));
    row->addWidget(square, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    auto *name = WidgetParts::elidedText(runtime_.displayName(), Tone::text(), QFont::Bold, 1);
    name->setObjectName(QStringLiteral("runtimeName"));
    titleLine->addWidget(name, 0);
    // Joining the layout makes the badge a child of this row, which then deletes it, so each row
    // needs a badge of its own.
    titleLine->addWidget(badge, 0, Qt::AlignVCenter);
    // The stretch takes up the spare width, so the badge stays right after a short name instead of
    // drifting to the right.
    titleLine->addStretch(1);
    texts->addLayout(titleLine);

    auto *uuid = new ElidedLabel(QStringLiteral("UUID: ") + runtime_.identifier);
    uuid->setObjectName(QStringLiteral("runtimeUuid"));
    uuid->setFont(monospace(font()));
    uuid->setTone(Tone::text(0.7));
    texts->addWidget(uuid);

    auto *details = WidgetParts::elidedText(QStringLiteral("Último uso: ") + runtime_.formattedLastUsed()
                                                + QStringLiteral(" • Caminho: ") + runtime_.mountPath,
                                            Tone::text(0.6), QFont::Normal, -1);
    details->setObjectName(QStringLiteral("runtimeDetails"));
    texts->addWidget(details);
    // The only stretch in the row goes to the texts, which pushes the trailing column to the right
    // edge.
    row->addLayout(texts, 1);

    row->addWidget(buildTrailing(), 0, Qt::AlignVCenter);

    // The effect fades the row as a whole, its children and the painted frame alike, and the
    // widget takes ownership of it.
    if (deleting) {
        auto *dimmed = new QGraphicsOpacityEffect(this);
        dimmed->setOpacity(0.75);
        setGraphicsEffect(dimmed);
    }
}

// Stacks the size over one of three things. The deleting state is tested first, so a runtime under
// deletion shows the wait badge whether or not it is deletable, and the button exists only when
// neither condition holds. The box has no parent here; the constructor's layout adopts it.
QWidget *SimulatorRuntimeRow::buildTrailing() {
    const bool deleting = runtime_.isDeleting();
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *size = WidgetParts::text(runtime_.formattedSize(), deleting ? Tone::orange() : Tone::blue(),
                                   QFont::Bold, 2);
    size->setObjectName(QStringLiteral("runtimeSize"));
    column->addWidget(size, 0, Qt::AlignRight);

    if (deleting) {
        auto *wait = new Badge(QStringLiteral("Aguarde..."), {Tone::orange(), Tone::orange(0.14), Tone::none(), true});
        wait->setObjectName(QStringLiteral("waitBadge"));
        column->addWidget(wait, 0, Qt::AlignRight);
    } else if (!runtime_.deletable) {
        // Where "Remover" would be: why there is none.
        auto *bundled = WidgetParts::text(QStringLiteral("Incluído no Xcode"), Tone::text(0.6),
                                          QFont::Normal, -1);
        bundled->setObjectName(QStringLiteral("bundledText"));
        column->addWidget(bundled, 0, Qt::AlignRight);
    } else {
        auto *remove = new QPushButton(QStringLiteral("Remover"));
        remove->setObjectName(QStringLiteral("rowRemoveButton"));
        QFont small = remove->font();
        if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() - 1);
        remove->setFont(small);
        remove->setAttribute(Qt::WA_MacSmallSize);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setAccessibleName(QStringLiteral("Remover ") + runtime_.displayName());
        Tones::setColor(*remove, Tone::red(), QPalette::ButtonText);
        // The signal carries a reference to this row's own copy, so a receiver that needs the
        // runtime after the row is gone must copy it.
        connect(remove, &QPushButton::clicked, this, [this] { Q_EMIT removeRequested(runtime_); });
        column->addWidget(remove, 0, Qt::AlignRight);
    }
    return box;
}

// Selection wins over deletion: a selected runtime that is being deleted gets the blue frame,
// while its square and size stay orange.
QColor SimulatorRuntimeRow::frameColor() const {
    const QPalette &p = palette();
    if (selected_) return SystemColors::blue(p);
    if (runtime_.isDeleting()) return SystemColors::orange(p);
    return Tone::grey(0.35).resolve(p);
}

qreal SimulatorRuntimeRow::frameWidth() const { return selected_ ? 2.0 : 1.0; }

void SimulatorRuntimeRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = frameWidth();
    // A pen is centred on its path, so the box shrinks by half the pen's width on each side. At
    // width 2 the path runs 1 inside the edge and the whole stroke fits; without this its outer
    // half would be clipped.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    // The colours are looked up at each paint, so the frame and background follow a palette change
    // with nothing to update.
    painter.setBrush(palette().color(QPalette::Base));
    painter.setPen(QPen(frameColor(), width));
    painter.drawRoundedRect(box, kRadius, kRadius);
}

} // namespace zazo
