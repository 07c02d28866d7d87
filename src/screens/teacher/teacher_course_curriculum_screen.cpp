#include "screens/teacher/teacher_course_curriculum_screen.h"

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
#include "widgets/card_container.h"
#include "widgets/dialog_result.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_scroll.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace CurriculumDialogs;

namespace {

const QColor brandBlue(0x1754F7);
const QColor indigo(0x4F46E5);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
const QColor focusRing(0x93C5FD);

// The views of a lesson row paint themselves: a style sheet on each of a
// thousand rows would nearly triple the time the curriculum takes to appear.

// A round icon-only button, tinted under the pointer; its tooltip is its name.
class IconButton : public PaintedButton
{
public:
    IconButton(const QString &objectName, const QString &iconName, const QColor &color, const QString &tip)
        : icon_(Icons::icon(iconName, color))
    {
        setObjectName(objectName);
        setFixedSize(34, 34);
        setToolTip(tip);
        setAccessibleName(tip);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(15, 23, 42, isDown() ? 28 : 14));
            painter.drawEllipse(QRectF(rect()));
        }
        paintFocusRing(painter, QRectF(rect()), 17, focusRing);
        icon_.paint(&painter, QRect(7, 7, 20, 20));
    }

private:
    QIcon icon_;
};

// A rounded square with an icon in its middle.
class IconTile : public QWidget
{
public:
    IconTile(const QString &iconName, int size, int iconSize, const QColor &fill, const QColor &color,
             const QColor &border = QColor())
        : icon_(Icons::icon(iconName, color))
        , iconSize_(iconSize)
        , fill_(fill)
        , border_(border)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(border_.isValid() ? QPen(border_, 1) : QPen(Qt::NoPen));
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        const int offset = (width() - iconSize_) / 2;
        icon_.paint(&painter, QRect(offset, offset, iconSize_, iconSize_));
    }

private:
    QIcon icon_;
    int iconSize_;
    QColor fill_;
    QColor border_;
};

QWidget *playTile(bool free)
{
    QWidget *tile = free ? new IconTile(QStringLiteral("play_arrow_rounded"), 36, 20, QColor(0xF0FDF4), green, QColor(0x86EFAC))
                         : new IconTile(QStringLiteral("play_circle_outline_rounded"), 36, 20, QColor(0xF1F5F9),
                                        QColor(0x94A3B8));
    tile->setObjectName(free ? QStringLiteral("lessonTileFree") : QStringLiteral("lessonTile"));
    return tile;
}

// The small green "Free Preview" pill with its play arrow.
class FreePill : public QWidget
{
public:
    FreePill()
        : font_(Fonts::inter(10.5, QFont::Bold))
        , icon_(Icons::icon(QStringLiteral("play_arrow_rounded"), green))
    {
        setObjectName(QStringLiteral("freePreviewPill"));
        setAccessibleName(label());
        const QFontMetrics metrics(font_);
        setFixedSize(6 + 12 + 3 + metrics.horizontalAdvance(label()) + 8, std::max(12, metrics.height()) + 4);
    }

    static QString label() { return QStringLiteral("Free Preview"); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xDCFCE7));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        icon_.paint(&painter, QRect(6, (height() - 12) / 2, 12, 12));
        painter.setPen(green);
        painter.setFont(font_);
        painter.drawText(rect().adjusted(6 + 12 + 3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label());
    }

private:
    QFont font_;
    QIcon icon_;
};

