/*
 * Lists gallery entries for two tabs of the teacher's shell, the dashboard and the student roster.
 * Entries for the same tab share the function that builds it and differ in the step run on it
 * afterwards. The steps find widgets by type or object name and do nothing when none matches.
 */
#include "gallery_teacher_dash_screens.h"

#include "screens/teacher/teacher_shell.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QWidget *dashboard()
{
    return new TeacherShell(TeacherTab::dashboard);
}

QWidget *roster()
{
    return new TeacherShell(TeacherTab::students);
}

void scrollToEnd(QWidget *screen)
{
    for (QScrollArea *scroll : screen->findChildren<QScrollArea *>()) {
        // Areas hidden within the shell are passed over; the maximum is the one the layout gives
        // at this moment.
        if (scroll->isVisibleTo(screen) && scroll->widget() && scroll->verticalScrollBar())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
}

void chooseExpired(QWidget *screen)
{
    for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>(QStringLiteral("statusChip"))) {
        // The chips share one object name, so the accessible name tells them apart.
        if (chip->accessibleName() == QStringLiteral("Expired"))
            chip->click();
    }
}

void searchNobody(QWidget *screen)
{
    if (auto *search = screen->findChild<QLineEdit *>(QStringLiteral("rosterSearch"))) {
        search->setText(QStringLiteral("zubin"));
        // setText does not send returnPressed, so it is emitted by hand.
        Q_EMIT search->returnPressed();
    }
}

} // namespace

QList<GalleryScreen> teacherDashGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-dashboard"), GalleryAccount::teacher, dashboard});
    screens.append({QStringLiteral("teacher-dashboard-bottom"), GalleryAccount::teacher, dashboard, scrollToEnd});
    screens.append({QStringLiteral("teacher-students"), GalleryAccount::teacher, roster});
    screens.append({QStringLiteral("teacher-students-expired"), GalleryAccount::teacher, roster, chooseExpired});
    screens.append({QStringLiteral("teacher-students-none"), GalleryAccount::teacher, roster, searchNobody});
    return screens;
}
