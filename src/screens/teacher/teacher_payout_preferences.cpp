/*
 * Builds the payout section of the settings form and keeps the chosen method and the two revenue
 * shares beside the inputs. fill() copies a loaded profile into the inputs and the stored values
 * but leaves the share text, the tiles and the shown fields as they were, so redraw() has to
 * follow it. A tile click stores its method and emits methodChosen; the profile form answers that
 * signal with a redraw that ends up in redraw() here. The getters read the inputs directly,
 * whichever fields are on show.
 */
#include "screens/teacher/teacher_payout_preferences.h"

#include "screens/teacher/teacher_settings_rules.h"
#include "screens/teacher/teacher_settings_views.h"
#include "widgets/boxed_field.h"
#include "widgets/elided_label.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;
namespace Rules = TeacherSettingsRules;

TeacherPayoutPreferences::TeacherPayoutPreferences(QWidget *parent)
    : QWidget(parent)
    , upi_(BoxedField::lineInput())
    , bankName_(BoxedField::lineInput())
    , accountNumber_(BoxedField::lineInput())
    , ifsc_(BoxedField::lineInput())
    , accountHolder_(BoxedField::lineInput())
{
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(elidedLabel(QStringLiteral("PAYOUT & SETTLEMENT PREFERENCES"), sectionCaption(), slate), 1);
    QWidget *share = pill(QString(), green);
    // The label is looked up by the name pill() gives it and used at once on the next line, so
    // that name must stay "pillText" there. The rename has to come after the lookup.
    sharePill_ = share->findChild<QLabel *>(QStringLiteral("pillText"));
    sharePill_->setObjectName(QStringLiteral("facultySharePill"));
    head->addWidget(share);
    lines->addLayout(head);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    upiTile_ = new MethodTile(QStringLiteral("UPI ID (VPA)"), QStringLiteral("upi"));
    bankTile_ = new MethodTile(QStringLiteral("Bank Transfer"), QStringLiteral("bank"));
    for (MethodTile *tile : {upiTile_, bankTile_}) {
        connect(tile, &QAbstractButton::clicked, this, [this, tile] {
            // Stored before the signal goes out, so a listener that reads method() or calls
            // redraw() already sees the clicked tile.
            method_ = tile->method();
            Q_EMIT methodChosen();
        });
        tiles->addWidget(tile, 1);
    }
    lines->addLayout(tiles);

    FieldOptions upi;
    upi.isMono = true;
    upi.helperText = QStringLiteral("Earnings are settled automatically to this registered UPI VPA.");
    upiFields_ = settingsField(QStringLiteral("Virtual Payment Address (UPI ID)"), upi_,
                               QStringLiteral("e.g. meera.iyer@okhdfcbank or 9876543210@ybl"), upi);
    lines->addWidget(upiFields_);

    auto *bank = new QWidget;
    auto *bankRows = new QVBoxLayout(bank);
    bankRows->setContentsMargins(0, 0, 0, 0);
    bankRows->setSpacing(10);
    bankRows->addWidget(pair(settingsField(QStringLiteral("Account Holder Name"), accountHolder_, QStringLiteral("As per bank passbook")),
                             settingsField(QStringLiteral("Bank Name"), bankName_, QStringLiteral("e.g. State Bank of India")), 10));
    FieldOptions mono;
    mono.isMono = true;
    bankRows->addWidget(pair(settingsField(QStringLiteral("Account Number"), accountNumber_, QStringLiteral("e.g. 302145678912"), mono),
                             settingsField(QStringLiteral("IFSC Code"), ifsc_, QStringLiteral("e.g. SBIN0001234"), mono), 10));
    bankFields_ = bank;
    lines->addWidget(bank);
}

void TeacherPayoutPreferences::fill(const TeacherProfileDetail &detail)
{
    const PayoutDetails &payout = detail.payout;
    // A value the profile lacks becomes an empty text, which also wipes what an earlier fill()
    // left in the input.
    upi_->setText(payout.upiId.value_or(QString()));
    bankName_->setText(payout.bankName.value_or(QString()));
    accountNumber_->setText(payout.bankAccountNumber.value_or(QString()));
    ifsc_->setText(payout.bankIfsc.value_or(QString()));
    accountHolder_->setText(payout.bankAccountHolder.value_or(QString()));
    // Kept even when neither tile carries this value, so a save hands back what was loaded.
    method_ = payout.payoutMethod;
    teacherShare_ = detail.teacherSharePercentage;
    adminShare_ = detail.adminCommissionPercentage;
}

void TeacherPayoutPreferences::redraw()
{
    sharePill_->setText(Rules::wholePercent(teacherShare_) + QStringLiteral("% Faculty Share"));
    upiTile_->setChosen(method_ == upiTile_->method());
    bankTile_->setChosen(method_ == bankTile_->method());
    // Anything but "upi" shows the bank fields: "bank" marks the bank tile and shows them, while
    // an unknown "wallet" marks neither tile and shows them too.
    const bool upi = method_ == QLatin1String("upi");
    upiFields_->setVisible(upi);
    bankFields_->setVisible(!upi);
}

QString TeacherPayoutPreferences::upiId() const
{
    // The text exactly as typed, spaces included; the other getters below do the same.
    return upi_->text();
}

QString TeacherPayoutPreferences::bankName() const
{
    return bankName_->text();
}

QString TeacherPayoutPreferences::accountNumber() const
{
    return accountNumber_->text();
}

QString TeacherPayoutPreferences::ifsc() const
{
    return ifsc_->text();
}

QString TeacherPayoutPreferences::accountHolder() const
{
    return accountHolder_->text();
}
