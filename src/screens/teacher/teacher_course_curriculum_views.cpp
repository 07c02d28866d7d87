/*
 * Shows the chapters as cards that each hold a grid of lesson rows, and works out heights from
 * text widths and sample measurements instead of building every widget. ChapterList measures all
 * titles once; cardHeight and lessonHeight then calculate from these and from Measures. makeCard
 * builds a card and bindCard points it at a chapter, as LessonRow::bind does for a lesson, so
 * widgets can be reused for other data. Callbacks therefore ask the tile for its current index
 * when they run. The closed chapters are kept by index in closed_, and each change to it is
 * followed by updateRows.
 */
#include "screens/teacher/teacher_course_curriculum_views.h"

#include "screens/teacher/teacher_course_curriculum_rules.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/record_list_view.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace CurriculumViews {

namespace {

const QColor brandBlue(0x1754F7);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor green(0x16A34A);
const QColor red(0xDC2626);
const QColor focusRing(0x93C5FD);

constexpr int gap = 12;
// The list's padding; the bottom clears the floating "Add Chapter" button.
const QMargins padding(16, 16, 16, 80);
// The title of a lesson takes at most this many lines.
constexpr int titleLines = 2;

// Shared by the row that paints the title and by Measures. With two different fonts the calculated
// line count would no longer match what is painted.
QFont lessonTitleFont()
{
    return Fonts::inter(13, QFont::Bold);
}

QFont chapterTitleFont()
{
    return Fonts::inter(14, QFont::ExtraBold);
}

// The height a widget stands at for the width.
int heightAt(const QWidget &widget, int width)
{
    // A widget with wrapping text has a height only for a given width; for others the size hint is
    // enough.
    return widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
}

// The views of a lesson row paint themselves: a style sheet on each of a
// thousand rows would nearly triple the time the curriculum takes to appear.

// A rounded square with an icon in its middle.
class IconTile : public QWidget
{
public:
    IconTile(const QString &iconName, int size, int iconSize, const QColor &fill, const QColor &color,
             const QColor &border = QColor())
        : iconSize_(iconSize)
    {
        setFixedSize(size, size);
        setLook(iconName, fill, color, border);
    }

