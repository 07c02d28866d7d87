/*
 * Lists gallery entries for the settings tab of the teacher's shell: as it opens, with the bank
 * tile chosen, and scrolled to the end. Scrolling is put off by a timer, so the steps return
 * before the page has moved.
 */
#include "gallery_teacher_settings_screens.h"

#include "screens/teacher/teacher_shell.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

QWidget *settings()
{
    return new TeacherShell(TeacherTab::settings);
}

// Once the layout has settled, the page shows the part from `fraction` of its height.
std::function<void(QWidget *)> scrolledTo(double fraction)
{
    return [fraction](QWidget *screen) {
        // screen is the timer's context, so a page destroyed within the 150 ms cancels the call.
        QTimer::singleShot(150, screen, [screen, fraction] {
            for (QScrollArea *scroll : screen->findChildren<QScrollArea *>()) {
                // A maximum of 800 with fraction 0.65 scrolls to 520; 1.0 scrolls to the end.
                if (scroll->isVisibleTo(screen) && scroll->widget())
                    scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
            }
        });
    };
}

void chooseBank(QWidget *screen)
{
    for (QAbstractButton *tile : screen->findChildren<QAbstractButton *>(QStringLiteral("payoutMethodTile"))) {
        if (tile->accessibleName() == QStringLiteral("Bank Transfer"))
            tile->click();
    }
    // The step is made and run at once; its timer reads the scroll range after the tile's click.
    scrolledTo(0.65)(screen);
}

} // namespace

QList<GalleryScreen> teacherSettingsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-settings"), GalleryAccount::teacher, settings});
    screens.append({QStringLiteral("teacher-settings-bank"), GalleryAccount::teacher, settings, chooseBank});
    screens.append({QStringLiteral("teacher-settings-bottom"), GalleryAccount::teacher, settings, scrolledTo(1.0)});
    return screens;
}
