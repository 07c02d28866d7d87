/*
 * Draws a scrolling list of chapters whose card heights are worked out from their texts, without
 * making the cards. The constructor measures every lesson once and stores the heights per chapter;
 * cardHeight then answers for the space of a card, and make builds its widget around a nested grid
 * of lesson rows. Measures gets the fixed part of each height from sample widgets, so the row and
 * tile builders and the measuring code must use the same fonts, texts and icon size. closed_ holds
 * the folded chapters and is read by both cardHeight and make.
 */
#include "screens/student/player_curriculum.h"

#include "theme/fonts.h"
#include "widgets/cached_shadow_effect.h"
#include "widgets/card_description.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/record_list_view.h"
#include "widgets/view_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor brand(0x176BFF);
const QColor nearBlack(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor green(0x16A34A);
const QColor lightBlue(0xEFF6FF);

constexpr int gap = 10;
constexpr int padding = 16;
constexpr int iconSize = 21;
// Under a chapter's last lesson.
constexpr int lessonsBottom = 8;

// The row builder and Measures both take their fonts from here, so a change reaches the drawn text
// and the computed height together.
QFont lessonTitleFont(bool current)
{
    return Fonts::inter(12.5, current ? QFont::ExtraBold : QFont::DemiBold);
}

QFont durationFont(bool current)
{
    return Fonts::inter(11, current ? QFont::Bold : QFont::Normal);
}

QFont sectionTitleFont()
{
    return Fonts::inter(13.5, QFont::ExtraBold);
}

// What a lesson's row reads as, made or not.
QString lessonName(const CourseLesson &lesson)
{
    return displayText(lesson.title);
}

// What a chapter's tile reads as, made or not: its head's words.
QString chapterName(const CourseSectionModel &section)
{
    return displayText(section.title);
}

// One lesson of a chapter; a click asks the player for it.
ClickPanel *lessonRow(const CourseLesson &lesson, bool current, const PlayerCurriculum::Pick &pick, QWidget *parent)
{
    // The current lesson wins over a completed one: a finished lesson that is playing shows the
    // play icon in blue, not the green check.
    const QString state = current ? QStringLiteral("current")
                                  : (lesson.isCompleted ? QStringLiteral("completed") : QStringLiteral("plain"));
    const QString iconName = current ? QStringLiteral("play_circle_filled_rounded")
                                     : (lesson.isCompleted ? QStringLiteral("check_circle_rounded")
                                                           : QStringLiteral("play_circle_outline_rounded"));
    const QColor iconColor = current ? brand : (lesson.isCompleted ? green : grey);
    auto *row = new ClickPanel(PanelLook{current ? lightBlue : QColor(Qt::white), QColor(), 0}, QMargins(16, 9, 16, 9), parent);
    row->setObjectName(QStringLiteral("lessonRow"));
    const QString title = lessonName(lesson);
    row->setAccessibleName(title);
    CardDescription::set(row, state);
    row->setProperty("lessonIcon", iconName);
    row->setCheckable(false);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    line->addWidget(iconLabel(iconName, iconSize, iconColor));
    line->addWidget(elidedLabel(title, lessonTitleFont(current), current ? brand : nearBlack), 1);
    // A lesson without a duration gets no label, and lessonHeight counts 0 for it to match.
    if (!lesson.durationText.isEmpty())
        line->addWidget(plainLabel(displayText(lesson.durationText), durationFont(current), current ? brand : grey));
    row->column()->addLayout(line);
    // The lambda holds its own copies of the callback and the lesson, so a click does not depend
    // on the record list the row was made from.
    QObject::connect(row, &QAbstractButton::clicked, row, [pick, lesson] { pick(lesson); });
    return row;
}

bool isActive(const CourseSectionModel &section, const std::optional<CourseLesson> &current)
{
    // Lessons are matched by id. Without a current lesson no chapter is active, and a chapter
    // without lessons never is.
    return current && std::any_of(section.lessons.cbegin(), section.lessons.cend(),
                                  [&current](const CourseLesson &lesson) { return lesson.id == current->id; });
}

// A chapter card: its title, how many of its lessons are done and, while
// open, its lessons. The lessons' rows come from `rows`, whose height the
// list works out. The card's head and lessons stand over its panel rather
// than in it: the panel's shadow is drawn once per size from a picture of
// the panel alone, not again whenever the rows scroll.
class SectionTile : public QWidget
{
public:
    SectionTile(const CourseSectionModel &section, bool active, bool open, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("sectionTile"));
        setProperty("active", active);

        // The panel is a plain child outside the layout, made before the head so that it lies
        // beneath it; resizeEvent keeps it at the tile's size. The active border is the brand blue
        // at an alpha of 115 out of 255.
        panel_ = new Panel(PanelLook{Qt::white, active ? QColor(23, 107, 255, 115) : lineGrey, 16}, QMargins(), this);
        auto *shadow = new CachedShadowEffect(active ? QColor(23, 107, 255, 30) : QColor(15, 23, 42, 15), QPointF(0, 3), 10, panel_);
        shadow->setRowsAlike(true);
        panel_->setGraphicsEffect(shadow);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(0);

        head_ = new ClickPanel(PanelLook{Qt::white, QColor(), 16}, QMargins(16, 12, 16, 12));
        head_->setObjectName(QStringLiteral("sectionHead"));
        const QString title = chapterName(section);
        setAccessibleName(title);
        head_->setAccessibleName(title);
        head_->makeDisclosure();
        // Set before make connects to toggled, so building a tile does not touch closed_.
        head_->setChecked(open);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(6);
        ElidedLabel *shownTitle = elidedLabel(title, sectionTitleFont(), active ? nearBlack : slate);
        shownTitle->setObjectName(QStringLiteral("sectionTitle"));
        titleRow->addWidget(shownTitle, 1);
        if (active) {
            QLabel *tag = badgeLabel(QStringLiteral("ACTIVE"), Fonts::inter(9.5, QFont::ExtraBold), brand, lightBlue, 7, 2, 6);
            tag->setObjectName(QStringLiteral("activeTag"));
            titleRow->addWidget(tag);
        }
        head_->column()->addLayout(titleRow);
        head_->column()->addSpacing(2);
        QLabel *count = plainLabel(
            QStringLiteral("%1/%2 completed").arg(section.completedLessons()).arg(section.lessons.size()), Fonts::inter(11), grey);
        count->setObjectName(QStringLiteral("sectionCount"));
        head_->column()->addWidget(count);
        column->addWidget(head_);

        lessons_ = new QWidget;
        rows_ = new QVBoxLayout(lessons_);
        rows_->setContentsMargins(0, 0, 0, lessonsBottom);
        rows_->setSpacing(0);
        // A layout skips hidden widgets, so a folded tile's size hint covers the head alone.
        // Measures relies on this when it builds its sample tiles closed.
        lessons_->setVisible(open);
        column->addWidget(lessons_);
    }

    ClickPanel *head() const { return head_; }
    QWidget *lessons() const { return lessons_; }
    void setRows(QWidget *rows) { rows_->addWidget(rows); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        panel_->setGeometry(rect());
        QWidget::resizeEvent(event);
    }

private:
    Panel *panel_;
    ClickPanel *head_;
    QWidget *lessons_;
    QVBoxLayout *rows_;
};

