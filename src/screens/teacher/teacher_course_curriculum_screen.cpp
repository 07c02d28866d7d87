#include "screens/teacher/teacher_course_curriculum_screen.h"

#include "screens/public/page_title_bar.h"
#include "screens/student/student_page_views.h"
#include "screens/teacher/lesson_preview_modal.h"
#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "screens/teacher/teacher_course_curriculum_rules.h"
#include "services/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/video_links.h"
#include "widgets/busy_button.h"
#include "widgets/common.h"
#include "widgets/dialog_result.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace CurriculumDialogs;
namespace Views = StudentPageViews;

namespace {

const QColor brandBlue(0x1754F7);
const QColor indigo(0x4F46E5);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor green(0x16A34A);
const QColor red(0xDC2626);

QPushButton *iconButton(const QString &objectName, const QString &iconName, const QColor &color, const QString &tip)
{
    auto *button = new QPushButton(Icons::icon(iconName, color), QString());
    button->setObjectName(objectName);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(34, 34);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 17px; }"
                                         " QPushButton:hover, QPushButton:focus { background: rgba(15, 23, 42, 14); }"));
    return button;
}

QWidget *playTile(bool free)
{
    QLabel *tile = free ? iconLabel(QStringLiteral("play_arrow_rounded"), 20, green)
                        : iconLabel(QStringLiteral("play_circle_outline_rounded"), 20, QColor(0x94A3B8));
    tile->setObjectName(free ? QStringLiteral("lessonTileFree") : QStringLiteral("lessonTile"));
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(free ? QStringLiteral("background: #F0FDF4; border: 1px solid #86EFAC; border-radius: 10px;")
                             : QStringLiteral("background: #F1F5F9; border-radius: 10px;"));
    return tile;
}

