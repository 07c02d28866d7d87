#include "screens/teacher/teacher_earnings_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherEarningsScreen::TeacherEarningsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherEarningsScreen"));
    const QString title = QStringLiteral("My Earnings & Payouts");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("account_balance_wallet_outlined"), title, QString()), 1, Qt::AlignCenter);
}