// Wrapped text of at most `lines` lines, the last cut with an ellipsis when
// the text runs on. text() and the accessible name keep the whole text.
class ClampedLabel : public QLabel
{
public:
    ClampedLabel(const QString &text, const QFont &font, const QColor &color, int lines)
        : QLabel(text)
        , lines_(lines)
    {
        setTextFormat(Qt::PlainText);
        setFont(font);
        setTextColor(this, color);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(shownLines(width).size()) * lineHeight(); }
    QSize sizeHint() const override
    {
        const int width = QFontMetrics(font()).horizontalAdvance(text()) + 1;
        return {width, lineHeight()};
    }
    QSize minimumSizeHint() const override { return {0, lineHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        int y = 0;
        for (const QString &line : shownLines(width())) {
            painter.drawText(QRect(0, y, width(), lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += lineHeight();
        }
    }

private:
    int lineHeight() const { return QFontMetrics(font()).lineSpacing(); }

    QStringList shownLines(int width) const
    {
        QStringList shown;
        const QString whole = text();
        QTextLayout layout(whole, font());
        layout.beginLayout();
        while (shown.size() < lines_) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max(1, width));
            const bool last = shown.size() == lines_ - 1;
            if (last && line.textStart() + line.textLength() < whole.size()) {
                shown << QFontMetrics(font()).elidedText(whole.mid(line.textStart()), Qt::ElideRight, width);
                break;
            }
            shown << whole.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (shown.isEmpty())
            shown << QString();
        return shown;
    }

    int lines_;
};

// A lesson's row: a click anywhere outside its buttons opens the preview; a
// thin light line runs along its top.
class LessonRow : public ClickPanel
{
public:
    LessonRow()
        : ClickPanel(PanelLook{Qt::transparent, QColor(), 0}, QMargins(16, 10, 8, 10))
    {
        setObjectName(QStringLiteral("lessonRow"));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ClickPanel::paintEvent(event);
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), QColor(0xF1F5F9));
    }
};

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
        header_ = new ClickPanel(PanelLook{Qt::transparent, QColor(), 0}, QMargins(16, 12, 12, 12));
        header_->setObjectName(QStringLiteral("chapterHeader"));
        header_->setAccessibleName(section.title);
        header_->makeDisclosure();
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

    ClickPanel *header_;
    QWidget *body_;
    QLabel *chevron_;
};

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
    auto *title = new ElidedLabel(course_.title);
    title->setObjectName(QStringLiteral("curriculumTitle"));
    title->setFont(Fonts::jakarta(18, QFont::ExtraBold));
    setTextColor(title, ink);
    bar->setTitleWidget(title);
    auto *edit = new IconButton(QStringLiteral("editCourse"), QStringLiteral("edit_outlined"), QColor(0x334155),
                                   QStringLiteral("Edit course details"));
    connect(edit, &QAbstractButton::clicked, this, &TeacherCourseCurriculumScreen::editCourse);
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
    QScrollArea *scroll = pageScroll(list);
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
    auto *row = new LessonRow;
    row->setAccessibleName(lesson.displayTitle());
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(playTile(lesson.isDemo), 0, Qt::AlignVCenter);
    line->addSpacing(12);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    auto *title = new ClampedLabel(lesson.displayTitle(), Fonts::inter(13, QFont::Bold), ink, 2);
    title->setObjectName(QStringLiteral("lessonTitle"));
    middle->addWidget(title);
    auto *facts = new QHBoxLayout;
    facts->setSpacing(6);
    if (lesson.isDemo)
        facts->addWidget(new FreePill);
    QLabel *duration = plainLabel(CurriculumRules::durationLabel(lesson), Fonts::inter(11.5, QFont::Medium), grey);
    duration->setObjectName(QStringLiteral("lessonDuration"));
    facts->addWidget(duration);
    facts->addStretch(1);
    middle->addLayout(facts);
    line->addLayout(middle, 1);
    line->addSpacing(6);

    auto *preview = new IconButton(QStringLiteral("previewLesson"), QStringLiteral("play_circle_filled_rounded"),
                                      brandBlue, QStringLiteral("Preview Video"));
    auto *edit = new IconButton(QStringLiteral("editLesson"), QStringLiteral("edit_outlined"), grey,
                                   QStringLiteral("Edit Lesson"));
    auto *remove = new IconButton(QStringLiteral("deleteLesson"), QStringLiteral("delete_outline_rounded"), red,
                                     QStringLiteral("Delete"));
    for (QWidget *button : {preview, edit, remove})
        line->addWidget(button, 0, Qt::AlignVCenter);
    row->column()->addLayout(line);

    const auto openPreview = [this, lesson, chapterTitle] { showLessonPreviewDialog(lesson, chapterTitle); };
    connect(row, &QAbstractButton::clicked, this, openPreview);
    connect(preview, &QAbstractButton::clicked, this, openPreview);
    connect(edit, &QAbstractButton::clicked, this, [this, lesson, refresh] { showEditLessonDialog(lesson, refresh); });
    connect(remove, &QAbstractButton::clicked, this, [this, id = lesson.id, refresh] { confirmDeleteLesson(id, refresh); });
    return row;
}

QWidget *TeacherCourseCurriculumScreen::buildAddLessonButton(const QString &chapterId, const Refresh &refresh)
{
    auto *button = new ClickPanel(PanelLook{QColor(0xF8FAFC), QColor(0xE2E8F0), 10}, QMargins(12, 10, 12, 10));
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
    const bool deleted = co_await writeOrShowFailure(TeacherApi::deleteLesson(lessonId), this, QStringLiteral("Could not delete: "));
    if (deleted && self && refresh)
        refresh();
}

void TeacherCourseCurriculumScreen::showLessonPreviewDialog(const CourseLesson &lesson, const QString &chapterTitle)
{
    (new LessonPreviewModal(lesson, chapterTitle, this))->open();
}
