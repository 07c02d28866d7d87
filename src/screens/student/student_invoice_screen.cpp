/*
 * Shows a payment as an invoice card and hands the same facts to the clipboard or to paper. The
 * constructor sets up the frame and an AsyncView, whose loading, failure and loaded looks all go
 * through buildInvoice(), and each build stores its facts in shown_. Sharing, the proposed file
 * name and the printed page read shown_, so they follow the build that ran last. Card and paper
 * are laid out separately, one with widgets and one with a text document, but take their faces,
 * calculation rows and notice from the same helpers.
 */
#include "screens/student/student_invoice_screen.h"

#include "screens/student/student_dashboard_views.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/async_view.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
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
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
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

// A font and its colour travel together, so that a label on the card and a text format on paper
// cannot take one without the other.
struct Face
{
    QFont font;
    QColor color;
};

// The card draws its texts in these and the printed page writes them in
// them, so the paper reads at the screen's sizes.
struct InvoiceFaces
{
    Face brand{Fonts::jakarta(15, QFont::ExtraBold), dark};
    Face portal{Fonts::inter(11), grey};
    // The letter spacing of 1.0 shows on the card only, since PaperPage::format() sets it back to
    // 0 for paper.
    Face caption{Fonts::spaced(Fonts::inter(9.5, QFont::ExtraBold), 1.0), paleGrey};
    Face party{Fonts::inter(14, QFont::Bold), dark};
    Face number{Fonts::inter(14, QFont::Bold), blue};
    Face detail{Fonts::inter(11.5), grey};
    Face course{Fonts::inter(13.5, QFont::Bold), dark};
    Face medium{Fonts::inter(11.5, QFont::DemiBold), blue};
    Face rowLabel{Fonts::inter(12.5, QFont::DemiBold), grey};
    Face rowValue{Fonts::inter(12.5, QFont::Bold), slate};
    Face totalLabel{Fonts::jakarta(16, QFont::ExtraBold), dark};
    Face total{Fonts::jakarta(22, QFont::ExtraBold), blue};
    Face methodLabel{Fonts::inter(12.5), grey};
    Face method{Fonts::inter(12.5, QFont::Bold), dark};
    // The page's title and the badge on paper, as the title bar and the badge draw them.
    Face title{Fonts::jakarta(18, QFont::ExtraBold), dark};
    Face paid{Fonts::inter(10.5, QFont::Bold), green};
};

// A tile of fixed size that paints only its rounded gradient. The icon is a child label, which Qt
// draws after its parent and so on top of the fill.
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

// The fixed height keeps a layout from stretching the line when there is height to spare.
QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0; border: none;"));
    return line;
}

QLabel *plain(const QString &text, const Face &face)
{
    return plainLabel(text, face.font, face.color);
}

QLabel *wrapped(const QString &text, const Face &face)
{
    return wrappedLabel(text, face.font, face.color);
}

// A receipt that names no invoice on the service is drawn from its own values.
QCoro::Task<StudentInvoice> noInvoice()
{
    // An empty invoice counts as a successful load, so a payment without an id takes the same path
    // through AsyncView as one with an id, and invoiceFacts() has only the payment to draw on.
    co_return StudentInvoice();
}

// Hands back the label it was given, so that naming can be nested inside an addWidget() call.
QLabel *named(QLabel *label, const QString &name)
{
    label->setObjectName(name);
    return label;
}

QString noticeText()
{
    return QStringLiteral("This official tax invoice is digitally generated and compliant with IT "
                          "educational service regulations.");
}

// A line of the calculation under the order summary.
struct CalcRow
{
    QString label;
    QString value;
    Face valueFace;
};

// Used by both the card and printOn(), so a row added here appears in both. The order of the list
// is the order shown.
QList<CalcRow> calcRows(const InvoiceFacts &facts, const InvoiceFaces &faces)
{
    QList<CalcRow> rows{{QStringLiteral("Course Base Fee"), price(facts.amount), faces.rowValue}};
    // A discount of 0 gives two rows, base fee and GST. One of 100 gives three, with the minus
    // sign put before the formatted price and the value in green, in the same font as its
    // neighbours.
    if (facts.discount > 0)
        rows.append({QStringLiteral("Coupon / Discount"), QStringLiteral("-") + price(facts.discount), {faces.rowValue.font, green}});
    rows.append({QStringLiteral("GST (18% included)"), exactPrice(facts.gst), faces.rowValue});
    return rows;
}

