/*
 * Builds a fixed confirmation page from the title and the two counts it is given; it asks the
 * service for nothing and keeps no state. A bar stands at the top, and below it one narrow column
 * is centred inside a scroll area. The only action is the button that returns to the first page of
 * the navigation stack.
 */
#include "screens/student/student_test_submitted_screen.h"

#include "screens/student/student_tests_views.h"
#include "theme/fonts.h"
#include "widgets/banner.h"
#include "widgets/busy_button.h"
#include "widgets/navigation_stack.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// The arguments are used only while the labels are built, so the class needs no members. The
// counts are shown exactly as passed: 7 and 10 read "7 of 10 questions attempted", and nothing
// here checks that the first is not above the second.
StudentTestSubmittedScreen::StudentTestSubmittedScreen(const QString &testTitle, int attemptedQuestions,
                                                       int totalQuestions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StudentTestSubmittedScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TestsViews::TopBar(QStringLiteral("Exam Submitted"), false));

    auto *content = new QWidget;
    // The cap includes the column's own margins, so the text gets at most 520 - 24 - 24 = 472
    // pixels.
    content->setMaximumWidth(520);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(iconTile(QStringLiteral("hourglass_top_rounded"), 96, 44, QColor(0xDBEAFE), QColor(0x1754F7), 48),
                      0, Qt::AlignHCenter);
    column->addSpacing(20);
    QLabel *heading = wrappedLabel(QStringLiteral("Exam Submitted Successfully!"), Fonts::inter(19, QFont::Black),
                                   QColor(0x0F172A));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    column->addSpacing(8);
    QLabel *title = wrappedLabel(testTitle, Fonts::inter(13, QFont::Medium), QColor(0x64748B));
    title->setObjectName(QStringLiteral("submittedTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(4);
    QLabel *count = wrappedLabel(QStringLiteral("%1 of %2 questions attempted").arg(attemptedQuestions).arg(totalQuestions),
                                 Fonts::inter(11.5), QColor(0x94A3B8));
    count->setObjectName(QStringLiteral("submittedCount"));
    count->setAlignment(Qt::AlignHCenter);
    column->addWidget(count);
    column->addSpacing(20);
    column->addWidget(TestsViews::amberNotice(
        QStringLiteral("Your attempt has been sent to your teacher for review. The scorecard and solutions will be "
                       "released once approved — check back on the Tests tab.")));
    column->addSpacing(24);
    auto *back = new BusyButton(QStringLiteral("Back to Dashboard"), QColor(0x1754F7), false);
    back->setObjectName(QStringLiteral("backToDashboard"));
    connect(back, &QPushButton::clicked, this, [this] {
        // The stack is looked up at the click because the page is not yet inside one while its
        // constructor runs.
        if (NavigationStack *stack = NavigationStack::containing(this))
            stack->popToFirst();
    });
    column->addWidget(back);

    auto *centred = new QWidget;
    auto *centring = new QVBoxLayout(centred);
    // Equal stretches above and below keep the column in the middle of a tall window. When the
    // window is shorter than the column they shrink to nothing and the scroll area takes over.
    centring->addStretch(1);
    centring->addWidget(content, 0, Qt::AlignHCenter);
    centring->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(centred);
    layout->addWidget(scroll, 1);
}
