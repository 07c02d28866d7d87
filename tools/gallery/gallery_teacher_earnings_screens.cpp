/*
 * Lists gallery entries for the earnings tab of the teacher's shell and for the payout slip drawn
 * over it. Each entry starts from a new shell; the steps then pick a metric card, search, scroll
 * or open a slip. The slip comes from the earnings page's own method and is moved into the shell's
 * window afterwards.
 */
#include "gallery_teacher_earnings_screens.h"

#include "screens/teacher/payout_slip_dialog.h"
#include "screens/teacher/teacher_earnings_screen.h"
#include "screens/teacher/teacher_shell.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QWidget *earnings()
{
    return new TeacherShell(TeacherTab::earnings);
}

TeacherEarningsScreen *screenIn(QWidget *shell)
{
    return shell->findChild<TeacherEarningsScreen *>();
}

void choosePending(QWidget *shell)
{
    for (QAbstractButton *card : shell->findChildren<QAbstractButton *>(QStringLiteral("earningsMetric"))) {
        // Only the start of the name is compared, so whatever follows the label does not matter.
        if (card->accessibleName().startsWith(QStringLiteral("PENDING PAYOUT")))
            card->click();
    }
}

void searchNothing(QWidget *shell)
{
    if (auto *search = shell->findChild<QLineEdit *>(QStringLiteral("earningsSearch"))) {
        search->setText(QStringLiteral("zubin"));
        // Setting the text sends no returnPressed, so the key press is imitated here.
        Q_EMIT search->returnPressed();
    }
}

void scrollToEnd(QWidget *shell)
{
    for (QScrollArea *scroll : shell->findChildren<QScrollArea *>(QStringLiteral("earningsScroll")))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

// A window of its own would be missing from the picture: the dialog is
// drawn inside the page's window, over the whole of it.
void openSlip(QWidget *shell, const QString &paymentId)
{
    TeacherEarningsScreen *screen = screenIn(shell);
    if (!screen)
        return;
    screen->showPayoutSlipModal(paymentId);
    // Looked up right after the call, so the slip has to exist as a descendant of the page by
    // then; otherwise the step ends here.
    auto *dialog = screen->findChild<PayoutSlipDialog *>();
    if (!dialog)
        return;
    QWidget *window = shell->window();
    dialog->hide();
    dialog->setParent(window, Qt::Widget);
    // rect() starts at 0,0, which is what a child needs; geometry() would add the window's place
    // on the desktop.
    dialog->setGeometry(window->rect());
    // setParent hid the dialog, so it has to be shown again.
    dialog->show();
    dialog->raise();
}

} // namespace

QList<GalleryScreen> teacherEarningsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-earnings"), GalleryAccount::teacher, earnings});
    screens.append({QStringLiteral("teacher-earnings-bottom"), GalleryAccount::teacher, earnings, scrollToEnd});
    screens.append({QStringLiteral("teacher-earnings-pending"), GalleryAccount::teacher, earnings, choosePending});
    screens.append({QStringLiteral("teacher-earnings-none"), GalleryAccount::teacher, earnings, searchNothing});
    screens.append({QStringLiteral("teacher-payout-slip"), GalleryAccount::teacher, earnings,
                    [](QWidget *shell) { openSlip(shell, QStringLiteral("9001")); }});
    screens.append({QStringLiteral("teacher-payout-slip-error"), GalleryAccount::teacher, earnings,
                    [](QWidget *shell) { openSlip(shell, QStringLiteral("404404")); }});
    return screens;
}