QWidget *calcRow(const CalcRow &shown, const InvoiceFaces &faces)
{
    CaptionedFigure::Style look;
    look.caption = {faces.rowLabel.font, faces.rowLabel.color};
    look.value = {shown.valueFace.font, shown.valueFace.color};
    look.arrangement = CaptionedFigure::Arrangement::captionLeft;
    look.spacing = -1;
    auto *row = new CaptionedFigure(shown.label, shown.value, look);
    // The rows share one object name and so do their values, so a lookup by name has to fetch them
    // all and tell them apart by order or label.
    row->setObjectName(QStringLiteral("calcRow"));
    row->layout()->setContentsMargins(0, 4, 0, 4);
    row->valueLabel()->setObjectName(QStringLiteral("calcValue"));
    return row;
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
    // The buttons join the title bar's own row, so this relies on the bar using a QHBoxLayout.
    // With another kind of layout the cast gives null and neither button is added.
    if (auto *row = qobject_cast<QHBoxLayout *>(bar->layout())) {
        row->addWidget(shareButton);
        row->addWidget(printButton);
    }
    layout->addWidget(bar);

    auto *page = new PageColumn;
    auto *centre = new QHBoxLayout;
    auto *body = new QWidget;
    // Up to this width the body fills the column. Beyond it the row around it centres it, so a
    // column of 1000 pixels leaves 120 on each side.
    body->setMaximumWidth(readableWidth);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    centre->addWidget(body);
    page->column()->addLayout(centre);
    // Takes the height left over, so that a short invoice stays at the top of the page.
    page->column()->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("invoiceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns background filling on for the widget it takes, so it has to
    // be switched off after that call. With viewport and page both unfilled, the screen's own
    // background shows through.
    page->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    // The default serves a payment without an id, for which there is nothing to ask the service.
    // Otherwise the id is copied into the closure, which then does not depend on this screen's
    // members when it runs.
    AsyncView<StudentInvoice>::Load load = noInvoice;
    if (!payment_.id.isEmpty())
        load = [id = payment_.id] { return StudentApi::invoice(id); };
    view_ = new AsyncView<StudentInvoice>(
        std::move(load), [this](const StudentInvoice &invoice, const std::function<void()> &) { return buildInvoice(invoice); });
    // While the service's invoice loads, and if it cannot be had, the one
    // drawn from the payment stands, without a word.
    view_->setLoadingLook([this] { return buildInvoice(StudentInvoice()); });
    // The error text and the callback passed along with it are both dropped, so a failed load
    // looks just like one still under way.
    view_->setFailureLook([this](const QString &, const std::function<void()> &) { return buildInvoice(StudentInvoice()); });
    bodyLayout->addWidget(view_);
}

// printer_ is a unique pointer, and deleting what it holds needs the complete QPrinter type, which
// is included here.
StudentInvoiceScreen::~StudentInvoiceScreen() = default;

QWidget *StudentInvoiceScreen::buildInvoice(const StudentInvoice &invoice)
{
    // Replaced at every build: share() and print() work from the payment's values while the
    // invoice loads or after it failed, and from the service's invoice once that is drawn. card_
    // below likewise points to the newest card.
    shown_ = invoiceFacts(invoice, payment_);
    const InvoiceFaces faces;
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
    row->addWidget(wrapped(noticeText(), faces.detail), 1);
    notice->column()->addLayout(row);
    column->addWidget(notice);
    return page;
}

// Builds the card from top to bottom out of the facts it is given and touches no member, so the
// caller decides what is stored. The order of the sections is repeated by hand in printOn(), so a
// section added here has to be added there too.
QWidget *StudentInvoiceScreen::buildInvoiceCard(const InvoiceFacts &facts)
{
    const InvoiceFaces faces;
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new GradientTile);
    auto *brand = new QVBoxLayout;
    brand->setSpacing(1);
    brand->addWidget(plain(QStringLiteral("Korvel Brinova"), faces.brand));
    brand->addWidget(plain(QStringLiteral("Global Learning Portal"), faces.portal));
    // The stretch gives the brand all spare width, which pushes the badge to the right edge.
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
    to->addWidget(plain(QStringLiteral("INVOICE TO"), faces.caption));
    to->addWidget(named(wrapped(displayText(facts.studentName), faces.party), QStringLiteral("invoiceStudent")));
    // A missing e-mail leaves its line out, so no gap stands under the name. printOn() makes the
    // same choice.
    if (!facts.studentEmail.isEmpty())
        to->addWidget(named(wrapped(displayText(facts.studentEmail), faces.detail), QStringLiteral("invoiceEmail")));
    // The two party columns rarely have the same number of lines. The stretch at the foot of each
    // keeps their first lines level.
    to->addStretch(1);
    parties->addLayout(to, 1);
    auto *numbers = new QVBoxLayout;
    numbers->setSpacing(3);
    // setAlignment() replaces the vertical flag as well as the horizontal one, so the top has to
    // be named again. The label is returned to allow nesting around named().
    const auto right = [](QLabel *label) {
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    };
    numbers->addWidget(right(named(wrapped(displayText(facts.invoiceNumber), faces.number), QStringLiteral("invoiceNumber"))));
    numbers->addWidget(right(named(wrapped(QStringLiteral("Order: ") + ServiceText::isolated(displayText(facts.orderNumber)), faces.detail),
                                   QStringLiteral("invoiceOrder"))));
    numbers->addWidget(right(named(wrapped(QStringLiteral("Date: ") + displayText(facts.date), faces.detail), QStringLiteral("invoiceDate"))));
    numbers->addStretch(1);
    parties->addLayout(numbers, 1);
    lines->addLayout(parties);
    lines->addSpacing(18);
    lines->addWidget(divider());
    lines->addSpacing(14);

    lines->addWidget(plain(QStringLiteral("ORDER SUMMARY"), faces.caption));
    lines->addSpacing(10);
    auto *summary = new Panel(PanelLook{boxFill, lineGrey, 12}, QMargins(14, 12, 14, 12));
    summary->column()->setSpacing(4);
    auto *course = new QHBoxLayout;
    course->setSpacing(12);
    course->addWidget(named(wrapped(displayText(facts.courseTitle), faces.course), QStringLiteral("invoiceCourse")), 1);
    // Aligned to the top, the price stays beside the first line of a title that wraps.
    course->addWidget(plain(price(facts.amount), faces.course), 0, Qt::AlignTop);
    summary->column()->addLayout(course);
    if (!facts.courseMedium.isEmpty())
        summary->column()->addWidget(
            named(wrapped(QStringLiteral("Medium: ") + ServiceText::isolated(displayText(facts.courseMedium)), faces.medium), QStringLiteral("invoiceMedium")));
    lines->addWidget(summary);
    lines->addSpacing(16);

    for (const CalcRow &shown : calcRows(facts, faces))
        lines->addWidget(calcRow(shown, faces));
    lines->addSpacing(10);
    lines->addWidget(divider());
    lines->addSpacing(10);

    auto *total = new QHBoxLayout;
    total->addWidget(plain(QStringLiteral("Total Amount Paid"), faces.totalLabel), 1);
    // This is the facts' own final amount, not a sum of the rows above, so changing calcRows()
    // does not change the total.
    total->addWidget(named(plain(price(facts.finalAmount), faces.total), QStringLiteral("invoiceTotal")));
    lines->addLayout(total);
    lines->addSpacing(16);

    auto *method = new Panel(PanelLook{boxFill, QColor(), 12}, QMargins(14, 11, 14, 11));
    auto *methodRow = new QHBoxLayout;
    methodRow->addWidget(plain(QStringLiteral("Payment Method"), faces.methodLabel), 1);
    methodRow->addWidget(named(plain(displayText(facts.paymentMethod), faces.method), QStringLiteral("invoiceMethod")));
    method->column()->addLayout(methodRow);
    lines->addWidget(method);

    auto *card = new CardContainer(content, 24);
    card->setObjectName(QStringLiteral("invoiceCard"));
    return card;
}