QWidget *freePill()
{
    auto *pill = new QWidget;
    pill->setObjectName(QStringLiteral("freePreviewPill"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("#freePreviewPill { background: #DCFCE7; border-radius: 8px; }"));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(6, 2, 8, 2);
    row->setSpacing(3);
    row->addWidget(iconLabel(QStringLiteral("play_arrow_rounded"), 12, green));
    row->addWidget(plainLabel(QStringLiteral("Free Preview"), Fonts::inter(10.5, QFont::Bold), green));
    pill->setAccessibleName(QStringLiteral("Free Preview"));
    return pill;
}

// The chapter's card: the header opens and closes the lessons under it.
class ChapterTile : public QWidget
{
public:
    explicit ChapterTile(const CourseSectionModel &section)
    {
        setObjectName(QStringLiteral("chapterTile"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        header_ = new TapPanel(PanelLook{Qt::transparent, QColor(), 0}, QMargins(16, 12, 12, 12));
        header_->setObjectName(QStringLiteral("chapterHeader"));
        header_->setAccessibleName(section.title);
        header_->setCheckable(true);
        header_->setChecked(true);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(2);
        QLabel *title = plainLabel(section.title, Fonts::inter(14, QFont::ExtraBold), ink);
        title->setObjectName(QStringLiteral("chapterTitle"));
        title->setWordWrap(true);
        titles->addWidget(title);
        QLabel *count = plainLabel(CurriculumRules::lessonCountLine(section), Fonts::inter(12), grey);
        count->setObjectName(QStringLiteral("chapterCount"));
        titles->addWidget(count);
        row->addLayout(titles, 1);
        chevron_ = new QLabel;
        row->addWidget(chevron_, 0, Qt::AlignVCenter);
        header_->column()->addLayout(row);
        column->addWidget(header_);
        // Made after the header, so Tab reaches the header before its lessons.
        body_ = new QWidget;
        column->addWidget(body_);
        QObject::connect(header_, &QAbstractButton::toggled, this, [this](bool open) { show(open); });
        show(true);
    }

    QWidget *body() const { return body_; }

private:
    void show(bool open)
    {
        body_->setVisible(open);
        chevron_->setPixmap(iconOf(open ? QStringLiteral("expand_less_rounded") : QStringLiteral("expand_more_rounded"), 22,
                                   grey));
    }

    TapPanel *header_;
    QWidget *body_;
    QLabel *chevron_;
};

} // namespace

TeacherCourseCurriculumScreen::TeacherCourseCurriculumScreen(Course course, QWidget *parent)
    : QWidget(parent)
    , course_(std::move(course))
{
    setObjectName(QStringLiteral("TeacherCourseCurriculumScreen"));
    Views::setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new PageTitleBar(QString());
    auto *title = new ElidedLabel(course_.title);
    title->setObjectName(QStringLiteral("curriculumTitle"));
    title->setFont(Fonts::jakarta(18, QFont::ExtraBold));
    setTextColor(title, ink);
    bar->setTitleWidget(title);
    QPushButton *edit = iconButton(QStringLiteral("editCourse"), QStringLiteral("edit_outlined"), QColor(0x334155),
                                   QStringLiteral("Edit course details"));
    connect(edit, &QPushButton::clicked, this, &TeacherCourseCurriculumScreen::editCourse);
    bar->addTrailing(edit);
    layout->addWidget(bar);

    const QString courseId = course_.id;
    view_ = new AsyncView<Course>([courseId] { return TeacherApi::curriculum(courseId); },
                                  [this](const Course &curriculum, const Refresh &refresh) {
                                      return buildContent(curriculum, refresh);
                                  },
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
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(new TeacherCourseCreateScreen(course_));
}

// --- Content -----------------------------------------------------------------------------

QWidget *TeacherCourseCurriculumScreen::buildContent(const Course &curriculum, const Refresh &refresh)
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("curriculumList"));
    auto *column = new QVBoxLayout(list);
    // Room at the bottom so the last card clears the floating button.
    column->setContentsMargins(16, 16, 16, 80);
    column->setSpacing(0);
    column->addWidget(buildChips(curriculum));
    column->addSpacing(16);
    if (curriculum.sections.isEmpty()) {
        auto *empty = new EmptyState(QStringLiteral("playlist_play_rounded"), QStringLiteral("No curriculum yet"),
                                     QStringLiteral("Add chapters and video lessons to build your course content."));
        empty->setObjectName(QStringLiteral("curriculumEmpty"));
        column->addWidget(empty);
    }
    for (const CourseSectionModel &section : curriculum.sections) {
        column->addWidget(buildChapter(section, refresh));
        column->addSpacing(12);
    }
    column->addStretch(1);
    QScrollArea *scroll = Views::refreshableScroll(list, refresh);
    scroll->setObjectName(QStringLiteral("curriculumScroll"));

    auto *content = new QWidget;
    auto *stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(scroll, 0, 0);
    auto *add = new BusyButton(QStringLiteral("Add Chapter"), brandBlue, false);
    add->setObjectName(QStringLiteral("addChapter"));
    add->setLeadingIcon(QStringLiteral("add_rounded"));
    add->setFixedSize(160, 50);
    connect(add, &QPushButton::clicked, this, [this, refresh] { showAddSectionDialog(refresh); });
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

QWidget *TeacherCourseCurriculumScreen::buildChapter(const CourseSectionModel &section, const Refresh &refresh)
{
    auto *tile = new ChapterTile(section);
    auto *lessons = new QVBoxLayout(tile->body());
    lessons->setContentsMargins(0, 0, 0, 12);
    lessons->setSpacing(0);
    for (const CourseLesson &lesson : section.lessons)
        lessons->addWidget(buildLessonRow(lesson, section.title, refresh));
    lessons->addSpacing(8);
    auto *button = new QHBoxLayout;
    button->setContentsMargins(16, 0, 16, 0);
    button->addWidget(buildAddLessonButton(section.id, refresh));
    lessons->addLayout(button);

    auto *card = new CardContainer(tile);
    card->setObjectName(QStringLiteral("chapterCard"));
    return card;
}

QWidget *TeacherCourseCurriculumScreen::buildLessonRow(const CourseLesson &lesson, const QString &chapterTitle,
                                                       const Refresh &refresh)
{
    auto *row = new TapPanel(PanelLook{Qt::transparent, QColor(), 0}, QMargins(16, 10, 8, 10));
    row->setObjectName(QStringLiteral("lessonRow"));
    row->setAccessibleName(lesson.displayTitle());
    row->setStyleSheet(QStringLiteral("#lessonRow { border-top: 1px solid #F1F5F9; }"));
    row->setAttribute(Qt::WA_StyledBackground);
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(playTile(lesson.isDemo), 0, Qt::AlignVCenter);
    line->addSpacing(12);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    QLabel *title = plainLabel(lesson.displayTitle(), Fonts::inter(13, QFont::Bold), ink);
    title->setObjectName(QStringLiteral("lessonTitle"));
    title->setWordWrap(true);
    // Two lines at most.
    title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2 + 2);
    middle->addWidget(title);
    auto *facts = new QHBoxLayout;
    facts->setSpacing(6);
    if (lesson.isDemo)
        facts->addWidget(freePill());
    QLabel *duration = plainLabel(CurriculumRules::durationLabel(lesson), Fonts::inter(11.5, QFont::Medium), grey);
    duration->setObjectName(QStringLiteral("lessonDuration"));
    facts->addWidget(duration);
    facts->addStretch(1);
    middle->addLayout(facts);
    line->addLayout(middle, 1);
    line->addSpacing(6);

    QPushButton *preview = iconButton(QStringLiteral("previewLesson"), QStringLiteral("play_circle_filled_rounded"),
                                      brandBlue, QStringLiteral("Preview Video"));
    QPushButton *edit = iconButton(QStringLiteral("editLesson"), QStringLiteral("edit_outlined"), grey,
                                   QStringLiteral("Edit Lesson"));
    QPushButton *remove = iconButton(QStringLiteral("deleteLesson"), QStringLiteral("delete_outline_rounded"), red,
                                     QStringLiteral("Delete"));
    for (QPushButton *button : {preview, edit, remove})
        line->addWidget(button, 0, Qt::AlignVCenter);
    row->column()->addLayout(line);

    const auto openPreview = [this, lesson, chapterTitle] { showLessonPreviewDialog(lesson, chapterTitle); };
    connect(row, &QAbstractButton::clicked, this, openPreview);
    connect(preview, &QPushButton::clicked, this, openPreview);
    connect(edit, &QPushButton::clicked, this, [this, lesson, refresh] { showEditLessonDialog(lesson, refresh); });
    connect(remove, &QPushButton::clicked, this, [this, id = lesson.id, refresh] { confirmDeleteLesson(id, refresh); });
    return row;
}

QWidget *TeacherCourseCurriculumScreen::buildAddLessonButton(const QString &chapterId, const Refresh &refresh)
{
    auto *button = new TapPanel(PanelLook{QColor(0xF8FAFC), QColor(0xE2E8F0), 10}, QMargins(12, 10, 12, 10));
    button->setObjectName(QStringLiteral("addLesson"));
    button->setAccessibleName(QStringLiteral("Add Lecture to this Chapter"));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(iconLabel(QStringLiteral("add_circle_outline_rounded"), 18, brandBlue));
    row->addWidget(plainLabel(QStringLiteral("Add Lecture to this Chapter"), Fonts::inter(13, QFont::Bold), brandBlue));
    row->addStretch(1);
    button->column()->addLayout(row);
    connect(button, &QAbstractButton::clicked, this, [this, chapterId, refresh] { showAddLessonDialog(chapterId, refresh); });
    return button;
}

// --- Dialogs -------------------------------------------------------------------------------

QCoro::Task<> TeacherCourseCurriculumScreen::openEditor(QDialog *dialog, Refresh refresh)
{
    QPointer<TeacherCourseCurriculumScreen> self(this);
    dialog->open();
    const std::optional<int> result = co_await dialogResult(dialog);
    if (self && result == QDialog::Accepted && refresh)
        refresh();
}

void TeacherCourseCurriculumScreen::showAddSectionDialog(const Refresh &refresh)
{
    openEditor(new ChapterDialog(course_.id, this), refresh);
}

void TeacherCourseCurriculumScreen::showAddLessonDialog(const QString &chapterId, const Refresh &refresh)
{
    openEditor(new LessonDialog(course_.id, chapterId, this), refresh);
}

void TeacherCourseCurriculumScreen::showEditLessonDialog(const CourseLesson &lesson, const Refresh &refresh)
{
    openEditor(new LessonDialog(lesson, this), refresh);
}

QCoro::Task<> TeacherCourseCurriculumScreen::confirmDeleteLesson(QString lessonId, Refresh refresh)
{
    QPointer<TeacherCourseCurriculumScreen> self(this);
    auto *dialog = new DeleteLessonDialog(this);
    dialog->open();
    const std::optional<int> result = co_await dialogResult(dialog);
    if (!self || result != QDialog::Accepted)
        co_return;
    try {
        co_await TeacherApi::deleteLesson(lessonId);
    } catch (...) {
        if (self)
            showMessage(self, QStringLiteral("Could not delete: ") + errorText(std::current_exception()));
        co_return;
    }
    if (self && refresh)
        refresh();
}

void TeacherCourseCurriculumScreen::showLessonPreviewDialog(const CourseLesson &lesson, const QString &chapterTitle)
{
    (new LessonPreviewModal(lesson, chapterTitle, this))->open();
}
