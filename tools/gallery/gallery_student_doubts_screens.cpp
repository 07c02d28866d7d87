/*
 * Lists the looks of the doubts centre and of the doubt form. The six centre looks share one
 * factory and differ only in the step that follows, which drives the page through its own widgets:
 * it opens a conversation, returns to the list, searches or types a reply. The steps find those
 * widgets by object name, so renaming one in the page silently turns its look into the plain one.
 */
#include "gallery_student_doubts_screens.h"

#include "screens/student/doubt_list_view.h"
#include "screens/student/student_doubt_create_screen.h"
#include "screens/student/student_shell.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

QWidget *doubtsCentre()
{
    return new StudentShell(StudentTab::doubts);
}

// Opens the conversation of the doubt with the subject.
void openDoubt(QWidget *screen, const QString &subject)
{
    // The rows come from the model, so this works only after the doubts have loaded.
    auto *list = screen->findChild<DoubtListView *>(QStringLiteral("doubtsList"));
    if (!list)
        return;
    DoubtListModel *model = list->doubtModel();
    // Emitting clicked takes the same path as a real click, even for a row scrolled out of sight.
    // The loop doesn't stop at a match, so two doubts with the same subject would both be clicked,
    // the later one last.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->doubtAt(row).subject == subject)
            Q_EMIT list->clicked(model->index(row));
    }
}

// The subject must match a sample doubt to the letter; otherwise the page stays as it opened.
void openClosed(QWidget *screen)
{
    openDoubt(screen, QStringLiteral("Work done by friction"));
}

void openRejected(QWidget *screen)
{
    openDoubt(screen, QStringLiteral("Answer key for mock test"));
}

// The list pane of the narrow layout; the wide one shows it anyway.
void backToChats(QWidget *screen)
{
    if (auto *chats = screen->findChild<QAbstractButton *>(QStringLiteral("doubtsChats")); chats && chats->isVisible())
        chats->click();
}

void searchNothing(QWidget *screen)
{
    // The list pane comes first, or the narrow layout would filter a list that is out of sight.
    backToChats(screen);
    if (auto *search = screen->findChild<QLineEdit *>(QStringLiteral("doubtsSearch")))
        search->setText(QStringLiteral("organic chemistry"));
}

// The reply is only typed, not sent, so the conversation itself is unchanged.
void typeReply(QWidget *screen)
{
    if (auto *composer = screen->findChild<QPlainTextEdit *>(QStringLiteral("doubtsComposer")))
        composer->setPlainText(QStringLiteral("Thank you! Could you also show why the velocity is zero at the top?"));
}

void formRefused(QWidget *screen)
{
    // The form is submitted untouched, which is what brings up its refusal. The click comes 50 ms
    // after the step has returned, and is dropped if the screen is gone by then.
    QTimer::singleShot(50, screen, [screen] {
        if (auto *submit = screen->findChild<QAbstractButton *>(QStringLiteral("doubtSubmit")))
            submit->click();
    });
}

void formFilled(QWidget *screen)
{
    if (auto *subject = screen->findChild<QLineEdit *>(QStringLiteral("doubtSubject")))
        subject->setText(QStringLiteral("Friction problem in Ex. 5.4"));
    if (auto *question = screen->findChild<QPlainTextEdit *>(QStringLiteral("doubtQuestion")))
        question->setPlainText(QStringLiteral("In part (b) the block is on an incline of 30 degrees. Why is the normal force "
                                              "mg cos 30 and not mg?"));
}

} // namespace

QList<GalleryScreen> studentDoubtsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("student-doubts"), GalleryAccount::student, doubtsCentre});
    screens.append({QStringLiteral("student-doubts-reply"), GalleryAccount::student, doubtsCentre, typeReply});
    screens.append({QStringLiteral("student-doubts-chats"), GalleryAccount::student, doubtsCentre, backToChats});
    screens.append({QStringLiteral("student-doubts-no-match"), GalleryAccount::student, doubtsCentre, searchNothing});
    screens.append({QStringLiteral("student-doubts-closed"), GalleryAccount::student, doubtsCentre, openClosed});
    screens.append({QStringLiteral("student-doubts-rejected"), GalleryAccount::student, doubtsCentre, openRejected});
    screens.append({QStringLiteral("student-doubt-form"), GalleryAccount::student, [] { return new StudentDoubtCreateScreen; },
                    formFilled, true});
    screens.append({QStringLiteral("student-doubt-form-refused"), GalleryAccount::student,
                    [] { return new StudentDoubtCreateScreen; }, formRefused, true});
    return screens;
}