namespace {

// Names the print job and, with the ending added, the proposed file. The number is left as it is
// here, and proposeFileName() deals with the slashes in it.
QString invoiceName(const InvoiceFacts &facts)
{
    return QStringLiteral("Invoice ") + facts.invoiceNumber;
}

struct PaperText
{
    QString text;
    Face face;
};

// Writes the invoice for paper: lines across the page, lines at its two
// edges with their tops level, and thin rules, each some logical pixels
// under what comes before it.
class PaperPage
{
public:
    // The cursor writes straight into the document, which is not owned and has to outlive this
    // object.
    explicit PaperPage(QTextDocument *document)
        : cursor_(document)
    {
    }

    void line(const PaperText &shown, qreal above)
    {
        QTextBlockFormat block;
        block.setTopMargin(above);
        startBlock(block);
        cursor_.insertText(shown.text, format(shown.face));
    }

    // Builds a table of one row and two cells without borders, as wide as the page. Both cells
    // start at the same height, so two lines on the left and one on the right have their first
    // lines level, and the row grows to the taller side.
    void sides(const QList<PaperText> &left, const QList<PaperText> &right, qreal above = 0)
    {
        QTextTableFormat table;
        table.setBorder(0);
        table.setCellPadding(0);
        table.setCellSpacing(0);
        table.setTopMargin(above);
        table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // insertTable() leaves cursor_ inside the new table. The move to the document's end
        // further down brings it out again; without it the next line or rule would be written into
        // a cell.
        QTextTable *cells = cursor_.insertTable(1, 2, table);
        fill(cells->cellAt(0, 0), left, Qt::AlignLeft);
        fill(cells->cellAt(0, 1), right, Qt::AlignRight);
        // The block that follows a table is laid out beside it and keeps
        // neither its top margin nor a rule's width: it stays empty and
        // flat, and what comes next starts a block of its own.
        cursor_.movePosition(QTextCursor::End);
        QTextBlockFormat after;
        after.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cursor_.setBlockFormat(after);
        // Marks the flat block as taken, so that the next line() or rule() inserts a block after
        // it and does not restyle it.
        used_ = true;
    }

