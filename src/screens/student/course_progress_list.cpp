/*
 * Lists courses as cards in a one-column grid that can reuse a card for another course. To give a
 * card's height without making the card, the constructor measures one sample card and a width
 * bound for each instructor line; cardHeight() then answers from those numbers and lays out the
 * sample again only when a line may wrap. Records, bounds and remembered heights are matched by
 * row, so a change to the courses after construction would need all of them rebuilt.
 */
#include "screens/student/course_progress_list.h"

#include "screens/student/proportion_bar.h"
#include "screens/student/student_dashboard_rules.h"
#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QColor frameBlue(0x1754F7);
const QColor nearBlack(0x0F172A);
const QColor grey(0x64748B);
const QColor lightBorder(0xE2E8F0);
const QColor track(0xF1F5F9);
const QColor paleBlue(0xEFF6FF);
const QColor paleBlueBorder(0xDBEAFE);

constexpr int gap = 12;

// Used by both the card's label and the constructor's measuring; a different font in either place
// would make the width bounds wrong. The same holds for titleFont().
QFont instructorFont()
{
    return Fonts::inter(11);
}

QFont titleFont()
{
    return Fonts::inter(13.5, QFont::ExtraBold);
}

// The one source of the instructor text, so that the text measured is the text shown.
QString instructorOf(const Course &course)
{
    return displayText(DashboardRules::instructorLine(course));
}

} // namespace

// One course's card; it shows another course when the list reuses it.
// What a course's card reads as, made or not.
QString nameOf(const Course &course)
{
    return displayText(course.title);
}

// The constructor builds the widgets with empty texts and bind() fills in what depends on the
// course. Anything new that varies by course must be set in bind() too, or a reused card keeps the
// previous course's value.
class CourseProgressCard final : public Panel
{
public:
    explicit CourseProgressCard(QWidget *parent = nullptr)
        : Panel(PanelLook{Qt::white, lightBorder, 18}, QMargins(17, 17, 17, 17), parent)
    {
        setObjectName(QStringLiteral("courseProgressCard"));
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(iconTile(QStringLiteral("menu_book_rounded"), 44, 22, paleBlue, frameBlue, 12), 0, Qt::AlignVCenter);
        row->addSpacing(14);
        auto *middle = new QVBoxLayout;
        middle->setSpacing(0);
        title_ = elidedLabel(QString(), titleFont(), nearBlack);
        title_->setObjectName(QStringLiteral("courseTitle"));
        middle->addWidget(title_);
        middle->addSpacing(2);
        instructor_ = wrappedLabel(QString(), instructorFont(), grey);
        instructor_->setObjectName(QStringLiteral("courseInstructor"));
        middle->addWidget(instructor_);
        middle->addSpacing(8);
        bar_ = new ProportionBar({}, 6, 4, track);
        bar_->setObjectName(QStringLiteral("courseBar"));
        middle->addWidget(bar_);
        // The stretch gives the middle column the width that the icon, the gaps and the end column
        // leave. cardHeight() counts on those parts taking the same width on every card.
        row->addLayout(middle, 1);
        row->addSpacing(16);

        auto *end = new QVBoxLayout;
        end->setSpacing(6);
        percent_ = plainLabel(QString(), Fonts::inter(15, QFont::Black), frameBlue);
        percent_->setObjectName(QStringLiteral("coursePercent"));
        percent_->setAlignment(Qt::AlignRight);
        end->addWidget(percent_, 0, Qt::AlignRight);
        resume_ = new ClickPanel(PanelLook{paleBlue, paleBlueBorder, 10}, QMargins(9, 4, 9, 4));
        resume_->setObjectName(QStringLiteral("courseContinue"));
        resume_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *pill = new QHBoxLayout;
        pill->setSpacing(4);
        pill->addWidget(plainLabel(QStringLiteral("Continue"), Fonts::inter(11, QFont::Bold), frameBlue));
        pill->addWidget(iconLabel(QStringLiteral("arrow_forward_rounded"), 12, frameBlue));
        resume_->column()->addLayout(pill);
        end->addWidget(resume_, 0, Qt::AlignRight);
        row->addLayout(end);
        column()->addLayout(row);
    }

    void bind(const Course &course, int index)
    {
        index_ = index;
        const QString title = nameOf(course);
        setAccessibleName(title);
        title_->setText(title);
        instructor_->setText(instructorOf(course));
        // Progress is held to 0 to 1 for the bar, so 1.2 draws a full one; the percentage below
        // gets the unclamped value.
        bar_->setParts({{std::clamp(course.progress, 0.0, 1.0), frameBlue}});
        percent_->setText(QString::number(DashboardRules::wholePercent(course.progress)) + QLatin1Char('%'));
        resume_->setAccessibleName(QStringLiteral("Continue ") + title);
    }

