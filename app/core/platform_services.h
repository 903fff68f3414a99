#pragma once

#include "core/platform.h"

#include <QString>
#include <QUrl>

namespace zazo {

// The two host services that screens and services use directly: the URL opener and the
// standard-directory lookup. The entry point registers the host's implementations once at
// start-up; a use without a registered implementation fails there with a Failure.
namespace PlatformServices {
void registerUrlOpener(Platform *platform);
void registerDirectoryLookup(Platform *platform);
// Forgets both registrations (tests that start the entry point more than once).
void reset();

// Throws Failure when no URL opener is registered or it could not open the address.
void openUrl(const QUrl &url);
// Throws Failure when no lookup is registered; an empty text when the system names no folder.
QString standardDirectory(StandardDirectory which);
} // namespace PlatformServices

} // namespace zazo
