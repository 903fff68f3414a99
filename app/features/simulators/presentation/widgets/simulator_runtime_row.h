#pragma once

#include "features/simulators/domain/entities/simulator_runtime_entity.h"

#include <QWidget>

class QCheckBox;

namespace zazo {

// One installed runtime: its checkbox, platform symbol, name and state badge, identifier,
// last use and mount path, and at the right its size with a "Remover" button (or the
// "Aguarde..." marker while the system deletes it, or "Incluído no Xcode" for an image
// the tool will not delete).
class SimulatorRuntimeRow : public QWidget {
    Q_OBJECT
public:
    // `badge` and the platform glyph come from the page, which owns how states and
    // platforms look.
    SimulatorRuntimeRow(const SimulatorRuntimeEntity &runtime, bool selected, QWidget *badge, char16_t platformGlyph,
                        QWidget *parent = nullptr);

    const SimulatorRuntimeEntity &runtime() const { return runtime_; }
    bool isSelected() const { return selected_; }
    QCheckBox *checkBox() const { return checkBox_; }
    // The frame's colour and width, as drawn.
    QColor frameColor() const;
    qreal frameWidth() const;

Q_SIGNALS:
    void toggled(const QString &identifier);
    void removeRequested(const SimulatorRuntimeEntity &runtime);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildTrailing();

    SimulatorRuntimeEntity runtime_;
    bool selected_;
    QCheckBox *checkBox_;
};

} // namespace zazo
