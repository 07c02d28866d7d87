#include "screens/public/course_chapter_list.h"

#include "screens/public/course_detail_rules.h"
#include "screens/public/info_pages.h"
#include "screens/public/public_views.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/record_list_view.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;
namespace Rules = CourseDetailRules;

namespace {

const QColor freeGreen(0x16A34A);
const QColor lockGrey(0x94A3B8);
const QColor divider(0xE2E8F0);

constexpr int gap = 10;
constexpr int lectureGap = 4;
// Around an open chapter's lectures.
const QMargins lecturesPadding(8, 0, 8, 8);

QFont lessonTitleFont()
{
    return Fonts::inter(13.5, QFont::DemiBold);
}

QFont durationFont()
{
    return Fonts::inter(11.5);
}

QFont chapterTitleFont()
{
    return Fonts::inter(14, QFont::Bold);
}

QLabel *named(QLabel *shown, const QString &name)
{
    shown->setObjectName(name);
    return shown;
}

// The height a widget stands at for the width.
int heightAt(const QWidget &widget, int width)
{
    return widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
}

// A lecture of an open chapter: a play icon for a free one, a padlock for the others.
QWidget *lessonRow(const CourseDetailLesson &lesson, const CourseChapterList::Clicked &clicked, QWidget *parent = nullptr)
{
    const bool free = Rules::isFree(lesson);
    const QString title = displayText(lesson.title.value_or(QString()));
    auto *row = new ClickPanel(PanelLook{Qt::white, QColor(), 10}, QMargins(8, 6, 8, 6), parent);
    row->setObjectName(free ? QStringLiteral("freeLecture") : QStringLiteral("lockedLecture"));
    row->setAccessibleName(title + (free ? QStringLiteral(", Free Preview") : QStringLiteral(", locked")));
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    line->addWidget(free ? iconLabel(QStringLiteral("play_arrow_rounded"), 22, brandBlue)
                         : iconLabel(QStringLiteral("lock_outlined"), 20, lockGrey));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(named(label(title, lessonTitleFont(), ink, true), QStringLiteral("lectureTitle")));
    texts->addWidget(named(label(displayText(lesson.durationText), durationFont(), slate), QStringLiteral("lectureDuration")));
    line->addLayout(texts, 1);
    if (free) {
        auto *badge = new StatusBadge(QStringLiteral("Free Preview"), freeGreen);
        badge->setObjectName(QStringLiteral("freeBadge"));
        line->addWidget(badge, 0, Qt::AlignVCenter);
    }
    row->column()->addLayout(line);
    QObject::connect(row, &QAbstractButton::clicked, row, [clicked, lesson] {
        if (clicked)
            clicked(lesson);
    });
    return row;
}

// The head of a chapter card: title, lecture count and a chevron; checked while open.
class ChapterHead : public PublicViews::ChevronHead
{
public:
    ChapterHead(const QString &title, int lectures)
    {
        setObjectName(QStringLiteral("chapterHead"));
        const QString count = QString::number(lectures) + QStringLiteral(" Lectures");
        setAccessibleName(title + QStringLiteral(", ") + count);
        setText(title);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 10, 12);
        row->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        title_ = named(label(title, chapterTitleFont(), ink, true), QStringLiteral("chapterTitle"));
        texts->addWidget(title_);
        texts->addWidget(named(label(count, Fonts::inter(12), slate), QStringLiteral("chapterLectures")));
        row->addLayout(texts, 1);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        addChevron(row);
    }

    QLabel *title() const { return title_; }

private:
    QLabel *title_;
};

// A chapter: its head over its lectures' rows, `lectures`, shown while open.
Panel *chapterCard(const CourseDetailSection &section, bool open, QWidget *lectures, ChapterHead *&head, QWidget *parent = nullptr)
{
    auto *box = new Panel(PanelLook{QColor(0xF8FAFC), divider, 14}, QMargins(1, 1, 1, 1), parent);
    box->setObjectName(QStringLiteral("chapterCard"));
    head = new ChapterHead(displayText(section.title), int(section.lessons.size()));
    head->setChecked(open);
    box->column()->addWidget(head);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("chapterLessons"));
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(lecturesPadding);
    rows->setSpacing(0);
    if (lectures)
        rows->addWidget(lectures);
    body->setVisible(open);
    box->column()->addWidget(body);
    return box;
}

} // namespace

// The heights of the rows and cards, measured once on widgets built as the
// list builds them; a text on one line of the font's own needs no more.
struct CourseChapterList::Measures
{
    Measures()
    {
        for (const bool free : {false, true}) {
            CourseDetailLesson lesson;
            lesson.title = QStringLiteral("x");
            lesson.durationText = QStringLiteral("x");
            lesson.isFree = free;
            const std::unique_ptr<QWidget> row(lessonRow(lesson, {}));
            row->ensurePolished();
            rows[free] = heightAt(*row, 1000);
            row->resize(1000, rows[free]);
            layOutNow(row.get());
            besideLessonTitle[free] = 1000 - row->findChild<QLabel *>(QStringLiteral("lectureTitle"))->width();
        }
        CourseDetailSection section;
        section.title = QStringLiteral("x");
        for (const bool open : {false, true}) {
            ChapterHead *head = nullptr;
            auto *lectures = new QWidget;
            lectures->setFixedHeight(0);
            const std::unique_ptr<::Panel> card(chapterCard(section, open, lectures, head));
            card->ensurePolished();
            (open ? openCard : closedCard) = heightAt(*card, 1000);
            if (open) {
                // Laid out at a known width, it tells what stands beside the title and the lectures.
                card->resize(1000, openCard);
                layOutNow(card.get());
                besideChapterTitle = 1000 - head->title()->width();
                besideLectures = 1000 - lectures->width();
            }
        }
        chapterLine = chapterTitles.wrapped(QStringLiteral("x"), chapterTitles.widthBound(QStringLiteral("x")), 1000);
        lessonLine = lessonTitles.wrapped(QStringLiteral("x"), lessonTitles.widthBound(QStringLiteral("x")), 1000);
    }