    void setLook(const QString &iconName, const QColor &fill, const QColor &color, const QColor &border = QColor())
    {
        icon_ = Icons::icon(iconName, color);
        fill_ = fill;
        border_ = border;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // An invalid colour, the default for `border`, means no outline.
        painter.setPen(border_.isValid() ? QPen(border_, 1) : QPen(Qt::NoPen));
        painter.setBrush(fill_);
        // The inset of half a pixel centres the one pixel wide outline on whole pixels, so it is
        // neither blurred nor cut at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // The tile is square, so one offset serves both directions: a 20 pixel icon in a 36 pixel
        // tile starts at 8.
        const int offset = (width() - iconSize_) / 2;
        icon_.paint(&painter, QRect(offset, offset, iconSize_, iconSize_));
    }

private:
    QIcon icon_;
    int iconSize_;
    QColor fill_;
    QColor border_;
};

// The play tile of a free lesson or of another.
void showPlayTile(IconTile *tile, bool free)
{
    if (free)
        tile->setLook(QStringLiteral("play_arrow_rounded"), QColor(0xF0FDF4), green, QColor(0x86EFAC));
    else
        tile->setLook(QStringLiteral("play_circle_outline_rounded"), QColor(0xF1F5F9), QColor(0x94A3B8));
    // The object name changes with the look, so a reused tile is found under the name that fits
    // the lesson it shows now.
    tile->setObjectName(free ? QStringLiteral("lessonTileFree") : QStringLiteral("lessonTile"));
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
        // From left to right: 6 margin, 12 icon, 3 gap, the text, 8 margin. A text 60 wide gives a
        // pill of 89. paintEvent repeats these numbers, so both must change together.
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

// A lesson's row: a click anywhere outside its buttons opens the preview; a
// thin light line runs along its top. It shows another lesson when its list
// reuses it.
class LessonRow : public ClickPanel
{
public:
    LessonRow()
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
        // Kept as a member because bind puts the pill into this line, or takes it out, whenever
        // the row changes its lesson.
        facts_ = new QHBoxLayout;
        auto *facts = facts_;
        facts->setSpacing(6);
        // Cut rather than widen the row: its buttons stay in the window.
        duration_ = elidedLabel(QString(), Fonts::inter(11.5, QFont::Medium), grey);
        duration_->setObjectName(QStringLiteral("lessonDuration"));
        facts->addWidget(duration_);
        facts->addStretch(1);
        middle->addLayout(facts);
        line->addLayout(middle, 1);
        line->addSpacing(6);

        auto *preview = new IconButton(QStringLiteral("previewLesson"), QStringLiteral("play_circle_filled_rounded"), brandBlue,
                                       QStringLiteral("Preview Video"));
        auto *edit = new IconButton(QStringLiteral("editLesson"), QStringLiteral("edit_outlined"), grey, QStringLiteral("Edit Lesson"));
        auto *remove = new IconButton(QStringLiteral("deleteLesson"), QStringLiteral("delete_outline_rounded"), red,
                                      QStringLiteral("Delete"));
        for (QWidget *button : {preview, edit, remove})
            line->addWidget(button, 0, Qt::AlignVCenter);
        column()->addLayout(line);

        // Makes a slot that looks up the action in actions_ at the time of the click. The
        // connections are thus made once, and after a new bind they run the new lesson's actions.
        // An action that is not set is skipped.
        const auto run = [this](std::function<void()> LessonActions::*action) {
            return [this, action] {
                if (actions_.*action)
                    (actions_.*action)();
            };
        };
        QObject::connect(this, &QAbstractButton::clicked, this, run(&LessonActions::preview));
        QObject::connect(preview, &QAbstractButton::clicked, this, run(&LessonActions::preview));
        QObject::connect(edit, &QAbstractButton::clicked, this, run(&LessonActions::edit));
        QObject::connect(remove, &QAbstractButton::clicked, this, run(&LessonActions::remove));
    }

    // Sets everything that depends on the lesson. The constructor leaves the texts empty, so a row
    // needs this call before it is shown, and again for each lesson it is reused for.
    void bind(const CourseLesson &lesson, LessonActions actions)
    {
        actions_ = std::move(actions);
        const QString title = displayText(lesson.displayTitle());
        setAccessibleName(title);
        showPlayTile(tile_, lesson.isDemo);
        title_->setText(title);
        // The buttons name their lesson, so that a list of them tells apart.
        const QString of = QStringLiteral(": ") + ServiceText::isolated(title);
        // The buttons are looked up by the object names given in the constructor and used without
        // a null check, so the names in both places must stay the same.
        findChild<QWidget *>(QStringLiteral("previewLesson"))->setAccessibleName(QStringLiteral("Preview Video") + of);
        findChild<QWidget *>(QStringLiteral("editLesson"))->setAccessibleName(QStringLiteral("Edit Lesson") + of);
        findChild<QWidget *>(QStringLiteral("deleteLesson"))->setAccessibleName(QStringLiteral("Delete") + of);
        // The pill stands only on a free lesson.
        if (lesson.isDemo && !pill_) {
            pill_ = new FreePill;
            facts_->insertWidget(0, pill_);
        } else if (!lesson.isDemo && pill_) {
            // Deleting the widget also removes it from the layout. The null pointer lets a later
            // free lesson make a new pill, while a free lesson that follows another free one keeps
            // the pill it finds.
            delete pill_;
            pill_ = nullptr;
        }
        duration_->setText(CurriculumRules::durationLabel(lesson));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ClickPanel::paintEvent(event);
        QPainter painter(this);
        // Drawn after the base class has painted, so the line lies over the panel's background.
        painter.fillRect(QRect(0, 0, width(), 1), QColor(0xF1F5F9));
    }

private:
    IconTile *tile_;
    LimitedText *title_;
    QHBoxLayout *facts_;
    FreePill *pill_ = nullptr;
    ElidedLabel *duration_;
    LessonActions actions_;
};

// The chapter's card: the header opens and closes the lessons under it. It
// shows another chapter when its list reuses it.
class ChapterTile : public QWidget
{
public:
    ChapterTile()
    {
        setObjectName(QStringLiteral("chapterTile"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        header_ = new ClickPanel(PanelLook{Qt::transparent, QColor(), 0}, QMargins(16, 12, 12, 12));
        header_->setObjectName(QStringLiteral("chapterHeader"));
        header_->makeDisclosure();
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(2);
        title_ = plainLabel(QString(), chapterTitleFont(), ink);
        title_->setObjectName(QStringLiteral("chapterTitle"));
        // A chapter's title may take any number of lines, unlike a lesson's, which is why
        // cardHeight has to work out its wrapped height.
        title_->setWordWrap(true);
        titles->addWidget(title_);
        count_ = plainLabel(QString(), Fonts::inter(12), grey);
        count_->setObjectName(QStringLiteral("chapterCount"));
        titles->addWidget(count_);
        row->addLayout(titles, 1);
        chevron_ = new QLabel;
        row->addWidget(chevron_, 0, Qt::AlignVCenter);
        header_->column()->addLayout(row);
        column->addWidget(header_);
        // Made after the header, so Tab reaches the header before its lessons.
        body_ = new QWidget;
        column->addWidget(body_);
        // Connected before makeCard adds its own slot to the same signal. Qt calls slots in the
        // order of connection, so the body is already shown or hidden when the list updates its
        // heights.
        QObject::connect(header_, &QAbstractButton::toggled, this, [this](bool shown) { show(shown); });
    }

    // Shows the chapter, open or not, as the list's `index`-th.
    void bind(const CourseSectionModel &section, bool open, int index)
    {
        index_ = index;
        const QString shownTitle = displayText(section.title);
        header_->setAccessibleName(shownTitle);
        title_->setText(shownTitle);
        count_->setText(CurriculumRules::lessonCountLine(section));
        // Without the blocker, setChecked would emit `toggled`, and the list would change closed_
        // and update its rows in the middle of binding. As the signal stays silent, show has to be
        // called directly.
        const QSignalBlocker quiet(header_);
        header_->setChecked(open);
        show(open);
    }

    int index() const { return index_; }
    QAbstractButton *header() const { return header_; }
    QLabel *title() const { return title_; }
    QWidget *body() const { return body_; }
    CardGrid *rows() const { return rows_; }
    // Has to be called before the card reaches bindCard, which uses the grid without a null check.
    void setRows(CardGrid *rows) { rows_ = rows; }

private:
    // Hides QWidget::show() within this class: it shows or hides the lessons and turns the
    // chevron, not the tile itself.
    void show(bool open)
    {
        body_->setVisible(open);
        chevron_->setPixmap(iconOf(open ? QStringLiteral("expand_less_rounded") : QStringLiteral("expand_more_rounded"), 22,
                                   grey));
    }

    // Stays -1 until the tile is bound to a chapter of the list; it must not be used to look up a
    // section before that.
    int index_ = -1;
    ClickPanel *header_;
    QLabel *title_;
    QLabel *count_;
    QWidget *body_;
    QLabel *chevron_;
    CardGrid *rows_ = nullptr;
};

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
    // Returned through the reference, since the caller needs the tile as well as the card. Binding
    // it here gives the card its texts and open state for measuring; -1 stands for no chapter, and
    // makeCard binds it again with the real index.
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

IconButton::IconButton(const QString &objectName, const QString &iconName, const QColor &color, const QString &tip)
    : icon_(Icons::icon(iconName, color))
{
    setObjectName(objectName);
    setFixedSize(34, 34);
    setToolTip(tip);
    setAccessibleName(tip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the button when the pointer enters or leaves, which paintEvent needs for
    // the round background it draws under the mouse.
    setAttribute(Qt::WA_Hover);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(15, 23, 42, isDown() ? 28 : 14));
        painter.drawEllipse(QRectF(rect()));
    }
    // The radius 17 is half the button's 34 pixels, so the ring is a circle. The icon below fills
    // the middle: 7 + 20 + 7 = 34.
    paintFocusRing(painter, QRectF(rect()), 17, focusRing);
    icon_.paint(&painter, QRect(7, 7, 20, 20));
}

// The parent owns the row. Without a parent the caller does, as in Measures, which holds it in a
// unique_ptr.
QWidget *lessonRow(const CourseLesson &lesson, const LessonActions &actions, QWidget *parent)
{
    auto *row = new LessonRow;
    row->setParent(parent);
    row->bind(lesson, actions);
    return row;
}

// The heights of the rows and cards, measured once on widgets built as the
// list builds them; a text on one line of the font's own needs no more.
struct ChapterList::Measures
{
    Measures()
    {
        for (const bool demo : {false, true}) {
            for (int lines = 1; lines <= titleLines; ++lines) {
                CourseLesson lesson;
                // One "x" per line, joined by line separators: for two lines that is x, a break,
                // x. The title so takes the wanted number of lines however wide the row is.
                lesson.title = QStringList(lines, QStringLiteral("x")).join(QChar::LineSeparator);
                lesson.isDemo = demo;
                const std::unique_ptr<QWidget> row(lessonRow(lesson, {}));
                row->ensurePolished();
                rows[demo][lines - 1] = heightAt(*row, 1000);
                if (!demo && lines == 1) {
                    // The plain row with one line comes first in both loops, so its height is
                    // already stored. Once laid out at 1000, the row tells what its margins, tile
                    // and buttons take: a title 800 wide means 200 beside it, so a row of 360
                    // leaves its title 160.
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
            // Stands in for the lesson rows with no height, so openCard holds everything in an
            // open card except the rows. cardHeight adds those.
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
        // The height of a single line, which cardHeight takes off before it adds the real title's
        // height.
        titleLine = chapterTitles.wrapped(QStringLiteral("x"), chapterTitles.widthBound(QStringLiteral("x")), 1000);
        lessonTitleLine = lessonTitles.limited(QStringLiteral("x"), lessonTitles.widthBound(QStringLiteral("x")), 1000, titleLines);
    }

    // The first index is 1 for a free lesson, whose pill can make the row taller, and the second
    // is the number of title lines less one.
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
    : CardGrid(0, [](int) { return 1; }, gap, {}, {}, parent)
    , sections_(std::move(sections))
    , actions_(std::move(actions))
    , addLesson_(std::move(addLesson))
    , measures_(std::make_unique<Measures>())
{
    // The widths are stored in the order of sections_ and its lessons, so the same indexes fit
    // both. They do not depend on the list's width and are measured only here, while heights are
    // asked for again at each new width.
    titleWidths_.reserve(sections_.size());
    chapterTitleWidths_.reserve(sections_.size());
    for (const CourseSectionModel &section : std::as_const(sections_)) {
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
    // With chapters the bottom padding is 80 + 12 = 92, without chapters 80.
    setPadding([this] { return count() > 0 ? padding + QMargins(0, 0, 0, gap) : padding; });
    // The grid has a single column, so the first card of a row is also the chapter's index.
    setCards(
        int(sections_.size()), [this](int first, int, int width) { return cardHeight(first, width); },
        [this](int index, QWidget *parent) { return makeCard(index, parent); });
    setRebind([this](int index, QWidget *card) { bindCard(index, card); });
    // A reload finds the chapter and the lesson it was at by their ids.
    setKeys([this](int index) { return sections_.at(index).id; });
}

// Defined here because the unique_ptr needs the complete Measures type to delete it, and that type
// is defined only in this file.
ChapterList::~ChapterList() = default;

// Gives ids, since the indexes in closed_ mean nothing to a list made from another load of the
// course.
QSet<QString> ChapterList::closedChapters() const
{
    QSet<QString> ids;
    for (int index : closed_)
        ids.insert(sections_.at(index).id);
    return ids;
}

// Only adds to the closed chapters: those closed before stay closed, and ids that no chapter has
// are ignored.
void ChapterList::closeChapters(const QSet<QString> &ids)
{
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        if (ids.contains(sections_.at(i).id))
            closed_.insert(int(i));
    }
    // Cards made already show their chapter again, closed or open.
    for (int i = 0; i < count(); ++i) {
        // A card that has not been made yet needs nothing, as makeCard reads closed_ itself.
        // Binding does not emit `toggled`, so the rows are updated once after the loop.
        if (QWidget *card = cardAt(i))
            bindCard(i, card);
    }
    updateRows();
}

int ChapterList::lessonHeight(int chapter, int lesson, int width) const
{
    const bool demo = sections_.at(chapter).lessons.at(lesson).isDemo;
    const int room = width - measures_->besideLessonTitle;
    const qreal oneLine = titleWidths_.at(chapter).at(lesson);
    int lines = 1;
    // Most of the work is saved for titles that surely fit on one line, with a pixel to spare. In
    // a room of 300 a width of 299 passes, while 299.5 has to be measured, as does a negative
    // width.
    if (oneLine < 0 || oneLine + 1 > room) {
        const QString title = displayText(sections_.at(chapter).lessons.at(lesson).displayTitle());
        // Turns a height into a number of lines: 32 at a line height of 16 gives 2. The limit
        // titleLines keeps the index within the measured rows.
        lines = measures_->lessonTitles.limited(title, oneLine, room, titleLines) / measures_->lessonTitleLine;
    }
    return measures_->rows[demo][lines - 1];
}

const CardGrid::RowSums &ChapterList::rowsOf(int chapter, int width) const
{
    Rows &rows = rows_[chapter];
    // Only the last width is kept for each chapter. Asking again at that width costs no sum;
    // another width adds up all the chapter's rows anew. The gap of 0 must match that of the
    // lesson grid in makeCard.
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
    // Exchanges the measured one-line title for the real one: a closed card of 60 with a line of
    // 18 and a title of 36 gives 60 - 18 + 36 = 78.
    const int closed = measures_->closedCard - measures_->titleLine + title;
    // Returns before rowsOf, so the lessons of a closed chapter are not added up.
    if (closed_.contains(index))
        return closed;
    // The lessons stand as tall as their rows, up to the view's height.
    const int lessons = rowsOf(index, width - measures_->besideLessons).height(viewport()->height());
    // The difference between the two measured cards is what an open one adds besides its rows.
    // With 78 from above, an open card of 130 and lessons of 200 this gives 78 + 130 - 60 + 200 =
    // 348.
    return closed + measures_->openCard - measures_->closedCard + lessons;
}

QWidget *ChapterList::makeCard(int index, QWidget *parent)
{
    // The rows and the add button read the chapter the tile shows, which
    // changes as the list reuses the card.
    auto shown = std::make_shared<ChapterTile *>(nullptr);
    auto *rows = new CardGrid(0, [](int) { return 1; }, 0, {}, {});
    ChapterTile *tile = nullptr;
    // The add button's callback has to be passed before the tile exists. It therefore holds a
    // shared pointer that is filled in right after this call, before a click can arrive.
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
    const auto actionsOf = [this, tile](int row) {
        const CourseLesson &lesson = sections_.at(tile->index()).lessons.at(row);
        return actions_ ? actions_(lesson, displayText(sections_.at(tile->index()).title)) : LessonActions();
    };
    // Starts with no rows because the tile's index is still -1 and the callbacks could not look up
    // a chapter. bindCard sets the index first and then the number of lessons.
    rows->setCards(
        0, [this, tile](int first, int, int width) { return lessonHeight(tile->index(), first, width); },
        [this, tile, actionsOf](int row, QWidget *rowParent) {
            return lessonRow(sections_.at(tile->index()).lessons.at(row), actionsOf(row), rowParent);
        });
    rows->setRebind([this, tile, actionsOf](int row, QWidget *shown) {
        // The cast holds because this grid's cards are made only by lessonRow.
        static_cast<LessonRow *>(shown)->bind(sections_.at(tile->index()).lessons.at(row), actionsOf(row));
    });
    rows->setKeys([this, tile](int row) { return sections_.at(tile->index()).lessons.at(row).id; });
    // Comes from a click on the header and not from bind, which blocks the signal. The index is
    // read at that moment, so a reused card marks the chapter it shows now.
    connect(tile->header(), &QAbstractButton::toggled, this, [this, tile](bool open) {
        if (open)
            closed_.remove(tile->index());
        else
            closed_.insert(tile->index());
        updateRows();
    });
    // Has to come last: it needs the tile's grid and the callbacks set above.
    bindCard(index, card);
    return card;
}

void ChapterList::bindCard(int index, QWidget *card)
{
    auto *tile = static_cast<ChapterTile *>(static_cast<CardContainer *>(card)->child());
    // The tile is bound before its rows, because their callbacks read the chapter from
    // tile->index(). In the other order the rows would show the lessons of the chapter the card
    // had before.
    tile->bind(sections_.at(index), !closed_.contains(index), index);
    tile->rows()->setAccessibleName(displayText(sections_.at(index).title));
    // The number of lessons is passed anew each time, since a card that showed 3 lessons may now
    // stand for a chapter with 7.
    tile->rows()->rebindCards(int(sections_.at(index).lessons.size()),
                              [this, tile](int first, int, int width) { return lessonHeight(tile->index(), first, width); });
}

void ChapterList::resizeEvent(QResizeEvent *event)
{
    // Open chapters stand no taller than the view: a new height moves them.
    if (viewport()->height() != room_) {
        // Stored before the update, so a further resize at the same height caused by it stops at
        // the test. A change of width alone goes straight to the base class.
        room_ = viewport()->height();
        updateRows();
    }
    CardGrid::resizeEvent(event);
}

} // namespace CurriculumViews
