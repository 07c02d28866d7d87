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

// What a lecture's row reads as, made or not.
QString lessonName(const CourseDetailLesson &lesson)
{
    const QString title = displayText(lesson.title.value_or(QString()));
    return title + (Rules::isFree(lesson) ? QStringLiteral(", Free Preview") : QStringLiteral(", locked"));
}

// What a chapter's card reads as, made or not.
QString chapterName(const CourseDetailSection &section)
{
    return displayText(section.title);
}

// A lecture of an open chapter: a play icon for a free one, a padlock for the others.
QWidget *lessonRow(const CourseDetailLesson &lesson, const CourseChapterList::Clicked &clicked, QWidget *parent = nullptr)
{
    const bool free = Rules::isFree(lesson);
    const QString title = displayText(lesson.title.value_or(QString()));
    auto *row = new ClickPanel(PanelLook{Qt::white, QColor(), 10}, QMargins(8, 6, 8, 6), parent);
    row->setObjectName(free ? QStringLiteral("freeLecture") : QStringLiteral("lockedLecture"));
    row->setAccessibleName(lessonName(lesson));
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
    ChapterHead()
    {
        setObjectName(QStringLiteral("chapterHead"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 10, 12);
        row->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        title_ = named(label(QString(), chapterTitleFont(), ink, true), QStringLiteral("chapterTitle"));
        texts->addWidget(title_);
        count_ = named(label(QString(), Fonts::inter(12), slate), QStringLiteral("chapterLectures"));
        texts->addWidget(count_);
        row->addLayout(texts, 1);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        addChevron(row);
    }

    void bind(const QString &title, int lectures)
    {
        const QString count = QString::number(lectures) + QStringLiteral(" Lectures");
        setAccessibleName(title + QStringLiteral(", ") + count);
        setText(title);
        title_->setText(title);
        count_->setText(count);
    }

    QLabel *title() const { return title_; }

private:
    QLabel *title_;
    QLabel *count_;
};

// A chapter: its head over its lectures' rows, shown while open. The list
// shows another chapter on it with bind().
class ChapterCard final : public ::Panel
{
public:
    explicit ChapterCard(QWidget *parent = nullptr)
        : ::Panel(PanelLook{QColor(0xF8FAFC), divider, 14}, QMargins(1, 1, 1, 1), parent)
    {
        setObjectName(QStringLiteral("chapterCard"));
        head_ = new ChapterHead;
        column()->addWidget(head_);
        body_ = new QWidget;
        body_->setObjectName(QStringLiteral("chapterLessons"));
        rows_ = new QVBoxLayout(body_);
        rows_->setContentsMargins(lecturesPadding);
        rows_->setSpacing(0);
        body_->setVisible(false);
        column()->addWidget(body_);
    }

    // Shows the chapter, open on `lectures` or closed (and its lectures,
    // made when it opens, go).
    void bind(const CourseDetailSection &section, bool open, QWidget *lectures)
    {
        setAccessibleName(chapterName(section));
        head_->bind(displayText(section.title), int(section.lessons.size()));
        if (QLayoutItem *was = rows_->takeAt(0)) {
            // Gone once the event loop gets to it, hidden meanwhile.
            was->widget()->hide();
            was->widget()->deleteLater();
            delete was;
        }
        if (lectures)
            rows_->addWidget(lectures);
        binding_ = true;
        head_->setChecked(open);
        binding_ = false;
        body_->setVisible(open);
    }

    // Opens or closes it; the lectures come the first time it opens.
    void setOpen(bool open, const std::function<QWidget *()> &lectures)
    {
        if (open && rows_->isEmpty())
            rows_->addWidget(lectures());
        body_->setVisible(open);
    }

    ChapterHead *head() const { return head_; }
    QWidget *body() const { return body_; }
    // Whether bind() is opening or closing it, not the visitor.
    bool binding() const { return binding_; }

private:
    ChapterHead *head_;
    QWidget *body_;
    QVBoxLayout *rows_;
    bool binding_ = false;
};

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
            auto *lectures = new QWidget;
            lectures->setFixedHeight(0);
            const auto card = std::make_unique<ChapterCard>();
            card->bind(section, open, lectures);
            ChapterHead *head = card->head();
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
    : CardGrid([](int) { return 1; }, gap, parent)
    , clicked_(std::move(clicked))
    , measures_(std::make_unique<Measures>())
{
    sections_.setTexts(&chapterName);
    sections_.setRecords(std::move(sections));
    lessonTitleWidths_.reserve(sections_.rowCount());
    chapterTitleWidths_.reserve(sections_.rowCount());
    for (const CourseDetailSection &section : sections_.records()) {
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
    setModel(&sections_, this);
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

// A chapter's lectures, on the rows of the chapter's own grid.
class CourseChapterList::Lectures final : public CardBinder
{
public:
    Lectures(const CourseChapterList *list, const CardRecords<CourseDetailLesson> *lessons, int chapter)
        : list_(list)
        , lessons_(lessons)
        , chapter_(chapter)
    {
    }

    QWidget *make(int row, QWidget *parent) override { return lessonRow(lessons_->at(row), list_->clicked_, parent); }
    int cardHeight(int row, int width) const override { return list_->lessonHeight(chapter_, row, width); }

private:
    const CourseChapterList *list_;
    const CardRecords<CourseDetailLesson> *lessons_;
    int chapter_;
};

QWidget *CourseChapterList::lecturesOf(int index) const
{
    auto *rows = new CardGrid([](int) { return 1; }, lectureGap);
    auto *lessons = new CardRecords<CourseDetailLesson>(nullptr, nullptr, rows);
    lessons->setTexts(&lessonName);
    lessons->setRecords(sections_.at(index).lessons);
    rows->setModel(lessons, std::make_unique<Lectures>(this, lessons, index));
    rows->setAccessibleName(displayText(sections_.at(index).title));
    rows->setFollowsRows(true);
    return rows;
}

QWidget *CourseChapterList::make(int index, QWidget *parent)
{
    auto *card = new ChapterCard(parent);
    // The card shows other chapters as the list scrolls: a toggle is the one's it shows then.
    connect(card->head(), &QAbstractButton::toggled, this, [this, card](bool shown) {
        const int at = cardIndexOf(card);
        if (card->binding() || at < 0)
            return;
        card->setOpen(shown, [this, at] { return lecturesOf(at); });
        if (shown)
            open_.insert(at);
        else
            open_.remove(at);
        updateRows();
    });
    bind(index, card);
    return card;
}

void CourseChapterList::bind(int index, QWidget *card)
{
    // The lectures' rows are made when the chapter first opens.
    const bool open = open_.contains(index);
    static_cast<ChapterCard *>(card)->bind(sections_.at(index), open, open ? lecturesOf(index) : nullptr);
}