    int rows[2] = {};
    int besideLessonTitle[2] = {};
    int closedCard = 0;
    int openCard = 0;
    int besideChapterTitle = 0;
    int besideLectures = 0;
    LineHeights lessonTitles{lessonTitleFont()};
    LineHeights durations{durationFont()};
    LineHeights chapterTitles{chapterTitleFont()};
    // A title's height on one line.
    int chapterLine = 0;
    int lessonLine = 0;
};

CourseChapterList::CourseChapterList(QList<CourseDetailSection> sections, Clicked clicked, QWidget *parent)
    : CardGrid(0, [](int) { return 1; }, gap, {}, {}, parent)
    , sections_(std::move(sections))
    , clicked_(std::move(clicked))
    , measures_(std::make_unique<Measures>())
{
    lessonTitleWidths_.reserve(sections_.size());
    chapterTitleWidths_.reserve(sections_.size());
    for (const CourseDetailSection &section : std::as_const(sections_)) {
        QList<qreal> widths;
        widths.reserve(section.lessons.size());
        for (const CourseDetailLesson &lesson : section.lessons) {
            const QString title = displayText(lesson.title.value_or(QString()));
            widths.append(title.isEmpty() ? -1 : measures_->lessonTitles.widthBound(title));
        }
        lessonTitleWidths_.append(std::move(widths));
        const QString title = displayText(section.title);
        chapterTitleWidths_.append(title.isEmpty() ? -1 : measures_->chapterTitles.widthBound(title));
    }
    setFollowsRows(true);
    setCards(
        int(sections_.size()), [this](int first, int, int width) { return cardHeight(first, width); },
        [this](int index, QWidget *parent) { return makeCard(index, parent); });
}

CourseChapterList::~CourseChapterList() = default;

int CourseChapterList::lessonHeight(int chapter, int lesson, int width) const
{
    const CourseDetailLesson &shown = sections_.at(chapter).lessons.at(lesson);
    const bool free = Rules::isFree(shown);
    const int room = width - measures_->besideLessonTitle[free];
    const int title = measures_->lessonTitles.wrapped(displayText(shown.title.value_or(QString())),
                                                      lessonTitleWidths_.at(chapter).at(lesson), room);
    const int duration = measures_->durations.plain(displayText(shown.durationText));
    return measures_->rows[free] + title - measures_->lessonLine + duration - measures_->durations.lineHeight();
}

const CardGrid::RowSums &CourseChapterList::rowsOf(int chapter, int width) const
{
    Rows &rows = rows_[chapter];
    if (rows.width != width) {
        rows.width = width;
        rows.sums = sumRows(int(sections_.at(chapter).lessons.size()), lectureGap,
                            [this, chapter, width](int lesson) { return lessonHeight(chapter, lesson, width); });
    }
    return rows.sums;
}

int CourseChapterList::cardHeight(int index, int width) const
{
    // The title wraps at the room the head leaves it.
    const int title = measures_->chapterTitles.wrapped(displayText(sections_.at(index).title), chapterTitleWidths_.at(index),
                                                       width - measures_->besideChapterTitle);
    const int closed = measures_->closedCard - measures_->chapterLine + title;
    if (!open_.contains(index))
        return closed;
    // The lectures stand as tall as their rows, up to the page's height.
    const int lectures = rowsOf(index, width - measures_->besideLectures).height(roomHeight());
    return closed + measures_->openCard - measures_->closedCard + lectures;
}

QWidget *CourseChapterList::makeCard(int index, QWidget *parent)
{
    const CourseDetailSection &section = sections_.at(index);
    // The lectures' rows are made when the chapter first opens.
    const auto lectures = [this, index] {
        auto *rows = new CardGrid(
            int(sections_.at(index).lessons.size()), [](int) { return 1; }, lectureGap,
            [this, index](int first, int, int width) { return lessonHeight(index, first, width); },
            [this, index](int row, QWidget *rowParent) { return lessonRow(sections_.at(index).lessons.at(row), clicked_, rowParent); });
        rows->setAccessibleName(displayText(sections_.at(index).title));
        rows->setFollowsRows(true);
        return rows;
    };
    const bool open = open_.contains(index);
    ChapterHead *head = nullptr;
    ::Panel *card = chapterCard(section, open, open ? lectures() : nullptr, head, parent);
    auto *body = card->findChild<QWidget *>(QStringLiteral("chapterLessons"));
    connect(head, &QAbstractButton::toggled, this, [this, index, body, lectures](bool shown) {
        if (shown && body->layout()->isEmpty())
            body->layout()->addWidget(lectures());
        body->setVisible(shown);
        if (shown)
            open_.insert(index);
        else
            open_.remove(index);
        updateRows();
    });
    return card;
}
