#pragma once

#include <QString>

#include <optional>

// A picture address from the service made loadable: relative addresses join
// the service's origin; loopback https becomes http.
QString resolveImageUrl(const std::optional<QString> &address);
// The same against a given service address (the rule without the client).
QString resolveImageUrl(const std::optional<QString> &address, const QString &apiBaseUrl, const QString &productionHost);

// The first name of a full name, past a leading honorific and initials.
QString getFirstName(const QString &name, const QString &fallback = {});
// The upper-case initial of that first name.
QString getDisplayInitial(const QString &name, const QString &fallback = {});
