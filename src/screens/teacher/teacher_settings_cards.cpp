// The settings page's side cards: the payout summary, the PIN change and the logout.

#include "area_links.h"
#include "screens/teacher/teacher_settings_rules.h"
#include "screens/teacher/teacher_settings_screen.h"
#include "screens/teacher/teacher_settings_views.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "widgets/boxed_field.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/elided_label.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"
#include "widgets/pin_card.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;
namespace Rules = TeacherSettingsRules;

// The pill, icon, method line, share line and percentage are made empty here and kept in members,
// so the card shows no payout details until their text and picture are set. Only the heading and
// the settlement caption are fixed.
QWidget *TeacherSettingsScreen::buildPayoutSummaryCard()
{
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->addWidget(title(QStringLiteral("Active Payout Method"), 14), 1);
    summaryPill_ = badgeLabel(QString(), Fonts::inter(10, QFont::ExtraBold), accent, QColor(0xEFF4FF), 8, 3, 8);
    summaryPill_->setObjectName(QStringLiteral("summaryMethod"));
    head->addWidget(summaryPill_, 0, Qt::AlignVCenter);
    lines->addLayout(head);

    auto *tile = new Panel(PanelLook{QColor(0xEFF4FF), QColor(0xDBEAFE), 14}, QMargins(12, 10, 12, 10));
    auto *tileRow = new QHBoxLayout;
    tileRow->setSpacing(10);
    auto *iconBox = new Panel(PanelLook{Qt::white, QColor(0xDBEAFE), 10}, QMargins(7, 7, 7, 7));
    summaryIcon_ = new QLabel;
    // The fixed size holds the tile's shape while the label has no picture yet.
    summaryIcon_->setFixedSize(20, 20);
    iconBox->column()->addWidget(summaryIcon_);
    tileRow->addWidget(iconBox, 0, Qt::AlignVCenter);
    auto *tileTexts = new QVBoxLayout;
    tileTexts->setSpacing(2);
    summaryLine_ = elidedLabel(QString(), Fonts::inter(13, QFont::Bold), dark);
    summaryLine_->setObjectName(QStringLiteral("summaryLine"));
    tileTexts->addWidget(summaryLine_);
    tileTexts->addWidget(plainLabel(QStringLiteral("Auto Settlements Enabled"), Fonts::inter(11, QFont::DemiBold), green));
    tileRow->addLayout(tileTexts, 1);
    tile->column()->addLayout(tileRow);
    lines->addWidget(tile);

    auto *share = new QHBoxLayout;
    share->setSpacing(8);
    summaryShare_ = elidedLabel(QString(), Fonts::inter(11.5, QFont::Medium), grey);
    summaryShare_->setObjectName(QStringLiteral("summaryShare"));
    // The stretch hands the spare width to the share line, so the percentage keeps its own width
    // at the right edge.
    share->addWidget(summaryShare_, 1);
    summaryPercent_ = plainLabel(QString(), Fonts::inter(12, QFont::ExtraBold), green);
    summaryPercent_->setObjectName(QStringLiteral("summaryPercent"));
    share->addWidget(summaryPercent_);
    lines->addLayout(share);
    return whiteCard(content, QStringLiteral("payoutSummaryCard"));
}

// The button is made and wired here but handed to the PinCard, and updatePin() later reaches it
// again through pinCard_->button().
QWidget *TeacherSettingsScreen::buildChangePinCard()
{
    auto *button = new BusyButton(QStringLiteral("Update Security PIN"), dark, false);
    button->setObjectName(QStringLiteral("updatePin"));
    button->setAccessibleName(QStringLiteral("Update Security PIN"));
    button->setLeadingIcon(QStringLiteral("lock_reset_rounded"));
    // updatePin() changes the label to "Updating..." during the request, which can be read only if
    // the label stays visible beside the spinner.
    button->setLabelShownWhileBusy(true);
    button->setSpinnerDiameter(16);
    // The returned task is dropped on purpose of the signal's shape: a QCoro task starts at once
    // and runs on without its handle.
    connect(button, &QAbstractButton::clicked, this, [this] { updatePin(); });
    pinCard_ = new PinCard(QStringLiteral("Change PIN Code"), QStringLiteral("Update your 6-digit login PIN code used for portal access"),
                           {QStringLiteral("CURRENT PIN"), QStringLiteral("NEW PIN CODE"), QStringLiteral("CONFIRM NEW PIN")}, button,
                           PinCardLook{.titleFont = Fonts::outfit(15, QFont::Black), .headGap = 16, .dividerGap = 14, .fieldGap = 10,
                                       .buttonGap = 18, .inputFont = Fonts::spaced(Fonts::inter(13, QFont::Bold), 3)});
    return whiteCard(pinCard_, QStringLiteral("changePinCard"));
}

