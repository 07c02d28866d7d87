#pragma once

#include <QUrl>

#include <functional>

// Opens the organisation's website in the system's default browser, without
// waiting for it and ignoring a failure to start it.
void launchWebUrl();
// Opens the address in the system's default browser. Only http and https
// addresses are handed on; the address goes to the desktop's URL handler
// directly, never through a command interpreter.
void launchWebUrl(const QUrl &url);

namespace WebUrlLauncher {
// Test seam: replaces the desktop's URL handler (an empty function restores it).
void setOpener(std::function<bool(const QUrl &)> opener);
} // namespace WebUrlLauncher
