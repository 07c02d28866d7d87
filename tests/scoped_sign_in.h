#pragma once

// A sign-in for one scope: a controller of the test's own stands as the
// client's while the guard lives, signed in when the test asks. Going, it
// stands down and drops the client's token, so a case that stops at a failed
// check leaves no session behind for the next.

#include "state/auth_controller.h"

#include <QByteArray>
#include <QString>

#include <optional>

class FakeService;

namespace TestSupport {

class ScopedSignIn : public AuthController
{
public:
    // Nobody signed in yet: the test signs in through the screens, or not.
    ScopedSignIn();
    // The client carries the token.
    explicit ScopedSignIn(const QString &token);
    // Signed in as the user the service's /me reply names.
    ScopedSignIn(FakeService &service, const QByteArray &meReply);
    ~ScopedSignIn() override;

    ScopedSignIn(const ScopedSignIn &) = delete;
    ScopedSignIn &operator=(const ScopedSignIn &) = delete;

    // Signs in as the user the service's /me reply names, the client
    // carrying the token when one is given: for a harness that knows the
    // user only once it is made.
    void signIn(FakeService &service, const QByteArray &meReply, const std::optional<QString> &token = std::nullopt);
};

} // namespace TestSupport
