/*
 * Sorts the end of an osascript run into a kind and turns a kind into the sentence for the page.
 * The exit code decides first and the error text second. Refusal and timeout have wording of their
 * own in both languages, while a plain failure shows its detail untranslated.
 */
#include "features/trash/domain/entities/trash_empty_result.h"

#include "core/process/apple_event_errors.h"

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
    // Reached only if kind holds a value outside the enum. With no default in the switch,
    // compilers can warn about a kind added without a case.
    return detail;
}

TrashEmptyResult TrashEmptyResult::fromOsascript(int exitCode, const QString &stderrText, const QString &firstErrorLine) {
    if (exitCode == 0) return {Kind::emptied, {}};
    if (appleEventRefused(stderrText)) return {Kind::automationRefused, firstErrorLine};
    if (appleEventTimedOut(stderrText)) return {Kind::finderStillEmptying, firstErrorLine};
    // Exit code 1 with no error line gives "osascript exited with code 1", so the detail is not
    // left empty.
    return {Kind::failed, firstErrorLine.isEmpty() ? QStringLiteral("osascript exited with code %1").arg(exitCode)
                                                   : firstErrorLine};
}

} // namespace zazo
