/*
 * Builds a form for editing payout details and sends the edited values through TeacherApi. The
 * constructor fills the inputs from the details it is given, and method_ then decides which tab is
 * checked and which group of inputs shows. A tab click goes through choose() to showMethod(),
 * while the save button starts the save() coroutine, which reads the inputs directly. Because that
 * coroutine suspends during the request, it checks that the page still exists and is still on top
 * before it shows a message or pops itself with true.
 */
#include "screens/teacher/teacher_payout_details_screen.h"

#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/centred_card_scroll.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// These two strings are compared with the loaded payoutMethod and also sent back by save(), so
// changing one changes the data as well as the form.
const QString upi = QStringLiteral("upi");
const QString bank = QStringLiteral("bank");

const QColor indigo(0x4338CA);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor rose(0xE11D48);
const QString editorStyle = QStringLiteral("background: transparent; color: #0F172A; border: none; padding: 0;");

// One half of the method switch: white with a thin border and indigo text
// when selected, bare grey text otherwise.
class MethodTab : public PaintedButton
{
public:
    MethodTab(const QString &label, const QString &name)
    {
        setObjectName(name);
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        // Exclusive, yet both may stand unselected for a method the form does not know.
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFont(Fonts::inter(13.5, QFont::Bold));
    }

    // The tabs may shrink from 120 to 60 pixels each. With the 4-pixel gap and the panel's 4-pixel
    // margins, the switch then needs 60 + 4 + 60 + 8 = 132 pixels.
    QSize sizeHint() const override { return {120, 40}; }
    QSize minimumSizeHint() const override { return {60, 40}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border sharp
        // and inside the widget. A 120 by 40 tab gets a box from (0.5, 0.5) to (119.5, 39.5).
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) {
            painter.setPen(QPen(lineGrey, 1));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(box, 10, 10);
        }
        painter.setPen(isChecked() ? indigo : grey);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        paintFocusRing(painter, rect(), 10, QColor(0x93C5FD));
    }
};

QLineEdit *lineInput(const QString &name, const QString &text, const QString &hint = QString())
{
    auto *input = new QLineEdit;
    input->setObjectName(name);
    input->setFrame(false);
    input->setFont(Fonts::inter(14, QFont::Medium));
    input->setPlaceholderText(hint);
    input->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
    input->setText(text);
    // setText leaves the cursor at the end, which would scroll a long value to its tail; moving it
    // back shows the beginning.
    input->setCursorPosition(0);
    return input;
}

// The input under its label, which is shown upper-cased and read out as written.
FormField *field(QLineEdit *input, const QString &label)
{
    const FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), lineGrey, indigo, rose, 1.5, 1.5},
                               QMargins(14, 12, 14, 12), Fonts::inter(12, QFont::DemiBold), rose};
    auto *shown = new FormField(input, look);
    input->setAccessibleName(label);
    shown->addCaption(label.toUpper(), Fonts::spaced(Fonts::inter(11, QFont::ExtraBold), 0.6), grey, 6);
    return shown;
}

} // namespace