    // A rule is an empty block with Qt's ruler property set. Since startBlock() sets a whole block
    // format each time, the block that follows does not inherit the ruler.
    void rule(qreal above)
    {
        QTextBlockFormat block;
        block.setTopMargin(above);
        block.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
        startBlock(block);
    }

private:
    // The bundled face swaps in contextual forms, such as a hyphen or a
    // bracket beside capitals and digits, that stand for no character; the
    // PDF writer cannot map those back, and a saved invoice's text would
    // lose them. Unshaped, every glyph is its character's own. Letters are
    // not spaced out either: a reader of the file takes a wide gap between
    // two of them for a space.
    static QTextCharFormat format(const Face &face)
    {
        QFont font = face.font;
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        QTextCharFormat chars;
        chars.setFont(font);
        chars.setForeground(face.color);
        return chars;
    }

    // The cursor's block when nothing is written in it yet, else a new one.
    void startBlock(const QTextBlockFormat &block)
    {
        // A new document already holds one empty block. Taking it over for the first text avoids a
        // blank line at the top of the page.
        if (used_)
            cursor_.insertBlock(block);
        else
            cursor_.setBlockFormat(block);
        used_ = true;
    }

    void fill(const QTextTableCell &cell, const QList<PaperText> &lines, Qt::Alignment alignment)
    {
        QTextCursor cursor = cell.firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(alignment);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A cell also starts with one empty block, so the first text reuses it and only later
            // ones insert: two texts make two blocks. An empty list leaves the cell blank.
            if (i == 0)
                cursor.setBlockFormat(block);
            else
                cursor.insertBlock(block);
            cursor.insertText(lines.at(i).text, format(lines.at(i).face));
        }
    }

    QTextCursor cursor_;
    // Tells whether the cursor's block is already spoken for; it is set by every writing method
    // and never cleared.
    bool used_ = false;
};

} // namespace

