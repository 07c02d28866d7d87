#include "screens/teacher/curriculum_chapter_list.h"

#include "screens/teacher/curriculum_chapter_tile.h"
#include "theme/fonts.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/limited_text.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/record_list_view.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace CurriculumViews {

namespace {

const QColor brandBlue(0x1754F7);

constexpr int gap = 12;
// The list's padding; the bottom clears the floating "Add Chapter" button.
const QMargins padding(16, 16, 16, 80);

// The height a widget stands at for the width.
int heightAt(const QWidget &widget, int width)
{
    return widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
}

QWidget *addLessonButton(const std::function<void()> &add)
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
    QObject::connect(button, &QAbstractButton::clicked, button, [add] {
        if (add)
            add();
    });
    return button;
}

// A chapter's card: the tile in the card, its lessons' rows from `rows`,
// then the add button.
CardContainer *chapterCard(const CourseSectionModel &section, bool open, QWidget *rows, const std::function<void()> &add,
                           ChapterTile *&tile, QWidget *parent)
{
    tile = new ChapterTile;
    tile->bind(section, open, -1);
    auto *lessons = new QVBoxLayout(tile->body());
    lessons->setContentsMargins(0, 0, 0, 12);
    lessons->setSpacing(0);
    lessons->addWidget(rows);
    lessons->addSpacing(8);
    auto *button = new QHBoxLayout;
    button->setContentsMargins(16, 0, 16, 0);
    button->addWidget(addLessonButton(add));
    lessons->addLayout(button);
    auto *card = new CardContainer(tile, QMargins(), parent);
    card->setObjectName(QStringLiteral("chapterCard"));
    return card;
}

} // namespace

// The heights of the rows and cards, measured once on widgets built as the
// list builds them; a text on one line of the font's own needs no more.
struct ChapterList::Measures
{
    Measures()
    {
        for (const bool demo : {false, true}) {
            for (int lines = 1; lines <= titleLines; ++lines) {
                CourseLesson lesson;
                lesson.title = QStringList(lines, QStringLiteral("x")).join(QChar::LineSeparator);
                lesson.isDemo = demo;
                const std::unique_ptr<QWidget> row(lessonRow(lesson, {}));
                row->ensurePolished();
                rows[demo][lines - 1] = heightAt(*row, 1000);
                if (!demo && lines == 1) {
                    row->resize(1000, rows[0][0]);
                    layOutNow(row.get());
                    besideLessonTitle = 1000 - row->findChild<LimitedText *>(QStringLiteral("lessonTitle"))->width();
                }
            }
        }
        CourseSectionModel section;
        section.title = QStringLiteral("x");
        for (const bool open : {false, true}) {
            ChapterTile *tile = nullptr;
            auto *lessons = new QWidget;
            lessons->setFixedHeight(0);
            const std::unique_ptr<CardContainer> card(chapterCard(section, open, lessons, {}, tile, nullptr));
            card->ensurePolished();
            (open ? openCard : closedCard) = heightAt(*card, 1000);
            if (open) {
                // Laid out at a known width, it tells what stands beside the title and the lessons.
                card->resize(1000, openCard);
                layOutNow(card.get());
                besideChapterTitle = 1000 - tile->title()->width();
                besideLessons = 1000 - lessons->width();
            }
        }
        titleLine = chapterTitles.wrapped(QStringLiteral("x"), chapterTitles.widthBound(QStringLiteral("x")), 1000);
        lessonTitleLine = lessonTitles.limited(QStringLiteral("x"), lessonTitles.widthBound(QStringLiteral("x")), 1000, titleLines);
    }

    int rows[2][titleLines] = {};
    int besideLessonTitle = 0;
    int closedCard = 0;
    int openCard = 0;
    int besideChapterTitle = 0;
    int besideLessons = 0;
    LineHeights lessonTitles{lessonTitleFont()};
    LineHeights chapterTitles{chapterTitleFont()};
    // A chapter's title on one line, and a lesson's.
    int titleLine = 0;
    int lessonTitleLine = 0;
};

ChapterList::ChapterList(QList<CourseSectionModel> sections, QWidget *header, ActionsOf actions, AddLesson addLesson,
                         QWidget *parent)
    : CardGrid([](int) { return 1; }, gap, parent)
    , actions_(std::move(actions))
    , addLesson_(std::move(addLesson))
    , measures_(std::make_unique<Measures>())
{
    sections_.setTexts(&ChapterTile::nameOf);
    sections_.setRecords(std::move(sections));
    titleWidths_.reserve(sections_.rowCount());
    chapterTitleWidths_.reserve(sections_.rowCount());
    for (const CourseSectionModel &section : sections_.records()) {
        QList<qreal> widths;
        widths.reserve(section.lessons.size());
        for (const CourseLesson &lesson : section.lessons) {
            const QString title = displayText(lesson.displayTitle());
            widths.append(measures_->lessonTitles.widthBound(title));
        }
        titleWidths_.append(std::move(widths));
        const QString title = displayText(section.title);
        chapterTitleWidths_.append(measures_->chapterTitles.widthBound(title));
    }
    setHeader(header);
    setPadding([this] { return count() > 0 ? padding + QMargins(0, 0, 0, gap) : padding; });
    // A reload finds the chapter and the lesson it was at by their ids.
    setModel(&sections_, this);
}

ChapterList::~ChapterList() = default;

