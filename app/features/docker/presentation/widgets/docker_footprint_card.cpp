/*
 * Turns one Docker measurement into a column of text: header with total, notices for unreadable
 * paths, metric rows, data folder and per-category breakdown. The card keeps a copy of the
 * measurement and rebuilds the entire content from it whenever a different one arrives. Flow is
 * setUsage, render, buildContent, and metricRow for each figure. Optional parts are simply not
 * built when their data is absent, so nothing has to be hidden or shown later.
 */
#include "features/docker/presentation/widgets/docker_footprint_card.h"

#include "features/docker/presentation/widgets/docker_style.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/tinted_panel.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

namespace {
// Stands for a figure that could not be read, so that it is not mistaken for a real zero.
const QString kUnknownFigure = QStringLiteral("—");
} // namespace

QString DockerFootprintCard::refusalText(const QString &path) {
    return QStringLiteral("Sem permissão para ler ") + path
           + QStringLiteral(". Permita em Ajustes do Sistema > Privacidade e Segurança > Acesso Total ao Disco e reabra o app.");
}

DockerFootprintCard::DockerFootprintCard(const DockerUsageEntity &usage, QWidget *parent)
    : CardFrame(parent), usage_(usage), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("dockerFootprintCard"));
    layout_->setContentsMargins(20, 18, 20, 18);
    // Has to come after usage_ and layout_ are set, since rendering reads both.
    render();
}

void DockerFootprintCard::setUsage(const DockerUsageEntity &usage) {
    // Skipping equal measurements keeps the present widgets, and with them any text the user has
    // selected in a notice.
    if (usage == usage_) return;
    usage_ = usage;
    render();
}


// content_ remembers the widget now in the layout, so that the next render can replace it.
void DockerFootprintCard::render() { replaceContent(*layout_, content_, buildContent()); }

