/*
 * Builds a lesson's row once, with its tile, title, duration and three icon buttons, and fills it
 * through bind(), which can run again for another lesson. The clicks are connected only in the
 * constructor and look up the stored actions when they fire, so a re-bound row acts on the lesson
 * it now shows. The free-preview pill is the one widget that comes and goes with the lesson.
 */
#include "screens/teacher/curriculum_lesson_row.h"

#include "screens/teacher/curriculum_free_pill.h"
#include "screens/teacher/curriculum_icon_button.h"
#include "screens/teacher/curriculum_icon_tile.h"
#include "screens/teacher/teacher_course_curriculum_rules.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace CurriculumViews {

namespace {

const QColor brandBlue(0x1754F7);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor green(0x16A34A);
const QColor red(0xDC2626);

// The play tile of a free lesson or of another.
void showPlayTile(IconTile *tile, bool free)
{
    // Each branch sets the whole look. The second passes no border, and the invalid default clears
    // the green outline a reused tile may still have.
    if (free)
        tile->setLook(QStringLiteral("play_arrow_rounded"), QColor(0xF0FDF4), green, QColor(0x86EFAC));
    else
        tile->setLook(QStringLiteral("play_circle_outline_rounded"), QColor(0xF1F5F9), QColor(0x94A3B8));
    tile->setObjectName(free ? QStringLiteral("lessonTileFree") : QStringLiteral("lessonTile"));
}

} // namespace

QFont lessonTitleFont()
{
    return Fonts::inter(13, QFont::Bold);
}

LessonRow::LessonRow()
    : ClickPanel(PanelLook{Qt::transparent, QColor(), 0}, QMargins(16, 10, 8, 10))
{
    setObjectName(QStringLiteral("lessonRow"));
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    tile_ = new IconTile(QStringLiteral("play_circle_outline_rounded"), 36, 20, QColor(0xF1F5F9), QColor(0x94A3B8));
    line->addWidget(tile_, 0, Qt::AlignVCenter);
    line->addSpacing(12);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    title_ = new LimitedText(QString(), lessonTitleFont(), ink, titleLines);
    title_->setObjectName(QStringLiteral("lessonTitle"));
    middle->addWidget(title_);
    facts_ = new QHBoxLayout;
    auto *facts = facts_;
    facts->setSpacing(6);
    // Cut rather than widen the row: its buttons stay in the window.
    duration_ = elidedLabel(QString(), Fonts::inter(11.5, QFont::Medium), grey);
    duration_->setObjectName(QStringLiteral("lessonDuration"));
    facts->addWidget(duration_);
    // Takes the spare width, so the pill and the duration stay together at the left.
    facts->addStretch(1);
    middle->addLayout(facts);
    line->addLayout(middle, 1);
    line->addSpacing(6);

    auto *preview = preview_ = new IconButton(QStringLiteral("previewLesson"), QStringLiteral("play_circle_filled_rounded"), brandBlue,
                                   QStringLiteral("Preview Video"));
    auto *edit = edit_ = new IconButton(QStringLiteral("editLesson"), QStringLiteral("edit_outlined"), grey, QStringLiteral("Edit Lesson"));
    auto *remove = remove_ = new IconButton(QStringLiteral("deleteLesson"), QStringLiteral("delete_outline_rounded"), red,
                                  QStringLiteral("Delete"));
    for (QWidget *button : {preview, edit, remove})
        line->addWidget(button, 0, Qt::AlignVCenter);
    column()->addLayout(line);

    // Makes a click handler from a pointer to a member of LessonActions. The handler keeps the
    // member pointer, not the function, so it reads actions_ at the time of the click; an empty
    // action does nothing.
    const auto run = [this](std::function<void()> LessonActions::*action) {
        return [this, action] {
            if (actions_.*action)
                (actions_.*action)();
        };
    };
    // A button accepts the mouse press it gets, so a click on Edit or Delete doesn't also set off
    // the row's preview.
    QObject::connect(this, &QAbstractButton::clicked, this, run(&LessonActions::preview));
    QObject::connect(preview, &QAbstractButton::clicked, this, run(&LessonActions::preview));
    QObject::connect(edit, &QAbstractButton::clicked, this, run(&LessonActions::edit));
    QObject::connect(remove, &QAbstractButton::clicked, this, run(&LessonActions::remove));
}

QString LessonRow::nameOf(const CourseLesson &lesson)
{
    return displayText(lesson.displayTitle());
}

void LessonRow::bind(const CourseLesson &lesson, LessonActions actions)
{
    // Replaces all three actions at once, so none of the previous lesson's is left on a reused
    // row.
    actions_ = std::move(actions);
    const QString title = nameOf(lesson);
    setReaderName(this, title);
    showPlayTile(tile_, lesson.isDemo);
    title_->setText(title);
    // The buttons name their lesson, so that a list of them tells apart.
    const QString of = QStringLiteral(": ") + ServiceText::isolated(title);
    setReaderName(preview_, QStringLiteral("Preview Video") + of);
    setReaderName(edit_, QStringLiteral("Edit Lesson") + of);
    setReaderName(remove_, QStringLiteral("Delete") + of);
    // The pill stands only on a free lesson.
    if (lesson.isDemo && !pill_) {
        // Index 0 puts the pill before the duration. A row going from one free lesson to another
        // keeps the pill it has.
        pill_ = new FreePill;
        facts_->insertWidget(0, pill_);
    } else if (!lesson.isDemo && pill_) {
        // Deleting the widget also takes it out of the layout. The pointer must be cleared, as it
        // decides whether the next free lesson gets a new pill.
        delete pill_;
        pill_ = nullptr;
    }
    duration_->setText(CurriculumRules::durationLabel(lesson));
}

void LessonRow::paintEvent(QPaintEvent *event)
{
    // The base paints first; the line drawn after it would otherwise be covered by whatever the
    // panel paints.
    ClickPanel::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), QColor(0xF1F5F9));
}

// Without a parent, the caller owns the row and must delete it.
QWidget *lessonRow(const CourseLesson &lesson, const LessonActions &actions, QWidget *parent)
{
    auto *row = new LessonRow;
    row->setParent(parent);
    row->bind(lesson, actions);
    return row;
}

} // namespace CurriculumViews