QSet<QString> ChapterList::closedChapters() const
{
    QSet<QString> ids;
    for (int index : closed_)
        ids.insert(sections_.at(index).id);
    return ids;
}

void ChapterList::closeChapters(const QSet<QString> &ids)
{
    for (int i = 0; i < sections_.rowCount(); ++i) {
        if (ids.contains(sections_.at(i).id))
            closed_.insert(int(i));
    }
    // Cards made already show their chapter again, closed or open.
    for (int i = 0; i < count(); ++i) {
        if (QWidget *card = cardAt(i))
            bind(i, card);
    }
    updateRows();
}

int ChapterList::lessonHeight(int chapter, int lesson, int width) const
{
    const bool demo = sections_.at(chapter).lessons.at(lesson).isDemo;
    const int room = width - measures_->besideLessonTitle;
    const qreal oneLine = titleWidths_.at(chapter).at(lesson);
    int lines = 1;
    if (oneLine < 0 || oneLine + 1 > room) {
        const QString title = displayText(sections_.at(chapter).lessons.at(lesson).displayTitle());
        lines = measures_->lessonTitles.limited(title, oneLine, room, titleLines) / measures_->lessonTitleLine;
    }
    return measures_->rows[demo][lines - 1];
}

const CardGrid::RowSums &ChapterList::rowsOf(int chapter, int width) const
{
    Rows &rows = rows_[chapter];
    if (rows.width != width) {
        rows.width = width;
        rows.sums = sumRows(int(sections_.at(chapter).lessons.size()), 0,
                            [this, chapter, width](int lesson) { return lessonHeight(chapter, lesson, width); });
    }
    return rows.sums;
}

int ChapterList::cardHeight(int index, int width) const
{
    // The title wraps at the room the header leaves it.
    const int title = measures_->chapterTitles.wrapped(displayText(sections_.at(index).title), chapterTitleWidths_.at(index),
                                                       width - measures_->besideChapterTitle);
    const int closed = measures_->closedCard - measures_->titleLine + title;
    if (closed_.contains(index))
        return closed;
    // The lessons stand as tall as their rows, up to the view's height.
    const int lessons = rowsOf(index, width - measures_->besideLessons).height(viewport()->height());
    return closed + measures_->openCard - measures_->closedCard + lessons;
}

// The lessons of the chapter a tile shows, on the rows of the tile's own
// grid; they follow the tile to the chapter it is re-bound to.
class ChapterList::Lessons final : public CardBinder
{
public:
    Lessons(ChapterList *list, ChapterTile *tile, const CardRecords<CourseLesson> *lessons)
        : list_(list)
        , tile_(tile)
        , lessons_(lessons)
    {
    }

    QWidget *make(int row, QWidget *parent) override { return lessonRow(lessons_->at(row), actionsOf(row), parent); }
    bool rebinds() const override { return true; }
    void bind(int row, QWidget *card) override { static_cast<LessonRow *>(card)->bind(lessons_->at(row), actionsOf(row)); }
    int cardHeight(int row, int width) const override { return list_->lessonHeight(tile_->index(), row, width); }

private:
    LessonActions actionsOf(int row) const
    {
        if (!list_->actions_)
            return LessonActions();
        return list_->actions_(lessons_->at(row), displayText(list_->sections_.at(tile_->index()).title));
    }

    ChapterList *list_;
    ChapterTile *tile_;
    const CardRecords<CourseLesson> *lessons_;
};

QWidget *ChapterList::make(int index, QWidget *parent)
{
    // The rows and the add button read the chapter the tile shows, which
    // changes as the list reuses the card.
    auto shown = std::make_shared<ChapterTile *>(nullptr);
    auto *rows = new CardGrid([](int) { return 1; }, 0);
    ChapterTile *tile = nullptr;
    CardContainer *card = chapterCard(sections_.at(index), !closed_.contains(index), rows,
                                      [this, shown] {
                                          if (addLesson_)
                                              addLesson_(sections_.at((*shown)->index()).id);
                                      },
                                      tile, parent);
    *shown = tile;
    rows->setObjectName(QStringLiteral("chapterLessons"));
    rows->setFollowsRows(true);
    tile->setRows(rows);
    auto *lessons = new CardRecords<CourseLesson>([](const CourseLesson &lesson) { return lesson.id; }, nullptr, rows);
    lessons->setTexts(&LessonRow::nameOf);
    rows->setModel(lessons, std::make_unique<Lessons>(this, tile, lessons));
    connect(tile->header(), &QAbstractButton::toggled, this, [this, tile](bool open) {
        if (open)
            closed_.remove(tile->index());
        else
            closed_.insert(tile->index());
        updateRows();
    });
    bind(index, card);
    return card;
}

void ChapterList::bind(int index, QWidget *card)
{
    auto *tile = static_cast<ChapterTile *>(static_cast<CardContainer *>(card)->child());
    tile->bind(sections_.at(index), !closed_.contains(index), index);
    setReaderName(tile->rows(), displayText(sections_.at(index).title));
    // The same rows show the chapter's lessons.
    static_cast<CardRecords<CourseLesson> *>(tile->rows()->model())->setRecords(sections_.at(index).lessons);
}

void ChapterList::resizeEvent(QResizeEvent *event)
{
    // Open chapters stand no taller than the view: a new height moves them.
    if (viewport()->height() != room_) {
        room_ = viewport()->height();
        updateRows();
    }
    CardGrid::resizeEvent(event);
}

} // namespace CurriculumViews
