/*
 * Adds the PIN change to the shared PIN card: its texts, its look and the request behind its
 * button. A press runs changePin(), which checks the inputs, sends the current and new PIN and
 * clears the inputs once the change is done. updating_ is both the lock against a second press and
 * the source of the button's busy look.
 */
#include "screens/teacher/teacher_pin_card.h"

#include "screens/teacher/teacher_settings_rules.h"
#include "screens/teacher/teacher_settings_views.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/message_bar.h"
#include "widgets/write_or_show_failure.h"

#include <QLineEdit>
#include <QPointer>

namespace Rules = TeacherSettingsRules;

namespace {

const QString updateText = QStringLiteral("Update Security PIN");

// A free function because its result is an argument to the PinCard constructor, which runs before
// this class's own members exist.
BusyButton *updateButton()
{
    auto *button = new BusyButton(updateText, TeacherSettingsViews::dark, false);
    button->setObjectName(QStringLiteral("updatePin"));
    button->setAccessibleName(updateText);
    button->setLeadingIcon(QStringLiteral("lock_reset_rounded"));
    // Without this "Updating..." could not be read beside the spinner.
    button->setLabelShownWhileBusy(true);
    button->setSpinnerDiameter(16);
    return button;
}

} // namespace

TeacherPinCard::TeacherPinCard(QWidget *parent)
    : PinCard(QStringLiteral("Change PIN Code"), QStringLiteral("Update your 6-digit login PIN code used for portal access"),
              {QStringLiteral("CURRENT PIN"), QStringLiteral("NEW PIN CODE"), QStringLiteral("CONFIRM NEW PIN")}, updateButton(),
              PinCardLook{.titleFont = Fonts::outfit(15, QFont::Black), .headGap = 16, .dividerGap = 14, .fieldGap = 10,
                          .buttonGap = 18, .inputFont = Fonts::spaced(Fonts::inter(13, QFont::Bold), 3)},
              parent)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(button(), &QAbstractButton::clicked, this, [this] { changePin(); });
}

QCoro::Task<> TeacherPinCard::changePin()
{
    if (updating_)
        co_return;
    const QString current = currentPin()->text().trimmed();
    const QString next = newPin()->text().trimmed();
    if (!Rules::pinInputsValid(current, next, confirmedPin()->text())) {
        showMessage(this, QStringLiteral("Please fill all PIN fields; new PIN must match confirmation."));
        co_return;
    }
    // The card can be destroyed while the request is under way, so it is watched from before the
    // await.
    QPointer<TeacherPinCard> self(this);
    BusyGuard busy(this, updating_, [this] {
        // Reads updating_ instead of assuming a value, so the same callback draws both the busy
        // and the idle button.
        button()->setBusy(updating_);
        button()->setLabel(updating_ ? QStringLiteral("Updating...") : updateText);
    });
    // The await is evaluated before self is tested, so the test tells whether the card outlived
    // the request. A result other than done returns here and leaves the typed PINs in place.
    if (co_await writeOrShowFailure(TeacherApi::changePassword(current, next), this, QStringLiteral("Could not update PIN: "),
                                    QStringLiteral("Your PIN change"))
            != WriteResult::done
        || !self)
        co_return;
    clear();
    showMessage(this, QStringLiteral("Security PIN updated successfully!"), MessageOptions::successful());
}
