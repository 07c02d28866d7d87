/*
 * Builds a modal receipt that dims the host window and centres a white, scrolling box in it. One
 * asynchronous view inside the box loads the payment's slip and shows a spinner, an error or the
 * receipt; each phase change picks a box width and lays the box out again. Geometry runs in two
 * steps: fitToWindow sizes the dialog to the host window, and the resize that follows places the
 * box from the dialog's size. An event filter on the host repeats the first step whenever that
 * window moves or resizes.
 */
#include "screens/teacher/payout_slip_dialog.h"

#include "screens/teacher/teacher_earnings_rules.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/message_bar.h"
#include "widgets/painted_button.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// QColor takes a bare RGB number as opaque. The style sheets below spell some of these values out
// again as text, and slipRow's default colour in the header repeats dark, so a change of shade has
// to be made in each place.
const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor blue(0x1754F7);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
const QColor line(0xE2E8F0);

// Box widths in pixels while waiting and after a failure; a loaded slip uses the wider maxWidth.
// They are upper limits, since placeBox narrows the box in a small window.
constexpr int loadingWidth = 240;
constexpr int alertWidth = 340;

QWidget *divider()
{
    auto *shown = new QWidget;
    shown->setFixedHeight(1);
    shown->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    return shown;
}

// Passing the widget to the layout's constructor installs the layout on it, so the widget owns the
// layout and callers only add to the result.
QVBoxLayout *columnOf(QWidget *widget, const QMargins &margins, int spacing)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// The value area of a copyable row: the value and a small copy icon; a click,
// Enter or Space copies.
class CopyArea final : public PaintedButton
{
public:
    // The value label moves into the button's own layout and becomes its child. It takes the spare
    // width, while the icon stays at the top right, beside the first line of a value that wraps.
    CopyArea(QLabel *value, const QString &label)
    {
        setObjectName(QStringLiteral("slipCopy"));
        setAccessibleName(QStringLiteral("Copy ") + label);
        setToolTip(QStringLiteral("Copy ") + label);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(6);
        row->addWidget(value, 1);
        row->addWidget(iconLabel(QStringLiteral("content_copy_rounded"), 14, grey), 0, Qt::AlignTop);
        // A wrapped value grows taller as the row gets narrower, so the policy announces
        // height-for-width to the layout around the button. The overrides below answer with the
        // inner layout's sizes; a hint that ignored the layout could cut off the second line of a
        // long value.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->heightForWidth(width); }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The grey fill marks hover and press only; otherwise the white of the box shows through.
        if (underMouse() || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xF1F5F9));
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        paintFocusRing(painter, QRectF(rect()), 6, blue);
    }
};

// A white box with rounded corners that the slip's content fills.
class SlipBox final : public QWidget
{
public:
    SlipBox()
    {
        setObjectName(QStringLiteral("slipBox"));
    }

protected:
    // The corners outside the rounded rectangle are left unpainted, so the dimmed layer shows
    // there.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }
};

} // namespace

