#pragma once

#include "widgets/elided_label.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace zazo::test {

// The text of the label (plain or eliding) named `objectName` under `root`, or "<none>" when
// there is no such label, so a test can tell a missing line from an empty one.
inline QString shownText(const QWidget &root, const QString &objectName) {
    if (auto *label = root.findChild<QLabel *>(objectName)) return label->text();
    if (auto *label = root.findChild<ElidedLabel *>(objectName)) return label->text();
    return QStringLiteral("<none>");
}

} // namespace zazo::test
