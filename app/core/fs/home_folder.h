#pragma once

#include <QString>

#include <optional>

namespace zazo {

// The folder HOME names, as it names it (an empty HOME stays empty); nothing when HOME is not
// set. What to do without it is each caller's own rule: fail, or leave the folders below it
// out.
std::optional<QString> homeFolder();

// Why the HOME folder cannot be had: "HOME environment variable not found".
QString missingHomeText();
// The HOME folder, or a Failure with missingHomeText() for the callers whose rule is to fail.
QString requiredHomeFolder();

} // namespace zazo