// The dialog belongs to page but covers page's whole window, remembered in host_. Order matters:
// box_ and slip_ must both exist before showPhase, which searches slip_ for a control and places
// box_ by the content's size. The dialog deletes itself on closing, so a caller must not use a
// plain pointer to it afterwards.
PayoutSlipDialog::PayoutSlipDialog(QString paymentId, QWidget *page)
    : QDialog(page)
    , host_(page ? page->window() : nullptr)
{
    setObjectName(QStringLiteral("payoutSlipDialog"));
    setWindowTitle(QStringLiteral("Teacher Payout Slip"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    // The dimmed layer and the box are painted here, over a transparent window.
    setWindowFlag(Qt::FramelessWindowHint);
    // In an opaque window the half-transparent fill of paintEvent would have nothing of the host
    // to show through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Qt drops the filter by itself when either object is destroyed, so nothing has to remove it.
    if (host_)
        host_->installEventFilter(this);
    // Its own notices: the window's bar lies under the dimmed layer.
    new MessageBar(this);

    box_ = new SlipBox;
    box_->setParent(this);
    auto *outer = columnOf(box_, QMargins(), 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("slipScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An opaque background of the scroll area or of the view in it would cover the box's rounded
    // corners with square ones.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll);
    // Closed meanwhile, the dialog drops the reply with its view.
    slip_ = new AsyncView<TeacherPayoutSlip>([id = std::move(paymentId)] { return TeacherApi::payoutSlip(id); },
                                             [this](const TeacherPayoutSlip &slip, const auto &) { return buildSlip(slip); });
    slip_->setLoadingLook([this] { return buildLoading(); });
    slip_->setFailureWords([](const std::exception_ptr &failure) { return errorText(failure); });
    // No retry: "Close" is the only way on, and F5 asks nothing again.
    slip_->setFailureLook([this](const QString &message, const auto &) { return buildError(message); });
    slip_->removeAction(slip_->refreshAction());
    connect(slip_, &AsyncViewBase::phaseChanged, this, &PayoutSlipDialog::showPhase);
    scroll->setWidget(slip_);
    // A phase reached before the connection was made went unreported, so the current one is
    // applied by hand.
    showPhase(slip_->phase());
    fitToWindow();
}

// The width limit is set first because placeBox reads it and derives the height from it: 240 while
// loading, 340 after a failure, 440 for a slip.
void PayoutSlipDialog::showPhase(Phase phase)
{
    boxWidth_ = phase == Phase::loading ? loadingWidth : phase == Phase::failed ? alertWidth : maxWidth;
    placeBox();
    // Keyboard users land on the box's first control.
    if (QWidget *first = slip_->findChild<QAbstractButton *>())
        first->setFocus(Qt::OtherFocusReason);
}

QWidget *PayoutSlipDialog::buildLoading()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("slipLoading"));
    auto *column = columnOf(content, QMargins(24, 26, 24, 24), 14);
    column->addWidget(new Spinner(blue), 0, Qt::AlignHCenter);
    QLabel *text = plainLabel(QStringLiteral("Loading Payout Slip..."), Fonts::inter(13, QFont::DemiBold), dark);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return content;
}

QWidget *PayoutSlipDialog::buildError(const QString &message)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("slipError"));
    auto *column = columnOf(content, QMargins(24, 22, 24, 16), 0);
    QLabel *title = plainLabel(QStringLiteral("Error"), Fonts::inter(18, QFont::ExtraBold), dark);
    title->setObjectName(QStringLiteral("slipErrorTitle"));
    column->addWidget(title);
    column->addSpacing(12);
    QLabel *text = wrappedLabel(displayText(message), Fonts::inter(13), QColor(0x334155));
    text->setObjectName(QStringLiteral("slipErrorText"));
    column->addWidget(text);
    column->addSpacing(16);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("slipErrorClose"));
    close->setCursor(Qt::PointingHandCursor);
    close->setFont(Fonts::inter(13, QFont::Bold));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed on
    // another control could then set one off and close the slip.
    close->setAutoDefault(false);
    close->setStyleSheet(QStringLiteral("QPushButton { color: #1754F7; background: transparent; border: none; padding: 8px 14px; }"
                                        " QPushButton:hover, QPushButton:focus { background: #EFF4FF; border-radius: 10px; }"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(close, 0, Qt::AlignRight);
    return content;
}

// Every value passes through slipRow, whose optional arguments after the value are, in this order,
// whether it can be copied, its colour and whether it is bold.
QWidget *PayoutSlipDialog::buildSlip(const TeacherPayoutSlip &slip)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("slipContent"));
    auto *column = columnOf(content, QMargins(22, 20, 22, 22), 0);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(iconTile(QStringLiteral("receipt_long_rounded"), 40, 20, faded(green, 0.12), green, 12), 0,
                    Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *title = plainLabel(QStringLiteral("Teacher Payout Slip"), Fonts::outfit(17, QFont::Black), dark);
    title->setObjectName(QStringLiteral("slipTitle"));
    titles->addWidget(title);
    titles->addWidget(plainLabel(QStringLiteral("Settlement & Breakdown Receipt"), Fonts::inter(11.5, QFont::Medium), grey));
    head->addLayout(titles, 1);
    auto *cross = new QPushButton(Icons::icon(QStringLiteral("close_rounded"), grey), QString());
    cross->setObjectName(QStringLiteral("slipClose"));
    cross->setIconSize(QSize(20, 20));
    cross->setFixedSize(32, 32);
    cross->setToolTip(QStringLiteral("Close"));
    cross->setAccessibleName(QStringLiteral("Close"));
    cross->setAutoDefault(false);
    cross->setCursor(Qt::PointingHandCursor);
    cross->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 16px; }"
                                        " QPushButton:hover, QPushButton:focus { background: rgba(15, 23, 42, 18); }"));
    connect(cross, &QPushButton::clicked, this, &QDialog::reject);
    head->addWidget(cross, 0, Qt::AlignTop);
    column->addLayout(head);
    column->addSpacing(14);
    column->addWidget(divider());
    column->addSpacing(8);

    column->addWidget(slipRow(QStringLiteral("Slip Number"), slip.slipNumber, true, dark, true));
    column->addWidget(slipRow(QStringLiteral("Order Ref"), slip.orderNumber));
    column->addWidget(slipRow(QStringLiteral("Transaction Ref"), slip.transactionRef, true));
    column->addWidget(slipRow(QStringLiteral("Date"), slip.date));
    column->addWidget(slipRow(QStringLiteral("Faculty Name"), slip.teacherName));
    column->addWidget(slipRow(QStringLiteral("Student"), slip.studentName));
    column->addWidget(slipRow(QStringLiteral("Course"), slip.courseTitle));
    column->addSpacing(12);

    auto *money = new QWidget;
    money->setObjectName(QStringLiteral("slipMoney"));
    money->setAttribute(Qt::WA_StyledBackground);
    // The selector names the object, so border and fill stay on this block; declarations without a
    // selector would reach the rows and labels inside as well.
    money->setStyleSheet(QStringLiteral("#slipMoney { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 14px; }"));
    auto *moneyColumn = columnOf(money, QMargins(14, 8, 14, 8), 0);
    // The three amounts are shown as the record gives them and nothing is subtracted here. The
    // minus sign is only text put before the formatted commission.
    moneyColumn->addWidget(slipRow(QStringLiteral("Gross Fee"), formatCurrency(slip.grossAmount)));
    moneyColumn->addWidget(slipRow(QStringLiteral("Platform Cut (20%)"), QStringLiteral("-") + formatCurrency(slip.platformCommission),
                                   false, red));
    moneyColumn->addSpacing(4);
    moneyColumn->addWidget(divider());
    moneyColumn->addSpacing(4);
    moneyColumn->addWidget(slipRow(QStringLiteral("Net Payout (Earned)"), formatCurrency(slip.netPayout), false, green, true));
    column->addWidget(money);
    column->addSpacing(12);
    column->addWidget(slipRow(QStringLiteral("Destination"), slip.payoutDestination, true));
    column->addSpacing(18);

    auto *done = new BusyButton(QStringLiteral("Done"), blue, false);
    done->setObjectName(QStringLiteral("slipDone"));
    done->setFixedHeight(46);
    done->setAutoDefault(false);
    // The cross rejects and this button accepts; both close the dialog, and only the result code
    // tells them apart.
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(done);
    return content;
}

