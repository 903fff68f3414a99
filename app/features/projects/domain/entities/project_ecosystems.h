#pragma once

#include "features/projects/domain/entities/project_ecosystem.h"

#include <QList>

namespace zazo {

// Every kind of project the program knows, one row per kind, in the order their names are
// joined ("Node · Rust"). Adding an ecosystem is adding a row.
const QList<ProjectEcosystem> &projectEcosystems();

} // namespace zazo
