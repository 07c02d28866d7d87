/*
 * Lists gallery entries for the teacher's doubts page: the list itself and two conversations
 * opened from it. openCard returns the step that clicks a card and, if given a text, types it into
 * the reply field of the page that then tops the navigation stack.
 */
#include "gallery_teacher_doubts_screens.h"

#include "screens/teacher/teacher_doubts_list_screen.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"

#include <QLineEdit>

namespace {

// Opens the conversation of the list's card at the index, as a click does.
std::function<void(QWidget *)> openCard(int index, QString typed = QString())
{
    // Captured by value, because the step runs after openCard has returned.
    return [index, typed](QWidget *screen) {
        const QList<ClickPanel *> cards = screen->findChildren<ClickPanel *>(QStringLiteral("doubtTile"));
        // Indexes start at 0: with a single card, openCard(1) leaves the list showing.
        if (index >= cards.size())
            return;
        cards.at(index)->click();
        if (typed.isEmpty())
            return;
        if (NavigationStack *stack = NavigationStack::containing(screen)) {
            // The field is sought on the stack's top page, read after the click, not in the list.
            if (auto *field = stack->top()->findChild<QLineEdit *>(QStringLiteral("doubtReply")))
                field->setText(typed);
        }
    };
}

} // namespace

QList<GalleryScreen> teacherDoubtsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-doubts"), GalleryAccount::teacher, [] { return new TeacherDoubtsListScreen; }, {}, true});
    screens.append({QStringLiteral("teacher-doubt-detail"), GalleryAccount::teacher, [] { return new TeacherDoubtsListScreen; },
                    openCard(1), true});
    screens.append({QStringLiteral("teacher-doubt-detail-new"), GalleryAccount::teacher, [] { return new TeacherDoubtsListScreen; },
                    openCard(0, QStringLiteral("Think of the rain as seen by the man: subtract his velocity from the rain's.")), true});
    return screens;
}
