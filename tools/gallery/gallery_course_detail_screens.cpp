/*
 * Shows the public course page in several states, with factories that make the page and steps that
 * then click and scroll it. The steps wait by running the event loop in place, not by setting a
 * timer, so the page has already been laid out and scrolled when they return. Chapters, lectures
 * and the scroll area are found by object name, and a part that is not found is passed over.
 */
#include "gallery_course_detail_screens.h"

#include "screens/public/public_course_detail_screen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

namespace {

const QString physics = QStringLiteral("class-12-physics-mechanics-to-modern-physics");

QWidget *physicsPage()
{
    return new PublicCourseDetailScreen(physics);
}

// Lets the page lay out (and a video play) for a while.
void run(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for up to about 20 ms and then sleeps 5 ms, which keeps the wait
    // from using a whole core. The caller is held until the time is up, and a slow event can make
    // it overrun.
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QScrollBar *scrollBar(QWidget *screen)
{
    auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("courseDetailContent"));
    return scroll ? scroll->verticalScrollBar() : nullptr;
}

void openChapters(QWidget *screen)
{
    for (QAbstractButton *head : screen->findChildren<QAbstractButton *>(QStringLiteral("chapterHead")))
        head->click();
    // Opening chapters changes the page's height, so the layout must catch up before the scroll
    // bar's range and the card's position are read.
    run(150);
    if (QScrollBar *bar = scrollBar(screen)) {
        // Leaves a gap of 16 pixels: a card at y 600 sets the bar to 584. The bar itself keeps the
        // value within its range.
        if (QWidget *curriculum = screen->findChild<QWidget *>(QStringLiteral("curriculumCard")))
            bar->setValue(curriculum->y() - 16);
    }
}

void scrollToEnd(QWidget *screen)
{
    run(150);
    if (QScrollBar *bar = scrollBar(screen))
        bar->setValue(bar->maximum());
}

// The sample clip, a direct WebM file the sample service serves, playing.
void playClip(QWidget *screen)
{
    for (QAbstractButton *head : screen->findChildren<QAbstractButton *>(QStringLiteral("chapterHead")))
        head->click();
    run(150);
    // The lecture is matched by the start of its accessible name, so whatever follows the title
    // there does not matter.
    for (QAbstractButton *row : screen->findChildren<QAbstractButton *>(QStringLiteral("freeLecture"))) {
        if (row->accessibleName().startsWith(QStringLiteral("Elastic and Inelastic Collisions")))
            row->click();
    }
    run(1800);
}

} // namespace

QList<GalleryScreen> courseDetailGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("public-course-detail"), GalleryAccount::guest, physicsPage, {}, true});
    screens.append({QStringLiteral("public-course-detail-curriculum"), GalleryAccount::guest, physicsPage, openChapters, true});
    screens.append({QStringLiteral("public-course-detail-instructor"), GalleryAccount::guest, physicsPage, scrollToEnd, true});
    screens.append({QStringLiteral("public-course-detail-preview"), GalleryAccount::guest, physicsPage, playClip, true});
    screens.append({QStringLiteral("public-course-detail-missing"), GalleryAccount::guest,
                    [] { return new PublicCourseDetailScreen(QStringLiteral("no-such-course")); }, {}, true});
    return screens;
}