// The caption has a fixed width, so the value areas of neighbouring rows begin at the same place.
// A row 396 wide leaves 396 - 105 - 10 = 281 for the value, which wraps instead of widening the
// box.
QWidget *PayoutSlipDialog::slipRow(const QString &label, const QString &value, bool allowCopy, const QColor &color, bool isBold)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(12, QFont::Medium), grey};
    look.value = {Fonts::inter(12.5, isBold ? QFont::Black : QFont::DemiBold), color, false, Qt::AlignRight | Qt::AlignTop};
    // The figure only supplies its two labels; the layout below places them, because a copyable
    // value first has to go inside a button.
    look.arrangement = CaptionedFigure::Arrangement::byCaller;
    auto *row = new CaptionedFigure(label, value, look);
    row->setObjectName(QStringLiteral("slipRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 7, 0, 7);
    line->setSpacing(10);
    QLabel *caption = row->captionLabel();
    caption->setObjectName(QStringLiteral("slipLabel"));
    caption->setFixedWidth(labelWidth);
    caption->setWordWrap(true);
    line->addWidget(caption, 0, Qt::AlignTop);
    QLabel *shown = row->valueLabel();
    shown->setObjectName(QStringLiteral("slipValue"));
    shown->setWordWrap(true);
    if (!allowCopy) {
        line->addWidget(shown, 1);
        return row;
    }
    auto *area = new CopyArea(shown, label);
    // Label and value are captured as copies, since the references may be gone by the time of a
    // click.
    connect(area, &QAbstractButton::clicked, this, [this, label, value] { copy(label, value); });
    line->addWidget(area, 1);
    row->keepReachable(area);
    return row;
}

// The clipboard gets the bare value without its caption, while the notice names the row by its
// label.
void PayoutSlipDialog::copy(const QString &label, const QString &value)
{
    QGuiApplication::clipboard()->setText(value);
    showMessage(this, TeacherEarningsRules::copiedNotice(label), MessageOptions::lasting(2000ms));
}

// Reacts only to geometry changes of the host and hands each event on to the base class instead of
// consuming it, so the host still handles its own move or resize.
bool PayoutSlipDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        fitToWindow();
    return QDialog::eventFilter(watched, event);
}

