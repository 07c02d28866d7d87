/*
 * Lays out a small card for the payout and fills it from the form's payout section on request. The
 * constructor creates the pill, icon, line and share labels empty, and they stay so until the
 * first showPayout(). That call reads the section's present values, saved or not, and leaves the
 * wording to the shared settings rules. The card keeps no copy of the values, so it has to be
 * called again after a change.
 */
#include "screens/teacher/teacher_payout_summary.h"

#include "screens/teacher/teacher_payout_preferences.h"
#include "screens/teacher/teacher_settings_rules.h"
#include "screens/teacher/teacher_settings_views.h"
#include "theme/fonts.h"
#include "widgets/elided_label.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;
namespace Rules = TeacherSettingsRules;

namespace {

// QColor made from an RGB number ignores the alpha byte, so six hex digits are enough for an
// opaque colour.
const QColor paleAccent(0xEFF4FF);
const QColor tileBorder(0xDBEAFE);

} // namespace

TeacherPayoutSummary::TeacherPayoutSummary(QWidget *parent)
    : QWidget(parent)
{
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->addWidget(title(QStringLiteral("Active Payout Method"), 14), 1);
    methodPill_ = badgeLabel(QString(), Fonts::inter(10, QFont::ExtraBold), accent, paleAccent, 8, 3, 8);
    methodPill_->setObjectName(QStringLiteral("summaryMethod"));
    head->addWidget(methodPill_, 0, Qt::AlignVCenter);
    lines->addLayout(head);

    auto *tile = new Panel(PanelLook{paleAccent, tileBorder, 14}, QMargins(12, 10, 12, 10));
    auto *tileRow = new QHBoxLayout;
    tileRow->setSpacing(10);
    auto *iconBox = new Panel(PanelLook{Qt::white, tileBorder, 10}, QMargins(7, 7, 7, 7));
    icon_ = new QLabel;
    // The same 20 pixels are asked of iconOf() in showPayout(); change both together or the pixmap
    // no longer fits its label.
    icon_->setFixedSize(20, 20);
    iconBox->column()->addWidget(icon_);
    tileRow->addWidget(iconBox, 0, Qt::AlignVCenter);
    auto *tileTexts = new QVBoxLayout;
    tileTexts->setSpacing(2);
    line_ = elidedLabel(QString(), Fonts::inter(13, QFont::Bold), dark);
    line_->setObjectName(QStringLiteral("summaryLine"));
    tileTexts->addWidget(line_);
    // Fixed text: showPayout() does not touch it, so no pointer to it is kept.
    tileTexts->addWidget(plainLabel(QStringLiteral("Auto Settlements Enabled"), Fonts::inter(11, QFont::DemiBold), green));
    tileRow->addLayout(tileTexts, 1);
    tile->column()->addLayout(tileRow);
    lines->addWidget(tile);

    auto *share = new QHBoxLayout;
    share->setSpacing(8);
    share_ = elidedLabel(QString(), Fonts::inter(11.5, QFont::Medium), grey);
    share_->setObjectName(QStringLiteral("summaryShare"));
    share->addWidget(share_, 1);
    percent_ = plainLabel(QString(), Fonts::inter(12, QFont::ExtraBold), green);
    percent_->setObjectName(QStringLiteral("summaryPercent"));
    share->addWidget(percent_);
    lines->addLayout(share);
}

void TeacherPayoutSummary::showPayout(const TeacherPayoutPreferences &payout)
{
    const QString method = payout.method();
    // Only "upi" gets the QR icon; "bank" and a method the client does not know both get the bank
    // icon, which matches the fields the payout section shows for them.
    const bool upi = method == QLatin1String("upi");
    methodPill_->setText(Rules::methodPill(method));
    icon_->setPixmap(iconOf(upi ? QStringLiteral("qr_code_2_rounded") : QStringLiteral("account_balance_outlined"), 20, accent));
    line_->setText(Rules::payoutLine(method, payout.upiId(), payout.bankName(), payout.accountNumber()));
    // The two shares go to different labels: the administration's into the sentence, the teacher's
    // into the green percentage beside it.
    share_->setText(Rules::revenueShareLine(payout.adminShare()));
    percent_->setText(Rules::wholePercent(payout.teacherShare()) + QStringLiteral("% of Sales"));
}