// A chapter's lessons, on the rows of the chapter's own grid, each as tall
// as the chapter measured it.
class LessonRows final : public CardBinder
{
public:
    // The records are borrowed and must outlive this binder. The heights are indexed by row, so
    // they need one entry per lesson in the same order.
    LessonRows(const CardRecords<CourseLesson> *lessons, QList<int> heights, std::optional<CourseLesson> current,
               PlayerCurriculum::Pick pick)
        : lessons_(lessons)
        , heights_(std::move(heights))
        , current_(std::move(current))
        , pick_(std::move(pick))
    {
    }

    QWidget *make(int row, QWidget *parent) override
    {
        const CourseLesson &lesson = lessons_->at(row);
        return lessonRow(lesson, current_ && current_->id == lesson.id, pick_, parent);
    }
    int cardHeight(int row, int) const override { return heights_.at(row); }

private:
    const CardRecords<CourseLesson> *lessons_;
    QList<int> heights_;
    std::optional<CourseLesson> current_;
    PlayerCurriculum::Pick pick_;
};

} // namespace

// The heights of the rows and cards, from their texts, without their
// widgets; their lines do not wrap, so their heights follow no width.
struct PlayerCurriculum::Measures
{
    Measures()
    {
        for (const bool current : {false, true}) {
            titles[current] = std::make_unique<LineHeights>(lessonTitleFont(current));
            durations[current] = std::make_unique<LineHeights>(durationFont(current));
            CourseLesson lesson;
            lesson.title = QStringLiteral("x");
            lesson.durationText = QStringLiteral("x");
            // A throwaway row, deleted at the end of this pass; its empty callback is never called
            // because nothing clicks it.
            const std::unique_ptr<QWidget> row(lessonRow(lesson, current, {}, nullptr));
            row->ensurePolished();
            // What is left after the tallest piece is the fixed frame: a sample row hinting 39
            // with the 21 pixel icon tallest leaves 18. lessonHeight adds the frame back to the
            // tallest piece of a real lesson.
            rowFrame[current] = row->sizeHint().height() - std::max({iconSize, titles[current]->lineHeight(), durations[current]->lineHeight()});
        }
        for (const bool active : {false, true}) {
            CourseSectionModel section;
            section.title = QStringLiteral("x");
            const SectionTile tile(section, active, false);
            tile.ensurePolished();
            // The badge height must be known before headRow runs below for the active tile, since
            // headRow takes the taller of title and badge.
            if (active)
                badge = tile.findChild<QLabel *>(QStringLiteral("activeTag"))->sizeHint().height();
            headFrame[active] = tile.sizeHint().height() - headRow(sectionTitle.lineHeight(), active);
        }
    }

