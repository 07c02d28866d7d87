/*
 * Builds the page where a teacher edits one course's chapters and lessons. An AsyncView fetches
 * the curriculum by the course's id and hands each loaded course to buildContent, which puts the
 * chips and the chapter list under a floating add button. Clicks in the list come back as
 * callbacks that open dialogs. Adding, editing and deleting run as coroutines that wait for the
 * dialog's result and reload the view after a change, so buildContent runs again and takes over
 * the closed chapters from the content shown until then.
 */
#include "screens/teacher/teacher_course_curriculum_screen.h"

#include "screens/teacher/curriculum_chapter_list.h"
#include "screens/teacher/curriculum_icon_button.h"
#include "screens/teacher/lesson_preview_modal.h"
#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "screens/teacher/teacher_course_curriculum_rules.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "utils/video_links.h"
#include "widgets/busy_button.h"
#include "widgets/dialog_result.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CurriculumDialogs;

namespace {

const QColor brandBlue(0x1754F7);
const QColor indigo(0x4F46E5);
const QColor ink(0x0F172A);

} // namespace

TeacherCourseCurriculumScreen::TeacherCourseCurriculumScreen(Course course, QWidget *parent)
    : QWidget(parent)
    , course_(std::move(course))
{
    setObjectName(QStringLiteral("TeacherCourseCurriculumScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new PageTitleBar(QString());
    // The title is the one the page was opened with; a reload replaces the content below the bar
    // but not this label.
    auto *title = new ElidedLabel(course_.title);
    title->setObjectName(QStringLiteral("curriculumTitle"));
    title->setFont(Fonts::jakarta(18, QFont::ExtraBold));
    setTextColor(title, ink);
    bar->setTitleWidget(title);
    auto *edit = new CurriculumViews::IconButton(QStringLiteral("editCourse"), QStringLiteral("edit_outlined"), QColor(0x334155),
                                   QStringLiteral("Edit course details"));
    connect(edit, &QAbstractButton::clicked, this, &TeacherCourseCurriculumScreen::editCourse);
    bar->addTrailing(edit);
    layout->addWidget(bar);

    // The loader gets its own copy of the id, so running it reads nothing from the page.
    const QString courseId = course_.id;
    view_ = new AsyncView<Course>([courseId] { return TeacherApi::curriculum(courseId); },
                                  [this](const Course &curriculum, const auto &) { return buildContent(curriculum); },
                                  this);
    layout->addWidget(view_, 1);
}

std::optional<QString> TeacherCourseCurriculumScreen::extractYoutubeId(const QString &address)
{
    return VideoLinks::youtubeId(address);
}

void TeacherCourseCurriculumScreen::editCourse()
{
    // What the form saves shows the next time this page opens.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new TeacherCourseCreateScreen(course_));
}

// Texts and lessons come from `curriculum`, the course just loaded. course_ still holds what the
// page was opened with and serves here only for its id in the dialogs.
QWidget *TeacherCourseCurriculumScreen::buildContent(const Course &curriculum)
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildChips(curriculum));
    column->addSpacing(16);
    // Only a course without chapters gets the note; one chapter without lessons is enough to leave
    // it out. The list is built in both cases, since it carries this header.
    if (curriculum.sections.isEmpty()) {
        auto *empty = new EmptyState(QStringLiteral("playlist_play_rounded"), QStringLiteral("No curriculum yet"),
                                     QStringLiteral("Add chapters and video lessons to build your course content."));
        empty->setObjectName(QStringLiteral("curriculumEmpty"));
        column->addWidget(empty);
    }
    auto *list = new CurriculumViews::ChapterList(
        curriculum.sections, header,
        [this](const CourseLesson &lesson, const QString &chapterTitle) {
            // The braces fill the actions by position: preview, edit, deletion. Each closure
            // copies what it needs, because the references are only lent for this call and the
            // click comes later.
            return CurriculumViews::LessonActions{
                [this, lesson, chapterTitle] { showLessonPreviewDialog(lesson, chapterTitle); },
                [this, lesson] { showEditLessonDialog(lesson); },
                [this, id = lesson.id] { confirmDeleteLesson(id); }};
        },
        [this](const QString &chapterId) { showAddLessonDialog(chapterId); });
    // The course loaded again after a change keeps the chapters the teacher closed.
    if (QWidget *shown = view_->content()) {
        // Chapters are matched by id and not by position, so one added in between does not close
        // its neighbour. The content shown may hold no list, hence the check.
        if (auto *before = shown->findChild<CurriculumViews::ChapterList *>())
            list->closeChapters(before->closedChapters());
    }
    list->setObjectName(QStringLiteral("curriculumScroll"));
    list->setAccessibleName(QStringLiteral("Curriculum"));

    auto *content = new QWidget;
    auto *stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    // The list and the button's layout share cell 0, 0, so they overlap. The button becomes a
    // child of `content` after the list and is therefore drawn above it.
    stack->addWidget(list, 0, 0);
    auto *add = new BusyButton(QStringLiteral("Add Chapter"), brandBlue, false);
    add->setObjectName(QStringLiteral("addChapter"));
    add->setLeadingIcon(QStringLiteral("add_rounded"));
    add->setFixedSize(160, 50);
    connect(add, &QPushButton::clicked, this, [this] { showAddSectionDialog(); });
    // Over the list's lower right corner, clear of its scroll bar.
    auto *corner = new QHBoxLayout;
    corner->setContentsMargins(0, 0, 24, 16);
    corner->addWidget(add);
    stack->addLayout(corner, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    return content;
}

QWidget *TeacherCourseCurriculumScreen::buildChips(const Course &curriculum)
{
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("curriculumChips"));
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QStringList labels{CurriculumRules::sectionsChip(curriculum), CurriculumRules::lessonsChip(curriculum),
                             curriculum.durationText};
    for (const QString &label : labels) {
        auto *chip = new StatusBadge(label, indigo);
        chip->setObjectName(QStringLiteral("statChip"));
        row->addWidget(chip);
    }
    row->addStretch(1);
    return chips;
}

