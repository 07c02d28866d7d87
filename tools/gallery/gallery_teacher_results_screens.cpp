/*
 * Lists gallery entries for the result pages: one test's results, all results and a single
 * attempt. The pages are built from ids and a few fixed values, and two entries act on them by
 * clicking a filter or the approval button. The approval step works in two stages: it clicks and
 * returns, and a timer later moves the opened dialog into the page over a Backdrop.
 */
#include "gallery_teacher_results_screens.h"

#include "screens/teacher/attempt_approval_dialog.h"
#include "screens/teacher/teacher_all_results_screen.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_test_results_screen.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The sample service's tests as the test list hands them over.
TestModel sampleTest(const QString &id, const QString &title, double totalMarks)
{
    TestModel test;
    test.id = id;
    test.title = title;
    test.totalMarks = totalMarks;
    return test;
}

// With no text the first button of that name is clicked, otherwise the first whose text matches
// exactly; without a match nothing is clicked.
void click(QWidget *screen, const QString &objectName, const QString &text = QString())
{
    for (QAbstractButton *button : screen->findChildren<QAbstractButton *>(objectName)) {
        if (text.isEmpty() || button->text() == text) {
            button->click();
            // Stops after one click, so the rest of the list is not touched once the click may
            // have changed the page.
            return;
        }
    }
}

// The window's dimmed backdrop under a dialog, drawn inside the page so the picture holds both.
class Backdrop : public QWidget
{
public:
    explicit Backdrop(QWidget *page)
        : QWidget(page)
    {
        // The size is taken once, at construction, and does not follow later changes of the page.
        setGeometry(page->rect());
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(15, 23, 42, 110));
    }
};

// The approval dialog open over the page with a feedback typed in.
void openApproval(QWidget *screen)
{
    click(screen, QStringLiteral("approvalAction"));
    // The delay lets the event loop run before the dialog is looked up. With screen as the timer's
    // context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(100, screen, [screen] {
        auto *dialog = screen->findChild<AttemptApprovalDialog *>();
        if (!dialog)
            return;
        auto *backdrop = new Backdrop(screen);
        dialog->setParent(backdrop);
        // This and setParent both hide the dialog, so show() has to come after them.
        dialog->setWindowFlags(Qt::Widget);
        dialog->input()->setPlainText(QStringLiteral("Good attempt, Rohan. Revise velocity-time graphs before the next test."));
        // At most 440 wide with 32 pixels kept free: a page 400 wide gives 368, one 1000 wide
        // gives 440. The height is asked for after the feedback is set.
        dialog->resize(qMin(440, screen->width() - 32), dialog->sizeHint().height());
        dialog->move((backdrop->width() - dialog->width()) / 2, qMax(16, (backdrop->height() - dialog->height()) / 2));
        dialog->show();
    });
}

} // namespace

QList<GalleryScreen> teacherResultsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-test-results"), GalleryAccount::teacher,
                    [] { return new TeacherTestResultsScreen(sampleTest(QStringLiteral("501"), QStringLiteral("Kinematics Chapter Test"), 12)); },
                    {}, true});
    screens.append({QStringLiteral("teacher-test-results-one-pending"), GalleryAccount::teacher,
                    [] { return new TeacherTestResultsScreen(sampleTest(QStringLiteral("502"), QStringLiteral("Calculus Weekly Test 3"), 8)); },
                    {}, true});
    screens.append({QStringLiteral("teacher-test-results-empty"), GalleryAccount::teacher, [] {
                        return new TeacherTestResultsScreen(sampleTest(QStringLiteral("503"), QStringLiteral("Modern Physics Practice Set 4"), 20));
                    }, {}, true});
    screens.append({QStringLiteral("teacher-test-results-missing"), GalleryAccount::teacher,
                    [] { return new TeacherTestResultsScreen(sampleTest(QStringLiteral("999"), QStringLiteral("Archived Test"), 10)); },
                    {}, true});
    screens.append({QStringLiteral("teacher-all-results"), GalleryAccount::teacher, [] { return new TeacherAllResultsScreen; }, {}, true});
    screens.append({QStringLiteral("teacher-all-results-filter-failed"), GalleryAccount::teacher, [] { return new TeacherAllResultsScreen; },
                    [](QWidget *screen) { click(screen, QStringLiteral("resultsFilter"), QStringLiteral("Failed")); }, true});
    screens.append({QStringLiteral("teacher-attempt-detail"), GalleryAccount::teacher,
                    [] { return new TeacherAttemptDetailScreen(QStringLiteral("7002")); }, {}, true});
    screens.append({QStringLiteral("teacher-attempt-detail-approved"), GalleryAccount::teacher,
                    [] { return new TeacherAttemptDetailScreen(QStringLiteral("7003")); }, {}, true});
    // Same attempt as the plain detail entry, here with the approval dialog opened over it.
    screens.append({QStringLiteral("teacher-attempt-detail-dialog"), GalleryAccount::teacher,
                    [] { return new TeacherAttemptDetailScreen(QStringLiteral("7002")); }, openApproval, true});
    return screens;
}