// Returns a widget without a parent; the caller has to place it, as render does through
// replaceContent.
QWidget *DockerFootprintCard::buildContent() {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(iconSquare(MaterialIcon::inventory2, 24, kDockerBlue, SystemColors::withOpacity(kDockerBlue, 0.15),
                                 40, QStringLiteral("Docker")));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = elidedText(QStringLiteral("Espaço ocupado pelo Docker"), Tone::text(), QFont::Bold, 2);
    title->setObjectName(QStringLiteral("footprintTitle"));
    titles->addWidget(title);
    // With the engine stopped the card still has disk measurements to show, and this line says why
    // the rest may be missing.
    auto *state = text(usage_.engineReachable ? QStringLiteral("Docker Desktop em execução")
                                              : QStringLiteral("Docker Desktop parado — mostrando só a medição de disco"),
                       Tone::text(0.7));
    state->setObjectName(QStringLiteral("engineState"));
    state->setWordWrap(true);
    titles->addWidget(state);
    // The titles take all the spare width, so a narrow card shortens or wraps them rather than the
    // total.
    header->addLayout(titles, 1);
    // A part that could not be read makes any sum a guess: no figure rather than a low one.
    auto *total = text(usage_.footprintKnown() ? usage_.formattedTotalFootprint() : kUnknownFigure, kDockerBlue,
                       QFont::Bold, 9);
    total->setObjectName(QStringLiteral("totalFootprint"));
    header->addWidget(total, 0, Qt::AlignVCenter);
    column->addLayout(header);
    // One notice for each unreadable path, directly under the header; with none, no space is
    // added.
    for (const QString &path : usage_.unreadablePaths) {
        auto *refusal = text(refusalText(path), Tone::orange());
        refusal->setObjectName(QStringLiteral("unreadableNotice"));
        refusal->setWordWrap(true);
        // Selectable, so that the path can be copied.
        refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addSpacing(8);
        column->addWidget(refusal);
    }
    column->addSpacing(12);

    // Emphasized and without a tone of its own, so metricRow draws this value in Docker blue.
    column->addWidget(metricRow(QStringLiteral("Disco virtual (uso real no SSD)"),
                                usage_.actualUnreadable ? kUnknownFigure : usage_.formattedActual(),
                                {true, QString(), Tone::none()}));
    // Here the dash depends on the size itself: zero or less counts as unknown, whatever the
    // unreadable flags say.
    column->addWidget(metricRow(QStringLiteral("Tamanho máximo do disco virtual"),
                                usage_.apparentBytes <= 0 ? QStringLiteral("—") : usage_.formattedApparent(),
                                {false, QStringLiteral("Teto do slider no Docker Desktop; o arquivo é esparso."), Tone::none()}));
    column->addWidget(metricRow(QStringLiteral("Dados da CLI (~/.docker)"),
                                usage_.cliDataUnreadable ? kUnknownFigure : usage_.formattedCliData(), {}));
    // Left out when a prune would free nothing. The green given here takes precedence over
    // metricRow's default colours.
    if (usage_.hasReclaimable())
        column->addWidget(metricRow(QStringLiteral("Recuperável agora (prune)"), usage_.formattedReclaimable(),
                                    {false, QString(), Tone::green()}));

    if (!usage_.dataFolder.isEmpty()) {
        // The two factors multiply to an opacity of 0.49, fainter than the 0.7 of the engine
        // state. A long path is elided instead of widening the card.
        auto *folder = elidedText(usage_.dataFolder, Tone::text(0.7 * 0.7));
        folder->setObjectName(QStringLiteral("dataFolder"));
        QFont courier(QStringLiteral("Courier"));
        courier.setStyleHint(QFont::Monospace);
        // One point smaller than the card's font: 13 becomes 12. A font sized in pixels reports -1
        // as its point size, and then 11 is used.
        courier.setPointSizeF(font().pointSizeF() > 0 ? font().pointSizeF() - 1 : 11);
        folder->setFont(courier);
        column->addSpacing(6);
        column->addWidget(folder);
    }

    // Without categories the divider and heading go too, so no empty section is left at the
    // bottom.
    if (!usage_.categories.isEmpty()) {
        column->addSpacing(10);
        auto *divider = new TintedPanel(Tone::grey(0.25));
        divider->setFixedHeight(1);
        column->addWidget(divider);
        column->addSpacing(10);
        auto *heading = text(QStringLiteral("Detalhamento (docker system df)"), Tone::text(), QFont::Bold);
        heading->setObjectName(QStringLiteral("breakdownHeading"));
        column->addWidget(heading);
        for (const DockerCategoryUsageEntity &category : usage_.categories) {
            // Two active out of five give "2/5 em uso" after the type name.
            const QString label = category.localizedType() + QStringLiteral("  ·  ") + QString::number(category.active)
                                  + QLatin1Char('/') + QString::number(category.totalCount) + QStringLiteral(" em uso");
            // Less than one reclaimable byte gives an empty hint, and metricRow then adds no
            // second line.
            const QString hint = category.reclaimable >= 1
                                     ? DockerUsageEntity::formatBytes(category.reclaimable) + QStringLiteral(" recuperável")
                                     : QString();
            column->addWidget(metricRow(label, DockerUsageEntity::formatBytes(category.size), {false, hint, Tone::none()}));
        }
    }
    return box;
}

// The row has no parent until the caller adds it to a layout. Its inner labels belong to it
// through the layouts.
QWidget *DockerFootprintCard::metricRow(const QString &label, const QString &value, const MetricOptions &options) {
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("metricRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *labelText = elidedText(label, Tone::text(), options.emphasize ? QFont::DemiBold : QFont::Normal);
    labelText->setObjectName(QStringLiteral("metricLabel"));
    texts->addWidget(labelText);
    // No label at all for an empty hint: an empty one would still take up height.
    if (!options.hint.isEmpty()) {
        auto *hint = text(options.hint, Tone::text(0.6), QFont::Normal, -1.5);
        hint->setObjectName(QStringLiteral("metricHint"));
        hint->setWordWrap(true);
        texts->addWidget(hint);
    }
    layout->addLayout(texts, 1);
    // An explicit tone wins, then emphasis, then the plain text colour. An emphasized row with a
    // green tone would thus be green, not blue.
    const Tone valueTone = !options.valueTone.isNone() ? options.valueTone
                           : options.emphasize          ? Tone(kDockerBlue)
                                                        : Tone::text();
    auto *valueText = text(value, valueTone, QFont::Bold);
    valueText->setObjectName(QStringLiteral("metricValue"));
    // Aligned to the top, the value stays level with the label even when a hint wraps over several
    // lines.
    layout->addWidget(valueText, 0, Qt::AlignTop);
    return row;
}

} // namespace zazo
