#include "features/trash/domain/entities/trash_empty_result.h"

#include <QRegularExpression>

namespace zazo {

QString TrashEmptyResult::text(PageLanguage language) const {
    const bool pt = language == PageLanguage::portuguese;
    switch (kind) {
    case Kind::emptied: return {};
    case Kind::automationRefused:
        return pt ? QStringLiteral("Permita que o Corvane Zazo controle o Finder em Ajustes do Sistema > Privacidade "
                                   "e Segurança > Automação.")
                  : QStringLiteral("Allow Corvane Zazo to control Finder in System Settings > Privacy & Security > "
                                   "Automation.");
    case Kind::finderStillEmptying:
        return pt ? QStringLiteral("O Finder ainda está esvaziando a Lixeira.")
                  : QStringLiteral("Finder is still emptying the Trash.");
    case Kind::failed: return detail;
    }
    return detail;
}

TrashEmptyResult TrashEmptyResult::fromOsascript(int exitCode, const QString &stderrText, const QString &firstErrorLine) {
    if (exitCode == 0) return {Kind::emptied, {}};
    // The error number stands in parentheses at the end of osascript's message, as in
    // "execution error: Not authorized to send Apple events to Finder. (-1743)".
    static const QRegularExpression code(QStringLiteral("\\((-?\\d+)\\)\\s*$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = code.match(stderrText);
    if (match.hasMatch()) {
        if (match.captured(1) == QLatin1String("-1743")) return {Kind::automationRefused, firstErrorLine};
        if (match.captured(1) == QLatin1String("-1712")) return {Kind::finderStillEmptying, firstErrorLine};
    }
    return {Kind::failed, firstErrorLine.isEmpty() ? QStringLiteral("osascript exited with code %1").arg(exitCode)
                                                   : firstErrorLine};
}

} // namespace zazo
