/*
 * Gives selection keys a readable text, used in the removal's warning, and the ordering that QMap
 * needs to hold them in SelectionTable.
 */
#include "features/scanner/presentation/providers/selection_key.h"

namespace zazo {

namespace {
QString sectionName(SectionId id) {
    switch (id) {
    case SectionId::overview: return QStringLiteral("overview");
    case SectionId::runtimes: return QStringLiteral("runtimes");
    case SectionId::docker: return QStringLiteral("docker");
    case SectionId::downloads: return QStringLiteral("downloads");
    case SectionId::userCaches: return QStringLiteral("userCaches");
    case SectionId::userLogs: return QStringLiteral("userLogs");
    case SectionId::xcode: return QStringLiteral("xcode");
    case SectionId::devCaches: return QStringLiteral("devCaches");
    }
    // Covers a value outside the enumerators, shown as its number.
    return QString::number(int(id));
}
} // namespace

QString SelectionKey::toString() const {
    if (section_) return QStringLiteral("SectionId.") + sectionName(*section_);
    return QStringLiteral("application ") + application_;
}

bool SelectionKey::operator<(const SelectionKey &other) const {
    // Section keys sort before application keys. Past this line both keys have a section or
    // neither has, so dereferencing both below is valid.
    if (section_.has_value() != other.section_.has_value()) return section_.has_value();
    if (section_) return *section_ < *other.section_;
    return application_ < other.application_;
}

} // namespace zazo