    int headRow(int title, bool active) const { return std::max(title, active ? badge : 0); }

    int lessonHeight(const CourseLesson &lesson, bool current) const
    {
        const int duration = lesson.durationText.isEmpty() ? 0 : durations[current]->plain(displayText(lesson.durationText));
        return rowFrame[current] + std::max({iconSize, titles[current]->plain(displayText(lesson.title)), duration});
    }

    int closedHeight(const CourseSectionModel &section, bool active) const
    {
        // The frame was taken from a folded sample, so it already holds the margins and the count
        // line; the title row is all that varies.
        return headFrame[active] + headRow(sectionTitle.plain(displayText(section.title)), active);
    }

    std::unique_ptr<LineHeights> titles[2];
    std::unique_ptr<LineHeights> durations[2];
    LineHeights sectionTitle{sectionTitleFont()};
    int rowFrame[2] = {};
    int headFrame[2] = {};
    int badge = 0;
};

namespace {

// The measures come from sample rows and tiles of the fonts and the style:
// built once while those stay, not again for every curriculum opened. Kept
// to the end, never destroyed after the application: they hold labels.
std::shared_ptr<const PlayerCurriculum::Measures> measuresNow()
{
    struct Kept
    {
        std::shared_ptr<const PlayerCurriculum::Measures> measures;
        QString of;
    };
    static Kept *const kept = new Kept;
    // The key joins the style's name and the description of each measured font, so a change in any
    // of them gives a different string and the measures are built again.
    QString now = QApplication::style()->name();
    for (const bool current : {false, true})
        now += lessonTitleFont(current).toString() + durationFont(current).toString();
    now += sectionTitleFont().toString();
    if (!kept->measures || now != kept->of) {
        kept->measures = std::make_shared<const PlayerCurriculum::Measures>();
        kept->of = std::move(now);
    }
    // Handing out a shared pointer lets a curriculum keep the measures it began with when a later
    // call replaces the kept ones.
    return kept->measures;
}

} // namespace