QCoro::Task<> TeacherCourseCurriculumScreen::openEditor(QDialog *dialog)
{
    // The page can be destroyed while the dialog is open, so `self` is tested before view_ is
    // touched. A result without a value compares unequal to Accepted and reloads nothing.
    QPointer<TeacherCourseCurriculumScreen> self(this);
    dialog->open();
    const std::optional<int> result = co_await dialogResult(dialog);
    // The same course, changed: the teacher's place on it stays.
    if (self && result == QDialog::Accepted)
        view_->reload();
}

void TeacherCourseCurriculumScreen::showAddSectionDialog()
{
    openEditor(new ChapterDialog(course_.id, this));
}

void TeacherCourseCurriculumScreen::showAddLessonDialog(const QString &chapterId)
{
    openEditor(new LessonDialog(course_.id, chapterId, this));
}

void TeacherCourseCurriculumScreen::showEditLessonDialog(const CourseLesson &lesson)
{
    openEditor(new LessonDialog(lesson, this));
}

// Takes the id by value: a reference could dangle once the coroutine is suspended, as the closure
// it came from may be replaced meanwhile.
QCoro::Task<> TeacherCourseCurriculumScreen::confirmDeleteLesson(QString lessonId)
{
    QPointer<TeacherCourseCurriculumScreen> self(this);
    auto *dialog = new DeleteLessonDialog(this);
    dialog->open();
    const std::optional<int> result = co_await dialogResult(dialog);
    if (!self || result != QDialog::Accepted)
        co_return;
    const WriteResult deleted = co_await writeOrShowFailure(TeacherApi::deleteLesson(lessonId), this,
                                                            QStringLiteral("Could not delete: "), QStringLiteral("The deletion"));
    // The page can also go away during the request, so `self` is tested a second time. Any result
    // other than `failed` loads the curriculum again.
    if (deleted != WriteResult::failed && self)
        view_->reload();
}

// A preview changes nothing on the service, so nobody waits for its result and no reload follows.
void TeacherCourseCurriculumScreen::showLessonPreviewDialog(const CourseLesson &lesson, const QString &chapterTitle)
{
    (new LessonPreviewModal(lesson, chapterTitle, this))->open();
}
