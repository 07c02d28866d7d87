#include "screens/student/subscription_grid.h"

#include "screens/student/payments_rules.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_binder.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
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

// A detail's cell: a rounded box the card paints under the figure, as a
// panel of its own would stand there. Its padding holds the panel's line.
const PanelLook cellLook{QColor(0xF8FAFC), lineGrey, 10};
const QMargins cellPadding(11, 8, 11, 8);
// The "Active Access" pill, painted the same way, and its dot.
const PanelLook pillLook{QColor(0xECFDF5), QColor(), 10};
const QMargins pillPadding(11, 5, 11, 5);
constexpr int dotSize = 6;
// The teacher's icon before the instructor's name.
constexpr int iconSize = 14;

CaptionedFigure *detailCell(QGridLayout *cells, int row, int column, const QString &caption, const QColor &color, bool isMono = false)
{
    auto *cell = new QVBoxLayout;
    cell->setContentsMargins(cellPadding);
    cell->setSpacing(0);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(9, QFont::ExtraBold), 0.6), QColor(0x94A3B8)};
    look.value = {isMono ? Fonts::mono(12.5, QFont::Bold) : Fonts::inter(12.5, QFont::Bold), color, true};
    look.spacing = 2;
    auto *figure = new CaptionedFigure(caption, QString(), look);
    figure->valueLabel()->setObjectName(QStringLiteral("detailValue"));
    cell->addWidget(figure);
    cells->addLayout(cell, row, column);
    return figure;
}

// The facts as a card shows them: service texts cut to their display length.
CardFacts shownFacts(CardFacts facts)
{
    for (QString *text : {&facts.title, &facts.instructor, &facts.medium, &facts.purchaseDate, &facts.orderId})
        *text = displayText(*text);
    return facts;
}

// What an enrolment's card reads as, made or not: the title it shows.
QString nameOf(const StudentEnrollment &enrollment)
{
    return shownFacts(cardFacts(enrollment, nullptr)).title;
}

} // namespace

// One enrolment's card; it shows another one when the grid reuses it.
class SubscriptionCard final : public Panel
{
public:
    explicit SubscriptionCard(QWidget *parent)
        : Panel(PanelLook{Qt::white, lineGrey, 20}, QMargins(18, 16, 18, 16), parent)
    {
        setObjectName(QStringLiteral("subscriptionCard"));
        setFixedHeight(SubscriptionGrid::cardHeight);
        QVBoxLayout *parts = column();
        parts->setSpacing(0);

        auto *top = new QHBoxLayout;
        medium_ = badgeLabel(QString(), Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.5), frameBlue, QColor(0xEFF4FF), 10, 4, 10);
        medium_->setObjectName(QStringLiteral("mediumPill"));
        top->addWidget(medium_, 0, Qt::AlignLeft);
        top->addStretch(1);
        auto *active = new QHBoxLayout;
        active->setSpacing(5);
        dot_ = new QSpacerItem(dotSize, dotSize, QSizePolicy::Fixed, QSizePolicy::Fixed);
        active->addSpacerItem(dot_);
        // A layout puts no spacing beside a spacer: the gap a widget had.
        active->addSpacing(active->spacing());
        active->addWidget(plainLabel(QStringLiteral("Active Access"), Fonts::inter(10.5, QFont::ExtraBold), green));
        activePill_ = new QVBoxLayout;
        activePill_->setContentsMargins(pillPadding);
        activePill_->setSpacing(0);
        activePill_->addLayout(active);
        top->addLayout(activePill_);
        parts->addLayout(top);
        parts->addStretch(1);

        title_ = elidedLabel(QString(), Fonts::jakarta(16, QFont::ExtraBold), dark);
        title_->setObjectName(QStringLiteral("cardTitle"));
        parts->addWidget(title_);
        parts->addSpacing(4);
        auto *teacher = new QHBoxLayout;
        teacher->setSpacing(6);
        teacherIcon_ = iconOf(QStringLiteral("school_outlined"), iconSize, grey);
        iconSpace_ = new QSpacerItem(iconSize, iconSize, QSizePolicy::Fixed, QSizePolicy::Fixed);
        teacher->addSpacerItem(iconSpace_);
        teacher->addSpacing(teacher->spacing());
        instructor_ = elidedLabel(QString(), Fonts::inter(12, QFont::DemiBold), grey);
        instructor_->setObjectName(QStringLiteral("cardInstructor"));
        teacher->addWidget(instructor_, 1);
        parts->addLayout(teacher);
        parts->addStretch(1);