QString StudentInvoiceScreen::shareText() const
{
    // The three values go into one arg() call, which fills the markers in a single pass. With
    // chained calls, a "%2" inside an invoice number or a course title would be taken for a
    // marker.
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
    // A second click brings the open dialog forward and opens no other. This relies on
    // printDialog_ turning null when the dialog deletes itself on closing, since nothing here
    // resets it.
    if (printDialog_) {
        printDialog_->raise();
        printDialog_->activateWindow();
        return;
    }
    // Created at the first print and then kept, so the printer, paper and folder chosen once are
    // still there the next time. The A4 page with 20 mm margins is therefore only the starting
    // point.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    }
    // Runs before every dialog, also with a printer kept from before, because shown_ may hold
    // other facts by now and the dialog reads its proposal from the printer.
    proposeFileName();
    auto *dialog = new QPrintDialog(printer_.get(), this);
    dialog->setObjectName(QStringLiteral("invoicePrintDialog"));
    dialog->setWindowTitle(QStringLiteral("Print Invoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Printing happens only on acceptance, and cancelling leaves nothing to undo but the proposed
    // name. open() returns at once, so whatever has to follow the user's choice belongs in this
    // handler.
    connect(dialog, &QDialog::accepted, this, [this] {
        printOn(printer_.get());
        // An output file name means the invoice went to a file, and an empty one that it went to a
        // printer.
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
    // File name, format and printer are all read before setOutputFileName() below, which
    // overwrites the first and can change the other two.
    const QString last = printer_->outputFileName();
    // After a save to /home/a/bills/x.pdf the folder is /home/a/bills; with no file yet it is the
    // home folder.
    const QDir folder(last.isEmpty() ? QDir::homePath() : QFileInfo(last).absolutePath());
    const QPrinter::OutputFormat format = printer_->outputFormat();
    const QString device = printer_->printerName();
    // A slash in the number would be read as a folder, so the number A/24/7 gives "Invoice
    // A-24-7.pdf". The replacement works on a copy, which leaves the job's name with its slashes.
    printer_->setOutputFileName(folder.filePath(QString(name).replace(u'/', u'-') + QStringLiteral(".pdf")));
    // Only a printer that was on a native device is put back; one already writing PDF simply stays
    // so.
    if (format == QPrinter::NativeFormat)
        printer_->setPrinterName(device);
}

// Writes shown_ as it stands at this moment into a new document, section by section in the card's
// order, then fits the page to the printer and prints. Blank space between sections comes only
// from the last argument of each call.
void StudentInvoiceScreen::printOn(QPrinter *printer) const
{
    const InvoiceFacts &facts = shown_;
    const InvoiceFaces faces;
    QTextDocument document;
    // The printer's page layout already supplies the margins, and the document's own would be
    // added to them.
    document.setDocumentMargin(0);
    // Design metrics do not depend on the resolution, so line breaks and widths worked out for the
    // screen still hold once the page is scaled up.
    document.setUseDesignMetrics(true);
    PaperPage page(&document);
    page.sides({{QStringLiteral("Korvel Brinova"), faces.brand}, {QStringLiteral("Global Learning Portal"), faces.portal}},
               {{QStringLiteral("PAID"), faces.paid}});
    page.line({QStringLiteral("Tax Invoice & Receipt"), faces.title}, 18);
    page.rule(12);
    QList<PaperText> to{{QStringLiteral("INVOICE TO"), faces.caption}, {facts.studentName, faces.party}};
    if (!facts.studentEmail.isEmpty())
        to.append({facts.studentEmail, faces.detail});
    page.sides(to, {{facts.invoiceNumber, faces.number},
                    {QStringLiteral("Order: ") + facts.orderNumber, faces.detail},
                    {QStringLiteral("Date: ") + facts.date, faces.detail}},
               12);
    page.rule(18);
    page.line({QStringLiteral("ORDER SUMMARY"), faces.caption}, 14);
    QList<PaperText> course{{facts.courseTitle, faces.course}};
    if (!facts.courseMedium.isEmpty())
        course.append({QStringLiteral("Medium: ") + facts.courseMedium, faces.medium});
    page.sides(course, {{price(facts.amount), faces.course}}, 10);
    // Each row becomes a table of its own, so labels and values line up through the full width and
    // the two alignments, not through shared columns.
    for (const CalcRow &row : calcRows(facts, faces))
        page.sides({{row.label, faces.rowLabel}}, {{row.value, row.valueFace}}, 8);
    page.rule(14);
    page.sides({{QStringLiteral("Total Amount Paid"), faces.totalLabel}}, {{price(facts.finalAmount), faces.total}}, 10);
    page.sides({{QStringLiteral("Payment Method"), faces.methodLabel}}, {{facts.paymentMethod, faces.method}}, 16);
    page.line({noticeText(), faces.detail}, 32);

    // The document is laid out in the screen's logical pixels on a page of
    // the printer's printable size; printing scales it to the printer, so
    // the paper reads at the screen's point sizes.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // 96 stands in when the application has no screen.
    const qreal screenDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // The printer's size is in its own dots, so it is divided by its resolution and multiplied by
    // the screen's. A printable width of 170 mm at 1200 dpi is about 8031 dots, and times 96 /
    // 1200 gives a page about 642 wide. It is read after the dialog was accepted, so the paper
    // chosen there counts. With a page size set, print() scales this layout and does not make one
    // of its own.
    document.setPageSize(QSizeF(printer->width(), printer->height()) * screenDpi / printer->resolution());
    // The job's name, and the saved file's title.
    printer->setDocName(invoiceName(facts));
    document.print(printer);
}