// method_ is read from details_ because the parameter has already been moved from, so details_
// must stay declared before method_ in the class.
TeacherPayoutDetailsScreen::TeacherPayoutDetailsScreen(PayoutDetails details, QWidget *parent)
    : QWidget(parent)
    , details_(std::move(details))
    , method_(details_.payoutMethod)
{
    setObjectName(QStringLiteral("TeacherPayoutDetailsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(QStringLiteral("Payout Details")));

    auto *card = new Panel(PanelLook{Qt::white, lineGrey, 18}, QMargins(20, 20, 20, 22));
    card->setObjectName(QStringLiteral("payoutForm"));
    card->setMaximumWidth(620);
    QVBoxLayout *column = card->column();
    column->setSpacing(0);

    auto *methods = new Panel(PanelLook{QColor(0xF1F5F9), QColor(), 12}, QMargins(4, 4, 4, 4));
    methods->setObjectName(QStringLiteral("payoutMethods"));
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(4);
    upiTab_ = new MethodTab(QStringLiteral("UPI"), QStringLiteral("payoutMethodUpi"));
    bankTab_ = new MethodTab(QStringLiteral("Bank Transfer"), QStringLiteral("payoutMethodBank"));
    tabs->addWidget(upiTab_, 1);
    tabs->addWidget(bankTab_, 1);
    methods->column()->addLayout(tabs);
    // clicked comes from user activation and not from setChecked, so showMethod() can check a tab
    // without calling choose() again.
    connect(upiTab_, &QAbstractButton::clicked, this, [this] { choose(upi); });
    connect(bankTab_, &QAbstractButton::clicked, this, [this] { choose(bank); });
    column->addWidget(methods);
    column->addSpacing(20);

    upiFields_ = new QWidget;
    auto *upiColumn = new QVBoxLayout(upiFields_);
    upiColumn->setContentsMargins(0, 0, 0, 0);
    // An absent value appears as an empty input, and save() then sends it as an empty string.
    upiCtrl_ = lineInput(QStringLiteral("payoutUpiId"), details_.upiId.value_or(QString()), QStringLiteral("e.g. yourname@upi"));
    upiColumn->addWidget(field(upiCtrl_, QStringLiteral("UPI ID")));
    column->addWidget(upiFields_);

    bankFields_ = new QWidget;
    auto *bankColumn = new QVBoxLayout(bankFields_);
    bankColumn->setContentsMargins(0, 0, 0, 0);
    bankColumn->setSpacing(14);
    accountHolderCtrl_ = lineInput(QStringLiteral("payoutAccountHolder"), details_.bankAccountHolder.value_or(QString()));
    bankNameCtrl_ = lineInput(QStringLiteral("payoutBankName"), details_.bankName.value_or(QString()));
    accountNumberCtrl_ = lineInput(QStringLiteral("payoutAccountNumber"), details_.bankAccountNumber.value_or(QString()));
    // This only advises on-screen keyboards. No validator is set, so other characters can still be
    // typed or pasted.
    accountNumberCtrl_->setInputMethodHints(Qt::ImhDigitsOnly);
    ifscCtrl_ = lineInput(QStringLiteral("payoutIfsc"), details_.bankIfsc.value_or(QString()));
    bankColumn->addWidget(field(accountHolderCtrl_, QStringLiteral("Account Holder Name")));
    bankColumn->addWidget(field(bankNameCtrl_, QStringLiteral("Bank Name")));
    bankColumn->addWidget(field(accountNumberCtrl_, QStringLiteral("Account Number")));
    bankColumn->addWidget(field(ifscCtrl_, QStringLiteral("IFSC Code")));
    column->addWidget(bankFields_);
    column->addSpacing(24);

    save_ = new BusyButton(QStringLiteral("Save Payout Details"), indigo, false);
    save_->setObjectName(QStringLiteral("payoutSave"));
    // The returned task is dropped. QCoro starts the coroutine at once and lets it run to its end,
    // so save() has to handle request failures itself.
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(save_);

    // Each call places the second widget after the first, so the chain follows the visual order.
    // Hidden inputs are skipped: with UPI chosen, Tab goes from the UPI ID straight to the save
    // button.
    setTabOrder(upiTab_, bankTab_);
    setTabOrder(bankTab_, upiCtrl_);
    setTabOrder(upiCtrl_, accountHolderCtrl_);
    setTabOrder(accountHolderCtrl_, bankNameCtrl_);
    setTabOrder(bankNameCtrl_, accountNumberCtrl_);
    setTabOrder(accountNumberCtrl_, ifscCtrl_);
    setTabOrder(ifscCtrl_, save_);

    layout->addWidget(centredCardScroll(card, QMargins(20, 20, 20, 36), QStringLiteral("payoutFormScroll")), 1);
    showMethod();
}

// Only the method and the visibility change; text typed for the other method stays in its hidden
// inputs.
void TeacherPayoutDetailsScreen::choose(const QString &method)
{
    method_ = method;
    showMethod();
}

// Checking one tab unchecks the other through auto-exclusion. For an unknown method such as
// "card", neither tab is checked, the bank inputs show, and save() sends "card" back unless a tab
// is clicked first.
void TeacherPayoutDetailsScreen::showMethod()
{
    if (method_ == upi)
        upiTab_->setChecked(true);
    else if (method_ == bank)
        bankTab_->setChecked(true);
    upiFields_->setVisible(method_ == upi);
    bankFields_->setVisible(method_ != upi);
}

void TeacherPayoutDetailsScreen::showSaving()
{
    save_->setBusy(saving_);
}

QCoro::Task<> TeacherPayoutDetailsScreen::save()
{
    // A second click during a running request ends here, before another guard is built or another
    // request sent.
    if (saving_)
        co_return;
    BusyGuard busy(this, saving_, [this] { showSaving(); });
    // Every text goes whatever the method, so switching back loses nothing on file.
    PayoutDetailsUpdate update;
    update.payoutMethod = method_;
    update.upiId = upiCtrl_->text().trimmed();
    update.bankName = bankNameCtrl_->text().trimmed();
    update.bankAccountNumber = accountNumberCtrl_->text().trimmed();
    update.bankIfsc = ifscCtrl_->text().trimmed();
    update.bankAccountHolder = accountHolderCtrl_->text().trimmed();

    // The page can be destroyed while the request is pending, so no member may be touched after
    // the co_await until this pointer has been checked.
    QPointer<TeacherPayoutDetailsScreen> self(this);
    std::exception_ptr failure;
    try {
        co_await TeacherApi::updatePayoutDetails(std::move(update));
    } catch (...) {
        // The exception is kept rather than handled here, so success and failure pass through the
        // same page checks below. It stays null when the request succeeds.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A form left through its back control says nothing and closes nothing.
    NavigationStack *stack = NavigationStack::containing(this);
    // Popping while another page is on top would close that page instead of this one.
    if (!stack || stack->top() != this)
        co_return;
    const WriteResult result = WriteResults::classify(failure);
    // A plain failure leaves the form open with the typed text, ready for another try.
    if (result != WriteResult::done) {
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not update: "),
                                                QStringLiteral("Your payout details")));
        // Closed as if saved, the page below loads them again.
        if (result == WriteResult::mayHaveGoneThrough)
            stack->pop(QVariant(true));
        co_return;
    }
    showMessage(this, QStringLiteral("Payout details updated."), MessageOptions::successful());
    stack->pop(QVariant(true));
}
