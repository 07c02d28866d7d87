#include "screens/student/subscription_grid.h"

#include "screens/student/payments_rules.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PaymentsRules;

namespace {

const QColor frameBlue(0x1754F7);
const QColor dark(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor green(0x16A34A);

constexpr int gap = 18;

QWidget *detailCell(const QString &caption, const QString &value, const QColor &color, bool isMono = false)
{
    auto *cell = new ::Panel(PanelLook{QColor(0xF8FAFC), lineGrey, 10}, QMargins(10, 7, 10, 7));
    CaptionedFigure::Look look;
    look.caption = {Fonts::spaced(Fonts::inter(9, QFont::ExtraBold), 0.6), QColor(0x94A3B8)};
    look.value = {isMono ? Fonts::mono(12.5, QFont::Bold) : Fonts::inter(12.5, QFont::Bold), color, true};
    look.spacing = 2;
    auto *figure = new CaptionedFigure(caption, value, look);
    figure->valueLabel()->setObjectName(QStringLiteral("detailValue"));
    cell->column()->addWidget(figure);
    return cell;
}

// The facts as a card shows them: service texts cut to their display length.
CardFacts shownFacts(CardFacts facts)
{
    for (QString *text : {&facts.title, &facts.instructor, &facts.medium, &facts.purchaseDate, &facts.orderId})
        *text = displayText(*text);
    return facts;
}

} // namespace

SubscriptionGrid::SubscriptionGrid(QList<StudentEnrollment> enrollments, QList<StudentOrder> orders, QWidget *parent)
    : CardGrid(0, [](int width) { return width >= 720 ? 2 : 1; }, gap, {}, {}, parent)
    , enrollments_(std::move(enrollments))
    , orders_(std::move(orders))
{
    setFollowsRows(true);
    setCards(
        int(enrollments_.size()), [](int, int, int) { return cardHeight; },
        [this](int index, QWidget *parent) { return makeCard(index, parent); });
}

QWidget *SubscriptionGrid::makeCard(int index, QWidget *parent)
{
    const StudentEnrollment &enrollment = enrollments_.at(index);
    const StudentOrder *order = orderFor(enrollment, orders_);
    const CardFacts facts = shownFacts(cardFacts(enrollment, order));
    auto *card = new ::Panel(PanelLook{Qt::white, lineGrey, 20}, QMargins(18, 16, 18, 16), parent);
    card->setObjectName(QStringLiteral("subscriptionCard"));
    card->setAccessibleName(facts.title);
    card->setFixedHeight(cardHeight);
    QVBoxLayout *parts = card->column();
    parts->setSpacing(0);

    auto *top = new QHBoxLayout;
    QLabel *medium = badgeLabel(facts.medium, Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.5), frameBlue,
                                QColor(0xEFF4FF), 10, 4, 10);
    medium->setObjectName(QStringLiteral("mediumPill"));
    top->addWidget(medium, 0, Qt::AlignLeft);
    top->addStretch(1);
    auto *active = new QHBoxLayout;
    active->setSpacing(5);
    active->addWidget(roundDot(6, green));
    active->addWidget(plainLabel(QStringLiteral("Active Access"), Fonts::inter(10.5, QFont::ExtraBold), green));
    auto *activePill = new ::Panel(PanelLook{QColor(0xECFDF5), QColor(), 10}, QMargins(10, 4, 10, 4));
    activePill->column()->addLayout(active);
    top->addWidget(activePill);
    parts->addLayout(top);
    parts->addStretch(1);

    ElidedLabel *title = elidedLabel(facts.title, Fonts::jakarta(16, QFont::ExtraBold), dark);
    title->setObjectName(QStringLiteral("cardTitle"));
    parts->addWidget(title);
    parts->addSpacing(4);
    auto *teacher = new QHBoxLayout;
    teacher->setSpacing(6);
    teacher->addWidget(iconLabel(QStringLiteral("school_outlined"), 14, grey));
    ElidedLabel *instructor = elidedLabel(QStringLiteral("Instructor: ") + ServiceText::isolated(facts.instructor), Fonts::inter(12, QFont::DemiBold), grey);
    instructor->setObjectName(QStringLiteral("cardInstructor"));
    teacher->addWidget(instructor, 1);
    parts->addLayout(teacher);
    parts->addStretch(1);

    auto *details = new QGridLayout;
    details->setSpacing(10);
    details->addWidget(detailCell(QStringLiteral("PURCHASE DATE"), facts.purchaseDate, dark), 0, 0);
    details->addWidget(detailCell(QStringLiteral("ACCESS VALIDITY"), QStringLiteral("Lifetime Access"), green), 0, 1);
    details->addWidget(detailCell(QStringLiteral("ORDER ID"), facts.orderId, QColor(0x475569), true), 1, 0);
    details->addWidget(detailCell(QStringLiteral("PRICE PAID"), facts.pricePaid, dark), 1, 1);
    parts->addLayout(details);
    parts->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    ClickPanel *go = actionButton(QStringLiteral("play_arrow_rounded"), QStringLiteral("Go to Course"),
                                  ButtonLook{frameBlue, Qt::white, QColor(), 12, 12.5, QMargins(14, 9, 14, 9)});
    go->setObjectName(QStringLiteral("goToCourse"));
    connect(go, &QAbstractButton::clicked, this, [this, id = facts.courseId] { Q_EMIT courseChosen(id); });
    buttons->addWidget(go, 1);
    ClickPanel *receipt = actionButton(QStringLiteral("receipt_long_outlined"), QStringLiteral("Receipt"),
                                       ButtonLook{QColor(0xF8FAFC), slate, lineGrey, 12, 12.5, QMargins(14, 9, 14, 9)});
    receipt->setObjectName(QStringLiteral("cardReceipt"));
    receipt->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(receipt, &QAbstractButton::clicked, this,
            [this, receiptFor = receiptOrder(enrollment, order)] { Q_EMIT receiptChosen(receiptFor); });
    buttons->addWidget(receipt);
    parts->addLayout(buttons);
    return card;
}