// A press that no child handles travels up to the dialog, even from inside the box, so the
// position has to be tested. It and the box's geometry are both in the dialog's coordinates.
void PayoutSlipDialog::mousePressEvent(QMouseEvent *event)
{
    if (box_ && !box_->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

// An alpha of 120 out of 255 lays the dark colour over the host at a little under half strength.
void PayoutSlipDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(15, 23, 42, 120));
}

// No layout manages the box, so each new size of the dialog has to place it again.
void PayoutSlipDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeBox();
}

void PayoutSlipDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitToWindow();
}

// Handles three cases. Embedded as a plain child, the dialog fills its parent. As a window without
// a host it takes 472 by 640, and 472 less placeBox's 32 leaves exactly the 440 of maxWidth.
// Otherwise it covers the host.
void PayoutSlipDialog::fitToWindow()
{
    if (!isWindow()) {
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        return;
    }
    if (!host_) {
        resize(maxWidth + 32, 640);
        return;
    }
    // mapToGlobal gives the screen position of the host's client area, so the host's title bar and
    // frame stay uncovered.
    setGeometry(QRect(host_->mapToGlobal(QPoint(0, 0)), host_->size()));
}

// Keeps at least 16 free at each side and 24 above and below, as long as the minimum of 200 by 80
// fits. In a dialog of 1200 by 800, a slip wanting 620 gets 440 by 620 at x 380, y 90. If the
// dialog is only 500 high, the box shrinks to 452 at y 24 and the rest scrolls.
void PayoutSlipDialog::placeBox()
{
    if (!box_)
        return;
    const int width = std::max(200, std::min(boxWidth_, this->width() - 32));
    QWidget *content = slip_;
    // The height is asked for at the width just chosen, since wrapped values change it. An answer
    // of zero or less falls back to the size hint.
    const int wanted = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    const int height = std::max(80, std::min(wanted > 0 ? wanted : content->sizeHint().height(), this->height() - 48));
    box_->setGeometry((this->width() - width) / 2, std::max(24, (this->height() - height) / 2), width, height);
}