QWidget *TeacherSettingsScreen::buildLogoutCard()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconTile(QStringLiteral("logout_rounded"), 40, 20, QColor(0xFEF2F2), red, 12), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(elidedLabel(QStringLiteral("Faculty Logout"), Fonts::outfit(14, QFont::Black), dark));
    texts->addWidget(elidedLabel(QStringLiteral("End your active instructor session"), Fonts::inter(11.5), grey));
    row->addLayout(texts, 1);
    auto *button = new QPushButton(QStringLiteral("Logout"));
    button->setObjectName(QStringLiteral("logoutButton"));
    button->setAccessibleName(QStringLiteral("Logout"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(12.5, QFont::ExtraBold));
    button->setStyleSheet(QStringLiteral("QPushButton { background: #DC2626; color: white; border: none; border-radius: 10px;"
                                         " padding: 8px 18px; }"
                                         " QPushButton:hover { background: #B91C1C; }"
                                         " QPushButton:focus { border: 2px solid #7F1D1D; }"));
    connect(button, &QAbstractButton::clicked, this, [this] { logout(); });
    logout_ = button;
    row->addWidget(button, 0, Qt::AlignVCenter);
    return whiteCard(content, QStringLiteral("logoutCard"), QColor(0xFECACA));
}

// Checks the three inputs, sends the change and empties the card on success. The work is split by
// one co_await, and everything after it must allow for the screen having been destroyed in the
// meantime.
QCoro::Task<> TeacherSettingsScreen::updatePin()
{
    // updatingPin_ is the flag handed to BusyGuard below, so a second click during a running
    // request ends here instead of sending the change twice.
    if (updatingPin_ || !pinCard_)
        co_return;
    // Both values are copied before the wait, so typing during the request cannot alter what is
    // sent. The confirmation is passed on untrimmed because pinInputsValid() trims it itself.
    const QString current = pinCard_->currentPin()->text().trimmed();
    const QString next = pinCard_->newPin()->text().trimmed();
    if (!Rules::pinInputsValid(current, next, pinCard_->confirmedPin()->text())) {
        showMessage(this, QStringLiteral("Please fill all PIN fields; new PIN must match confirmation."));
        co_return;
    }
    // The QPointer turns null when the screen is deleted, which gives the code after the wait a
    // way to tell without touching this.
    QPointer<TeacherSettingsScreen> self(this);
    // One callback serves both the start and the end of the request, because it reads updatingPin_
    // each time it runs and picks the spinner state and the label from it.
    BusyGuard busy(this, updatingPin_, [this] {
        if (!pinCard_)
            return;
        BusyButton *button = pinCard_->button();
        button->setBusy(updatingPin_);
        button->setLabel(updatingPin_ ? QStringLiteral("Updating...") : QStringLiteral("Update Security PIN"));
    });
    // The order of the two tests matters: the request is awaited first, and only then is self
    // looked at. Any result other than done leaves the typed PINs in place, so the user can
    // correct them and try again.
    if (co_await writeOrShowFailure(TeacherApi::changePassword(current, next), this, QStringLiteral("Could not update PIN: "),
                                    QStringLiteral("Your PIN change"))
            != WriteResult::done
        || !self)
        co_return;
    pinCard_->clear();
    showMessage(this, QStringLiteral("Security PIN updated successfully!"), MessageOptions::successful());
}

// Ends the session first and then moves to the login page, so the login page is not opened while
// the logout call is still pending.
QCoro::Task<> TeacherSettingsScreen::logout()
{
    QPointer<TeacherSettingsScreen> self(this);
    co_await authController().logout();
    // The screen may be deleted while the logout is awaited, and the lookup below needs a live
    // widget.
    if (!self)
        co_return;
    // A screen that sits in no navigation stack gets null here, and the method then ends without
    // moving anywhere.
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->replaceAll(AreaLinks::login());
}
