/*
 * Shows one student's test certificate as a page that scrolls under a top bar. The constructor
 * only lays out the frame and hands AsyncView two callbacks: one requests the certificate by test
 * id, the other passes the result to buildContent. That method builds the whole widget tree from
 * the certificate, so nothing from the record is kept in the screen itself. The card paints its
 * own gradient background, and its texts are ordinary labels in a layout on top of it.
 */
#include "screens/student/student_test_certificate_screen.h"

#include "screens/student/student_tests_rules.h"
#include "screens/student/student_tests_views.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/message_bar.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Alpha is out of 255: 178 is about 70% and 153 is 60%, so the gradient tints these texts.
const QColor white70(255, 255, 255, 178);
const QColor white60(255, 255, 255, 153);

// The card on its diagonal gradient, deep blue to indigo.
class CertificateCard final : public QWidget
{
public:
    // The effect renders the card together with its child labels and casts the shadow from what is
    // painted, so it follows the rounded corners. The card owns the effect.
    CertificateCard()
    {
        setObjectName(QStringLiteral("certificateCard"));
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(23, 84, 247, 70));
        shadow->setBlurRadius(28);
        shadow->setOffset(0, 10);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Built from the current rect on each paint, so the colours still run corner to corner
        // after a resize.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0x1E3A8A));
        gradient.setColorAt(1, QColor(0x4F46E5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 24, 24);
    }
};

// A centred, wrapping line of the card. The object name is set only when one is given, which the
// lines filled from the record do.
QLabel *line(const QString &text, const QFont &font, const QColor &color, const QString &name = {})
{
    QLabel *label = wrappedLabel(text, font, color);
    label->setAlignment(Qt::AlignHCenter);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace

StudentTestCertificateScreen::StudentTestCertificateScreen(const QString &testId, QWidget *parent)
    : QWidget(parent)
    , testId_(testId)
{
    setObjectName(QStringLiteral("StudentTestCertificateScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TestsViews::TopBar(QStringLiteral("Certificate"), true));
    // The loader holds its own copy of the id, while the builder calls back into this screen,
    // which is the view's parent.
    view_ = new AsyncView<TestCertificate>(
        [id = testId_] { return StudentApi::testCertificate(id); },
        [this](const TestCertificate &certificate, const std::function<void()> &) { return buildContent(certificate); }, this);
    layout->addWidget(view_, 1);
}

// Returns a scroll area without a parent, so the caller has to take it over. The layouts and
// setWidget adopt everything built inside it.
QWidget *StudentTestCertificateScreen::buildContent(const TestCertificate &certificate)
{
    auto *card = new CertificateCard;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(28, 32, 28, 24);
    column->setSpacing(0);
    column->addWidget(iconLabel(QStringLiteral("workspace_premium_outlined"), 48, Qt::white), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(line(QStringLiteral("CERTIFICATE OF ACHIEVEMENT"), Fonts::spaced(Fonts::inter(13, QFont::ExtraBold), 1.5),
                           Qt::white));
    column->addSpacing(20);
    column->addWidget(line(QStringLiteral("This certifies that"), Fonts::inter(12), white70));
    column->addSpacing(6);
    column->addWidget(line(displayText(certificate.studentName), Fonts::inter(24, QFont::Black), Qt::white, QStringLiteral("certificateStudent")));
    column->addSpacing(6);
    column->addWidget(line(QStringLiteral("has successfully completed"), Fonts::inter(12), white70));
    column->addSpacing(6);
    column->addWidget(line(displayText(certificate.testTitle), Fonts::inter(16, QFont::ExtraBold), Qt::white, QStringLiteral("certificateTest")));
    // The gap is added together with the line, so a certificate without a course leaves no double
    // space.
    if (certificate.courseTitle) {
        column->addSpacing(4);
        column->addWidget(line(displayText(*certificate.courseTitle), Fonts::inter(11.5), white70, QStringLiteral("certificateCourse")));
    }
    column->addSpacing(20);
    // For example, 42 of 50 marks at 84 percent reads "42/50  •  84%".
    const QString score = TestsRules::wholeNumber(certificate.scoreObtained) + QLatin1Char('/')
        + TestsRules::wholeNumber(certificate.totalMarks) + QStringLiteral("  •  ")
        + TestsRules::wholeNumber(certificate.percentage) + QLatin1Char('%');
    auto *pill = new TestsViews::Pill(QString(), score, Qt::white, QColor(255, 255, 255, 42), 15);
    pill->setContentsMargins(10, 4, 10, 4);
    pill->setObjectName(QStringLiteral("certificateScore"));
    // The alignment keeps the pill at its own width; without it the layout would stretch it across
    // the column.
    column->addWidget(pill, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto *bottom = new QHBoxLayout;
    // Without an issue date the label stays in place, empty, and the stretch after it still holds
    // the number at the right edge.
    QLabel *issued = plainLabel(certificate.issuedAt ? formatDate(*certificate.issuedAt) : QString(), Fonts::inter(10.5), white60);
    issued->setObjectName(QStringLiteral("certificateIssued"));
    bottom->addWidget(issued);
    bottom->addStretch(1);
    QLabel *number = plainLabel(QStringLiteral("ID: ") + ServiceText::isolated(displayText(certificate.certificateNumber)), Fonts::inter(10.5), white60);
    number->setObjectName(QStringLiteral("certificateNumber"));
    bottom->addWidget(number);
    column->addLayout(bottom);
    if (certificate.teacherName) {
        column->addSpacing(8);
        QLabel *faculty = plainLabel(QStringLiteral("Faculty: ") + ServiceText::isolated(displayText(*certificate.teacherName)), Fonts::inter(10.5), white60);
        faculty->setObjectName(QStringLiteral("certificateFaculty"));
        column->addWidget(faculty);
    }

    auto *content = new QWidget;
    // With no alignment set, the row centres a widget that has reached its maximum width. In a
    // viewport 1000 wide, the content takes 640 with 180 free on each side, and its margins leave
    // the card 600.
    content->setMaximumWidth(640);
    auto *page = new QVBoxLayout(content);
    page->setContentsMargins(20, 24, 20, 24);
    page->setSpacing(0);
    page->addWidget(card);
    page->addSpacing(20);
    QPushButton *share = outlinedButton(QStringLiteral("share_outlined"), QStringLiteral("Share Certificate"), QColor(0x1754F7),
                                        testPageOutlinedLook());
    share->setObjectName(QStringLiteral("shareCertificate"));
    connect(share, &QPushButton::clicked, this,
            [this] { showMessage(this, QStringLiteral("Certificate sharing/download would open here.")); });
    page->addWidget(share);
    page->addStretch(1);

    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(content);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so long texts wrap instead of scrolling sideways, and
    // the stretch at the end of the page takes up spare height.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(centred);
    return scroll;
}
