#pragma once

namespace zazo {

// The sections of the home window, in no particular order: the sidebar's order is the
// order of homeSections(). A scanner page's selection is kept under its section's id.
enum class SectionId { overview, runtimes, docker, downloads, userCaches, userLogs, xcode, devCaches };

} // namespace zazo