PlayerCurriculum::PlayerCurriculum(const Course &course, const std::optional<CourseLesson> &current, Pick pick,
                                   QWidget *header, QWidget *parent)
    : CardGrid([](int) { return 1; }, gap, parent)
    , current_(current)
    , pick_(std::move(pick))
    , measures_(measuresNow())
{
    sections_.setTexts(&chapterName);
    sections_.setRecords(course.sections);
    chapters_.reserve(sections_.rowCount());
    for (const CourseSectionModel &section : sections_.records()) {
        // These entries are stored in the order of sections_, because cardHeight and make look
        // both up by the same index.
        Chapter chapter;
        chapter.active = isActive(section, current_);
        chapter.heights.reserve(section.lessons.size());
        for (const CourseLesson &lesson : section.lessons)
            chapter.heights.append(measures_->lessonHeight(lesson, current_ && current_->id == lesson.id));
        chapter.rows = sumRows(int(chapter.heights.size()), 0, [&chapter](int row) { return chapter.heights.at(row); });
        chapters_.append(std::move(chapter));
    }
    setHeader(header);
    setPadding([] { return QMargins(padding, padding, padding, padding); });
    // The model goes in last, because a card's height and widget are worked out from the filled
    // chapters_.
    setModel(&sections_, this);
}

PlayerCurriculum::~PlayerCurriculum() = default;

// The width is ignored, as the lines do not wrap. With a closed height of 64 and five rows of 39,
// an open card is 64 + 8 + 195 = 267 in a tall view; in a view 150 high the lessons stop at 150
// and the card is 222.
int PlayerCurriculum::cardHeight(int index, int) const
{
    const Chapter &chapter = chapters_.at(index);
    const int closed = measures_->closedHeight(sections_.at(index), chapter.active);
    if (closed_.contains(index))
        return closed;
    // The lessons stand as tall as their rows, up to the view's height.
    return closed + lessonsBottom + chapter.rows.height(viewport()->height());
}

QWidget *PlayerCurriculum::make(int index, QWidget *parent)
{
    const CourseSectionModel &section = sections_.at(index);
    const Chapter &chapter = chapters_.at(index);
    // The fold state comes from closed_, not from an earlier widget, so a card that is made again
    // comes back as the user left it.
    auto *tile = new SectionTile(section, chapter.active, !closed_.contains(index), parent);
    auto *rows = new CardGrid([](int) { return 1; }, 0);
    auto *lessons = new CardRecords<CourseLesson>(nullptr, nullptr, rows);
    lessons->setTexts(&lessonName);
    lessons->setRecords(section.lessons);
    rows->setModel(lessons, std::make_unique<LessonRows>(lessons, chapter.heights, current_, pick_));
    rows->setObjectName(QStringLiteral("sectionLessons"));
    rows->setAccessibleName(tile->head()->accessibleName());
    rows->setFollowsRows(true);
    tile->setRows(rows);
    // closed_ has to change before updateRows, since cardHeight reads it. The captured index stays
    // right because the sections are set once, in the constructor.
    connect(tile->head(), &QAbstractButton::toggled, this, [this, index, tile](bool open) {
        tile->lessons()->setVisible(open);
        if (open)
            closed_.remove(index);
        else
            closed_.insert(index);
        updateRows();
    });
    return tile;
}

// room_ starts at -1, which no view height equals, so the first resize updates the rows; later
// ones that change the width alone skip it, as the heights follow no width.
void PlayerCurriculum::resizeEvent(QResizeEvent *event)
{
    // Open chapters stand no taller than the view: a new height moves them.
    if (viewport()->height() != room_) {
        room_ = viewport()->height();
        updateRows();
    }
    CardGrid::resizeEvent(event);
}
