#pragma once

namespace zazo {

// launchd starts GUI apps with a soft limit of 256 open files, and the folder walks take their
// descriptor budget from the soft limit. Raises it to the hard limit (on macOS no higher than
// OPEN_MAX, which setrlimit refuses to exceed). Returns false when the system refused.
bool raiseOpenFileLimit();

} // namespace zazo
