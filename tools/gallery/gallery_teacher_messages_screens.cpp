/*
 * Lists gallery entries for the messages tab of the teacher's shell. Each entry builds the same
 * tab, and all but the first add a step that opens a doubt, drafts a message, picks a category or
 * searches. The steps work through the tab's widgets, found by object name, and skip whatever is
 * not there.
 */
#include "gallery_teacher_messages_screens.h"

#include "screens/teacher/teacher_messages_views.h"
#include "screens/teacher/teacher_shell.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using TeacherMessagesViews::ThreadListModel;
using TeacherMessagesViews::ThreadListView;

namespace {

QWidget *messages()
{
    return new TeacherShell(TeacherTab::messages);
}

// Opens the card of the list's first doubt, as a click would.
void openFirstDoubt(QWidget *screen)
{
    auto *list = screen->findChild<ThreadListView *>(QStringLiteral("messagesThreads"));
    if (!list)
        return;
    // Rows carry a kind and are tried in order: if row 0 is no doubt card and rows 1 and 2 are,
    // row 1 is opened and the loop ends. With no such row nothing happens.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (ThreadListModel::Kind(index.data(ThreadListModel::kindRole).toInt()) == ThreadListModel::Kind::doubtCard) {
            // clicked normally comes from the mouse, so it is emitted here with the row's index.
            Q_EMIT list->clicked(index);
            return;
        }
    }
}

// The page at its end, where the composer stands, with a draft in it.
void composeToDesk(QWidget *screen)
{
    if (auto *composer = screen->findChild<QLineEdit *>(QStringLiteral("messagesComposer")))
        composer->setText(QStringLiteral("Could you confirm when my course goes live?"));
    for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>(QStringLiteral("topicChip"))) {
        if (chip->accessibleName() == QStringLiteral("Course Approval"))
            chip->click();
    }
    // Scrolling comes last, so that the maximum is read after the draft and the topic have been
    // set.
    if (auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("messagesScroll")))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

void chooseUnread(QWidget *screen)
{
    for (QAbstractButton *pill : screen->findChildren<QAbstractButton *>(QStringLiteral("categoryPill"))) {
        if (pill->accessibleName().startsWith(QStringLiteral("Unread")))
            pill->click();
    }
}

void searchNothing(QWidget *screen)
{
    // Only the text is set here, with no return press: setText itself sends textChanged.
    if (auto *search = screen->findChild<QLineEdit *>(QStringLiteral("messagesSearch")))
        search->setText(QStringLiteral("thermodynamics"));
}

} // namespace

QList<GalleryScreen> teacherMessagesGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-messages"), GalleryAccount::teacher, messages});
    screens.append({QStringLiteral("teacher-messages-student"), GalleryAccount::teacher, messages, openFirstDoubt});
    screens.append({QStringLiteral("teacher-messages-compose"), GalleryAccount::teacher, messages, composeToDesk});
    screens.append({QStringLiteral("teacher-messages-unread"), GalleryAccount::teacher, messages, chooseUnread});
    screens.append({QStringLiteral("teacher-messages-none"), GalleryAccount::teacher, messages, searchNothing});
    return screens;
}
