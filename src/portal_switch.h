#pragma once

#include "models/app_user.h"

#include <QObject>

#include <optional>

class QWidget;

// The one owner of the top-level switch between the sign-in screen and the
// portals. It alone decides which frame a signed-in user gets, and it sees to
// it that one sign-in builds one frame: a screen that signs in holds a Claim
// across its call and opens the portal through it, by replacing the whole
// stack; the splash gate follows the controller for every other change (the
// restore at start, a session set from a token, a logout) and leaves a
// claimed sign-in alone.
class PortalSwitch : public QObject
{
    Q_OBJECT

public:
    static PortalSwitch &instance();

    enum class Portal { student, teacher };

    // The teacher portal for a teacher, the student portal for anyone else
    // (no user held included).
    static Portal portalFor(const std::optional<AppUser> &user);
    // The portal's frame at its dashboard.
    static QWidget *frameFor(Portal portal);

    // Whether a screen is signing in and will open the portal itself.
    bool claimed() const { return claims_ > 0; }

    // Held by a screen from before its sign-in call until it has opened the
    // portal. When it ends without having opened it (the call failed, or the
    // screen was closed meanwhile), released() lets a gate catch up.
    class Claim
    {
    public:
        Claim();
        ~Claim();
        Claim(const Claim &) = delete;
        Claim &operator=(const Claim &) = delete;

        // The signed-in user's frame as the only page of the stack that holds
        // `from`. False, and nothing done, when `from` stands on no stack.
        bool open(const QWidget *from);

    private:
        bool opened_ = false;
    };

Q_SIGNALS:
    // The last claim ended without opening a portal.
    void released();

private:
    PortalSwitch() = default;

    int claims_ = 0;
};
