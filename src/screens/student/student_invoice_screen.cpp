#include "screens/student/student_invoice_screen.h"

#include "screens/student/student_dashboard_views.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/async_view.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/page_column.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

using namespace PaymentsRules;

namespace {

const QColor dark(0x0F172A);
const QColor slate(0x1E293B);
const QColor grey(0x64748B);
const QColor paleGrey(0x94A3B8);
const QColor lineGrey(0xE2E8F0);
const QColor boxFill(0xF8FAFC);
const QColor blue(0x1754F7);
const QColor green(0x16A34A);

// The invoice is read best at a page's width, not stretched across a wide window.
constexpr int readableWidth = 760;

class GradientTile final : public QWidget
{
public:
    GradientTile()
    {
        setFixedSize(44, 44);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(iconLabel(QStringLiteral("school_rounded"), 24, Qt::white), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, blue);
        fill.setColorAt(1, QColor(0x4F46E5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0; border: none;"));
    return line;
}

QLabel *caption(const QString &text)
{
    return plainLabel(text, Fonts::spaced(Fonts::inter(9.5, QFont::ExtraBold), 1.0), paleGrey);
}

// A receipt that names no invoice on the service is drawn from its own values.
QCoro::Task<StudentInvoice> noInvoice()
{
    co_return StudentInvoice();
}

QLabel *named(QLabel *label, const QString &name)
{
    label->setObjectName(name);
    return label;
}

} // namespace

StudentInvoiceScreen::StudentInvoiceScreen(PaymentModel payment, QWidget *parent)
    : QWidget(parent)
    , payment_(std::move(payment))
{
    setObjectName(QStringLiteral("StudentInvoiceScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new PageTitleBar(QStringLiteral("Tax Invoice & Receipt"));
    auto *shareButton = new DashboardViews::RoundIconButton(QStringLiteral("share_outlined"), QStringLiteral("Share"), false);
    shareButton->setObjectName(QStringLiteral("invoiceShare"));
    connect(shareButton, &QAbstractButton::clicked, this, &StudentInvoiceScreen::share);
    auto *printButton = new DashboardViews::RoundIconButton(QStringLiteral("print_outlined"), QStringLiteral("Print"), false);
    printButton->setObjectName(QStringLiteral("invoicePrint"));
    connect(printButton, &QAbstractButton::clicked, this, &StudentInvoiceScreen::print);
    if (auto *row = qobject_cast<QHBoxLayout *>(bar->layout())) {
        row->addWidget(shareButton);
        row->addWidget(printButton);
    }
    layout->addWidget(bar);

    auto *page = new PageColumn;
    auto *centre = new QHBoxLayout;
    auto *body = new QWidget;
    body->setMaximumWidth(readableWidth);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    centre->addWidget(body);
    page->column()->addLayout(centre);
    page->column()->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("invoiceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    AsyncView<StudentInvoice>::Load load = noInvoice;
    if (!payment_.id.isEmpty())
        load = [id = payment_.id] { return StudentApi::invoice(id); };
    view_ = new AsyncView<StudentInvoice>(
        std::move(load), [this](const StudentInvoice &invoice, const std::function<void()> &) { return buildInvoice(invoice); });
    // While the service's invoice loads, and if it cannot be had, the one
    // drawn from the payment stands, without a word.
    view_->setLoadingLook([this] { return buildInvoice(StudentInvoice()); });
    view_->setFailureLook([this](const QString &, const std::function<void()> &) { return buildInvoice(StudentInvoice()); });
    bodyLayout->addWidget(view_);
}

StudentInvoiceScreen::~StudentInvoiceScreen() = default;

QWidget *StudentInvoiceScreen::buildInvoice(const StudentInvoice &invoice)
{
    shown_ = invoiceFacts(invoice, payment_);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    card_ = buildInvoiceCard(shown_);
    column->addWidget(card_);

    auto *notice = new Panel(PanelLook{boxFill, QColor(), 14}, QMargins(14, 12, 14, 12));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(iconLabel(QStringLiteral("verified_rounded"), 18, green), 0, Qt::AlignTop);
    row->addWidget(wrappedLabel(QStringLiteral("This official tax invoice is digitally generated and compliant with IT "
                                               "educational service regulations."),
                               Fonts::inter(11.5), grey),
                   1);
    notice->column()->addLayout(row);
    column->addWidget(notice);
    return page;
}

QWidget *StudentInvoiceScreen::buildInvoiceCard(const InvoiceFacts &facts)
{
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new GradientTile);
    auto *brand = new QVBoxLayout;
    brand->setSpacing(1);
    brand->addWidget(plainLabel(QStringLiteral("Korvel Brinova"), Fonts::jakarta(15, QFont::ExtraBold), dark));
    brand->addWidget(plainLabel(QStringLiteral("Global Learning Portal"), Fonts::inter(11), grey));
    head->addLayout(brand, 1);
    auto *paid = new StatusBadge(QStringLiteral("PAID"), green);
    paid->setObjectName(QStringLiteral("invoicePaid"));
    head->addWidget(paid, 0, Qt::AlignVCenter);
    lines->addLayout(head);
    lines->addSpacing(18);
    lines->addWidget(divider());
    lines->addSpacing(12);

    auto *parties = new QHBoxLayout;
    parties->setSpacing(16);
    auto *to = new QVBoxLayout;
    to->setSpacing(3);
    to->addWidget(caption(QStringLiteral("INVOICE TO")));
    to->addWidget(named(wrappedLabel(facts.studentName, Fonts::inter(14, QFont::Bold), dark), QStringLiteral("invoiceStudent")));
    if (!facts.studentEmail.isEmpty())
        to->addWidget(named(wrappedLabel(facts.studentEmail, Fonts::inter(11.5), grey), QStringLiteral("invoiceEmail")));
    to->addStretch(1);
    parties->addLayout(to, 1);
    auto *numbers = new QVBoxLayout;
    numbers->setSpacing(3);
    const auto right = [](QLabel *label) {
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    };
    numbers->addWidget(right(named(wrappedLabel(facts.invoiceNumber, Fonts::inter(14, QFont::Bold), blue),
                                   QStringLiteral("invoiceNumber"))));
    numbers->addWidget(right(named(wrappedLabel(QStringLiteral("Order: ") + ServiceText::isolated(facts.orderNumber), Fonts::inter(11.5), grey),
                                   QStringLiteral("invoiceOrder"))));
    numbers->addWidget(right(named(wrappedLabel(QStringLiteral("Date: ") + facts.date, Fonts::inter(11.5), grey),
                                   QStringLiteral("invoiceDate"))));
    numbers->addStretch(1);
    parties->addLayout(numbers, 1);
    lines->addLayout(parties);
    lines->addSpacing(18);
    lines->addWidget(divider());
    lines->addSpacing(14);

    lines->addWidget(caption(QStringLiteral("ORDER SUMMARY")));
    lines->addSpacing(10);
    auto *summary = new Panel(PanelLook{boxFill, lineGrey, 12}, QMargins(14, 12, 14, 12));
    summary->column()->setSpacing(4);
    auto *course = new QHBoxLayout;
    course->setSpacing(12);
    course->addWidget(named(wrappedLabel(facts.courseTitle, Fonts::inter(13.5, QFont::Bold), dark), QStringLiteral("invoiceCourse")), 1);
    course->addWidget(plainLabel(price(facts.amount), Fonts::inter(13.5, QFont::Bold), dark), 0, Qt::AlignTop);
    summary->column()->addLayout(course);
    if (!facts.courseMedium.isEmpty())
        summary->column()->addWidget(named(wrappedLabel(QStringLiteral("Medium: ") + ServiceText::isolated(facts.courseMedium),
                                                        Fonts::inter(11.5, QFont::DemiBold), blue),
                                           QStringLiteral("invoiceMedium")));
    lines->addWidget(summary);
    lines->addSpacing(16);

    lines->addWidget(calcRow(QStringLiteral("Course Base Fee"), price(facts.amount)));
    if (facts.discount > 0)
        lines->addWidget(calcRow(QStringLiteral("Coupon / Discount"), QStringLiteral("-") + price(facts.discount), green));
    lines->addWidget(calcRow(QStringLiteral("GST (18% included)"), exactPrice(facts.gst)));
    lines->addSpacing(10);
    lines->addWidget(divider());
    lines->addSpacing(10);

    auto *total = new QHBoxLayout;
    total->addWidget(plainLabel(QStringLiteral("Total Amount Paid"), Fonts::jakarta(16, QFont::ExtraBold), dark), 1);
    total->addWidget(named(plainLabel(price(facts.finalAmount), Fonts::jakarta(22, QFont::ExtraBold), blue), QStringLiteral("invoiceTotal")));
    lines->addLayout(total);
    lines->addSpacing(16);

    auto *method = new Panel(PanelLook{boxFill, QColor(), 12}, QMargins(14, 11, 14, 11));
    auto *methodRow = new QHBoxLayout;
    methodRow->addWidget(plainLabel(QStringLiteral("Payment Method"), Fonts::inter(12.5), grey), 1);
    methodRow->addWidget(named(plainLabel(facts.paymentMethod, Fonts::inter(12.5, QFont::Bold), dark), QStringLiteral("invoiceMethod")));
    method->column()->addLayout(methodRow);
    lines->addWidget(method);

    auto *card = new CardContainer(content, 24);
    card->setObjectName(QStringLiteral("invoiceCard"));
    return card;
}

QWidget *StudentInvoiceScreen::calcRow(const QString &label, const QString &value, const QColor &color)
{
    CaptionedFigure::Look look;
    look.caption = {Fonts::inter(12.5, QFont::DemiBold), grey};
    look.value = {Fonts::inter(12.5, QFont::Bold), color};
    look.arrangement = CaptionedFigure::Arrangement::captionLeft;
    look.spacing = -1;
    auto *row = new CaptionedFigure(label, value, look);
    row->setObjectName(QStringLiteral("calcRow"));
    row->layout()->setContentsMargins(0, 4, 0, 4);
    row->valueLabel()->setObjectName(QStringLiteral("calcValue"));
    return row;
}

// --- Title-bar actions -------------------------------------------------------------

namespace {

QString invoiceName(const InvoiceFacts &facts)
{
    return QStringLiteral("Invoice ") + facts.invoiceNumber;
}

} // namespace

QString StudentInvoiceScreen::shareText() const
{
    return QStringLiteral("Invoice %1\nCourse: %2\nTotal Amount Paid: %3")
        .arg(shown_.invoiceNumber, shown_.courseTitle, price(shown_.finalAmount));
}

void StudentInvoiceScreen::share()
{
    QGuiApplication::clipboard()->setText(shareText());
    showMessage(this, QStringLiteral("Invoice details copied to the clipboard"));
}

void StudentInvoiceScreen::print()
{
    if (printDialog_) {
        printDialog_->raise();
        printDialog_->activateWindow();
        return;
    }
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    proposeFileName();
    auto *dialog = new QPrintDialog(printer_.get(), this);
    dialog->setObjectName(QStringLiteral("invoicePrintDialog"));
    dialog->setWindowTitle(QStringLiteral("Print Invoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        printOn(printer_.get());
        showMessage(this, printer_->outputFileName().isEmpty() ? QStringLiteral("Invoice sent to the printer")
                                                               : QStringLiteral("Invoice saved to ") + printer_->outputFileName());
    });
    printDialog_ = dialog;
    dialog->open();
}

// The print dialog proposes the printer's output file, and only under X11,
// when there is none, a name made from the job's; so the invoice's name is
// proposed as the file, in the folder of the last one saved. A name ending
// in .pdf turns the printer to PDF: a printer chosen before is chosen again.
void StudentInvoiceScreen::proposeFileName()
{
    const QString name = invoiceName(shown_);
    printer_->setDocName(name);
    const QString last = printer_->outputFileName();
    const QDir folder(last.isEmpty() ? QDir::homePath() : QFileInfo(last).absolutePath());
    const QPrinter::OutputFormat format = printer_->outputFormat();
    const QString device = printer_->printerName();
    printer_->setOutputFileName(folder.filePath(QString(name).replace(u'/', u'-') + QStringLiteral(".pdf")));
    if (format == QPrinter::NativeFormat)
        printer_->setPrinterName(device);
}

void StudentInvoiceScreen::printOn(QPrinter *printer) const
{
    const InvoiceFacts &facts = shown_;
    const auto row = [](const QString &label, const QString &value) {
        return QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    };
    QString html = QStringLiteral("<h2>Korvel Brinova</h2><p>Global Learning Portal</p><h3>Tax Invoice &amp; Receipt</h3>");
    html += QStringLiteral("<p><b>%1</b><br>Order: %2<br>Date: %3</p>")
                .arg(facts.invoiceNumber.toHtmlEscaped(), facts.orderNumber.toHtmlEscaped(), facts.date.toHtmlEscaped());
    html += QStringLiteral("<p>INVOICE TO<br><b>%1</b>").arg(facts.studentName.toHtmlEscaped());
    if (!facts.studentEmail.isEmpty())
        html += QStringLiteral("<br>") + facts.studentEmail.toHtmlEscaped();
    html += QStringLiteral("</p><p>ORDER SUMMARY<br><b>%1</b>").arg(facts.courseTitle.toHtmlEscaped());
    if (!facts.courseMedium.isEmpty())
        html += QStringLiteral("<br>Medium: ") + facts.courseMedium.toHtmlEscaped();
    html += QStringLiteral("</p><table width=\"100%\" cellpadding=\"4\">");
    html += row(QStringLiteral("Course Base Fee"), price(facts.amount));
    if (facts.discount > 0)
        html += row(QStringLiteral("Coupon / Discount"), QStringLiteral("-") + price(facts.discount));
    html += row(QStringLiteral("GST (18% included)"), exactPrice(facts.gst));
    html += QStringLiteral("<tr><td><b>Total Amount Paid</b></td><td align=\"right\"><b>%1</b></td></tr>")
                .arg(price(facts.finalAmount).toHtmlEscaped());
    html += row(QStringLiteral("Payment Method"), facts.paymentMethod);
    html += QStringLiteral("</table><p>This official tax invoice is digitally generated and compliant with IT "
                           "educational service regulations.</p>");

    // The job's name, and the saved file's title.
    printer->setDocName(invoiceName(facts));
    QTextDocument document;
    document.setDefaultFont(Fonts::inter(11));
    document.setHtml(html);
    document.print(printer);
}
