#include "screens/teacher/teacher_payout_details_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherPayoutDetailsScreen::TeacherPayoutDetailsScreen(PayoutDetails details, QWidget *parent)
    : QWidget(parent)
    , details_(std::move(details))
{
    setObjectName(QStringLiteral("TeacherPayoutDetailsScreen"));
    const QString title = QStringLiteral("Payout Details");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("account_balance_wallet_outlined"), title, QString()), 1, Qt::AlignCenter);
}