        details_ = new QGridLayout;
        QGridLayout *details = details_;
        details->setSpacing(10);
        purchaseDate_ = detailCell(details, 0, 0, QStringLiteral("PURCHASE DATE"), dark);
        detailCell(details, 0, 1, QStringLiteral("ACCESS VALIDITY"), green)->setValue(QStringLiteral("Lifetime Access"));
        orderId_ = detailCell(details, 1, 0, QStringLiteral("ORDER ID"), QColor(0x475569), true);
        pricePaid_ = detailCell(details, 1, 1, QStringLiteral("PRICE PAID"), dark);
        parts->addLayout(details);
        parts->addStretch(1);

        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        go_ = actionButton(QStringLiteral("play_arrow_rounded"), QStringLiteral("Go to Course"),
                           ButtonLook{frameBlue, Qt::white, QColor(), 12, 12.5, QMargins(14, 9, 14, 9)});
        go_->setObjectName(QStringLiteral("goToCourse"));
        buttons->addWidget(go_, 1);
        receipt_ = actionButton(QStringLiteral("receipt_long_outlined"), QStringLiteral("Receipt"),
                                ButtonLook{QColor(0xF8FAFC), slate, lineGrey, 12, 12.5, QMargins(14, 9, 14, 9)});
        receipt_->setObjectName(QStringLiteral("cardReceipt"));
        receipt_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        buttons->addWidget(receipt_);
        parts->addLayout(buttons);
    }

    void bind(const CardFacts &facts, int index)
    {
        index_ = index;
        setAccessibleName(facts.title);
        medium_->setText(facts.medium);
        title_->setText(facts.title);
        instructor_->setText(QStringLiteral("Instructor: ") + ServiceText::isolated(facts.instructor));
        purchaseDate_->setValue(facts.purchaseDate);
        orderId_->setValue(facts.orderId);
        pricePaid_->setValue(facts.pricePaid);
    }

    // Which enrolment of the grid the card shows.
    int index() const { return index_; }

    QAbstractButton *go() const { return go_; }
    QAbstractButton *receipt() const { return receipt_; }

protected:
    // The details' cells are painted with the card rather than standing as
    // widgets of their own: a card made costs four widgets fewer, each of
    // them shown to a reader and painted on its own.
    // So are the "Active Access" pill with its dot, and the teacher's icon:
    // each where a widget of its own would stand, centred in its place.
    void paintEvent(QPaintEvent *event) override
    {
        Panel::paintEvent(event);
        QPainter painter(this);
        Panel::paintPanel(painter, QRectF(activePill_->geometry()), pillLook);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(green);
        painter.drawEllipse(QRectF(centred(dot_->geometry(), QSize(dotSize, dotSize))));
        painter.restore();
        painter.drawPixmap(centred(iconSpace_->geometry(), QSize(iconSize, iconSize)).topLeft(), teacherIcon_);
        for (int i = 0; i < details_->count(); ++i)
            Panel::paintPanel(painter, QRectF(details_->itemAt(i)->geometry()), cellLook);
    }

private:
    // Where a widget of the size stands in its layout's place: in the middle.
    static QRect centred(const QRect &place, const QSize &size)
    {
        return QRect(place.x() + (place.width() - size.width()) / 2, place.y() + (place.height() - size.height()) / 2,
                     size.width(), size.height());
    }

    int index_ = -1;
    QVBoxLayout *activePill_;
    QSpacerItem *dot_;
    QSpacerItem *iconSpace_;
    QPixmap teacherIcon_;
    QGridLayout *details_;
    QLabel *medium_;
    ElidedLabel *title_;
    ElidedLabel *instructor_;
    CaptionedFigure *purchaseDate_;
    CaptionedFigure *orderId_;
    CaptionedFigure *pricePaid_;
    ClickPanel *go_;
    ClickPanel *receipt_;
};

// The cards of one height, re-bound as the list scrolls.
class SubscriptionGrid::Cards final : public CardBinder
{
public:
    explicit Cards(SubscriptionGrid *grid)
        : grid_(grid)
    {
    }

    QWidget *make(int row, QWidget *parent) override { return grid_->makeCard(row, parent); }
    bool rebinds() const override { return true; }
    void bind(int row, QWidget *card) override { grid_->bindCard(row, card); }
    int cardHeight(int, int) const override { return SubscriptionGrid::cardHeight; }

private:
    SubscriptionGrid *grid_;
};

SubscriptionGrid::SubscriptionGrid(QList<StudentEnrollment> enrollments, QList<StudentOrder> orders, QWidget *parent)
    : CardGrid([](int width) { return width >= 720 ? 2 : 1; }, gap, parent)
    , orders_(std::move(orders))
{
    enrollments_.setTexts(&nameOf);
    enrollments_.setRecords(std::move(enrollments));
    setFollowsRows(true);
    setModel(&enrollments_, std::make_unique<Cards>(this));
}

QWidget *SubscriptionGrid::makeCard(int index, QWidget *parent)
{
    auto *card = new SubscriptionCard(parent);
    bindCard(index, card);
    connect(card->go(), &QAbstractButton::clicked, this, [this, card] {
        Q_EMIT courseChosen(enrollments_.at(card->index()).courseId.value_or(QString()));
    });
    connect(card->receipt(), &QAbstractButton::clicked, this, [this, card] {
        const StudentEnrollment &enrollment = enrollments_.at(card->index());
        Q_EMIT receiptChosen(receiptOrder(enrollment, orderFor(enrollment, orders_)));
    });
    return card;
}

void SubscriptionGrid::bindCard(int index, QWidget *card) const
{
    const StudentEnrollment &enrollment = enrollments_.at(index);
    static_cast<SubscriptionCard *>(card)->bind(shownFacts(cardFacts(enrollment, orderFor(enrollment, orders_))), index);
}