    // Which course of the list the card shows.
    int index() const { return index_; }
    QAbstractButton *resume() const { return resume_; }
    QLabel *instructor() const { return instructor_; }

private:
    int index_ = -1;
    ElidedLabel *title_;
    QLabel *instructor_;
    ProportionBar *bar_;
    QLabel *percent_;
    ClickPanel *resume_;
};

CourseProgressList::CourseProgressList(QList<Course> courses, QWidget *parent)
    : CardGrid([](int) { return 1; }, gap, parent)
    , sample_(std::make_unique<CourseProgressCard>())
{
    courses_.setTexts(&nameOf);
    courses_.setRecords(std::move(courses));
    Course one;
    one.title = QStringLiteral("x");
    // Measures a card whose title and instructor are surely one line each, at a width with ample
    // room. The card must be resized and laid out before the label's width is read: if the label
    // then gets 780 of the 1000, besideInstructor_ is 220.
    sample_->bind(one, -1);
    sample_->instructor()->setText(QStringLiteral("x"));
    oneLineHeight_ = sample_->heightForWidth(1000);
    sample_->resize(1000, oneLineHeight_);
    layOutNow(sample_.get());
    besideInstructor_ = 1000 - sample_->instructor()->width();

    const LineHeights instructorLines(instructorFont());
    const LineHeights titleLines(titleFont());
    // The instructor line follows the teacher and the lesson count alone, and
    // a student's courses share a few teachers: each line is built and
    // measured once, not once per course.
    QHash<std::pair<QString, int>, qreal> instructorBounds;
    instructorWidths_.reserve(courses_.rowCount());
    for (const Course &course : courses_.records()) {
        if (!titleLines.inOwnLine(displayText(course.title))) {
            // Skipped courses still append an entry, as cardHeight() looks the list up by row; -1
            // sends them to the full measurement.
            instructorWidths_.append(-1);
            continue;
        }
        auto bound = instructorBounds.constFind({course.teacherName, course.totalLessons});
        if (bound == instructorBounds.cend())
            bound = instructorBounds.insert({course.teacherName, course.totalLessons}, instructorLines.widthBound(instructorOf(course)));
        instructorWidths_.append(*bound);
    }
    setFollowsRows(true);
    // Leaves a gap below the last card, but none when the list is empty.
    setPadding([this] { return QMargins(0, 0, 0, count() > 0 ? gap : 0); });
    // Comes last, so that everything cardHeight() reads is ready before the grid has rows to ask
    // about.
    setModel(&courses_, this);
}

QWidget *CourseProgressList::make(int index, QWidget *parent)
{
    auto *card = new CourseProgressCard(parent);
    card->bind(courses_.at(index), index);
    // Captures the card and reads its index at the click, because the card may show another course
    // by then than the one it was made for.
    connect(card->resume(), &QAbstractButton::clicked, this, [this, card] { Q_EMIT courseChosen(courses_.at(card->index())); });
    return card;
}

void CourseProgressList::bind(int index, QWidget *card)
{
    // The cast holds because make() creates nothing but CourseProgressCard.
    static_cast<CourseProgressCard *>(card)->bind(courses_.at(index), index);
}

// Defined here because destroying sample_ needs the complete card type, which the header only
// declares.
CourseProgressList::~CourseProgressList() = default;

int CourseProgressList::cardHeight(int index, int width) const
{
    // An instructor line of one line, with room to spare, leaves the card at its least height.
    const qreal oneLine = instructorWidths_.at(index);
    // With 220 beside the label and a bound of 300, a card 522 or wider takes the short way; at
    // 521 it is measured.
    if (oneLine >= 0 && oneLine + 2 <= width - besideInstructor_)
        return oneLineHeight_;
    // One width is remembered per course; a height asked for at another width is measured anew and
    // replaces it.
    const auto known = wrapped_.constFind(index);
    if (known != wrapped_.cend() && known->first == width)
        return known->second;
    // The sample is never shown, so it can be bound to any course, even from this const method.
    sample_->bind(courses_.at(index), index);
    // Its inner layouts forget what they measured for the course before.
    sample_->layout()->activate();
    const int height = sample_->heightForWidth(width);
    wrapped_.insert(index, {width, height});
    return height;
}
