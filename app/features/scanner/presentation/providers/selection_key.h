#pragma once

#include "features/scanner/presentation/pages/section_id.h"

#include <QString>

#include <optional>

namespace zazo {

// What a selection belongs to: a section's page (Downloads, a category page) or one
// application cleaned from the overview. Keyed by what is selected, so renaming a page's
// title or an application sharing a name with a page cannot mix two selections.
class SelectionKey {
public:
    static SelectionKey section(SectionId id) { return SelectionKey(id, {}); }
    static SelectionKey application(QString name) { return SelectionKey(std::nullopt, std::move(name)); }

    std::optional<SectionId> sectionId() const { return section_; }
    // Empty for a section's key.
    const QString &applicationName() const { return application_; }

    // For log lines: "SectionId.downloads", "application Xcode".
    QString toString() const;

    bool operator==(const SelectionKey &) const = default;
    // Sections first, in the enumeration's order, then applications by name.
    bool operator<(const SelectionKey &other) const;

private:
    SelectionKey(std::optional<SectionId> section, QString application)
        : section_(section), application_(std::move(application)) {}

    std::optional<SectionId> section_;
    QString application_;
};

} // namespace zazo
