/*
 * Loads the student's courses and shows them as a grid of reusable cards, or as an empty state
 * with a way to the catalog. AsyncView calls the loader and hands the reply to buildPage, which
 * puts the heading above either form. For the grid, the records hold the courses, and the binder
 * makes cards from them or re-binds existing ones. A card builds its widgets once and takes its
 * contents from bind, so whatever depends on the course has to be set there. Its buttons push a
 * page onto the enclosing navigation stack.
 */
#include "screens/student/student_courses_screen.h"

#include "screens/student/student_courses_rules.h"
#include "screens/student/student_doubt_create_screen.h"
#include "screens/student/student_shell.h"
#include "screens/student/student_tests_views.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_binder.h"
#include "widgets/card_container.h"
#include "widgets/card_list_model.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/flip_box.h"
#include "widgets/limited_text.h"
#include "widgets/navigation_stack.h"
#include "widgets/network_image.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/panel.h"
#include "widgets/responsive.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor accent(0x176BFF);
const QColor dark(0x1E293B);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor trackGrey(0xE2E8F0);
const QColor green(0x16A34A);
const QColor lightBlue(0xEEF4FF);
constexpr int gridGap = 20;

QWidget *placeholderImage()
{
    auto *area = new QWidget;
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, QColor(0xF1F5F9));
    area->setPalette(palette);
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(iconLabel(QStringLiteral("school_outlined"), 40, QColor(0x94A3B8)), 0, Qt::AlignCenter);
    area->setObjectName(QStringLiteral("coursePlaceholder"));
    return area;
}

// Cards of one height, 3, 2 or 1 to a row by the grid's own width.
class EnrolledCourseCards final : public CardBinder
{
public:
    // Only the pointer is kept, so the records must outlive this binder; rows are read from them
    // at each make or bind.
    explicit EnrolledCourseCards(const CardRecords<Course> *courses)
        : courses_(courses)
    {
    }

    QWidget *make(int row, QWidget *parent) override { return new EnrolledCourseCard(courses_->at(row), parent); }
    bool rebinds() const override { return true; }
    // The cast holds because make creates nothing but EnrolledCourseCard.
    void bind(int row, QWidget *card) override { static_cast<EnrolledCourseCard *>(card)->bind(courses_->at(row)); }
    int cardHeight(int, int) const override { return height_; }
    // Every row at once, as a long list's rows are counted at each new width.
    int rowHeight(int, int, int) const override { return height_; }

private:
    const CardRecords<Course> *courses_;
    // A text scale of 1.0 gives 475, the same for each row and width, so no card has to be
    // measured.
    const int height_ = CoursesRules::cardHeight(1.0);
};

} // namespace

// Lays the card out with empty texts and leaves the filling to bind at the end, so a new card and
// a reused one go through the same code.
EnrolledCourseCard::EnrolledCourseCard(const Course &course, QWidget *parent)
    : QWidget(parent)
    , course_(course)
{
    setObjectName(QStringLiteral("enrolledCourseCard"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildPicture());

    auto *below = new QVBoxLayout;
    below->setContentsMargins(18, 16, 18, 18);
    below->setSpacing(0);
    // At most two lines, a longer title cut with an ellipsis.
    title_ = new LimitedText(QString(), Fonts::inter(14.5, QFont::Black), dark, 2);
    title_->setObjectName(QStringLiteral("courseTitle"));
    below->addWidget(title_);
    below->addSpacing(4);
    teacher_ = elidedLabel(QString(), Fonts::inter(11.5), grey);
    teacher_->setObjectName(QStringLiteral("courseTeacher"));
    below->addWidget(teacher_);
    below->addSpacing(12);
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(11.5, QFont::DemiBold), grey};
    look.value = {Fonts::inter(11.5, QFont::Black), accent};
    look.arrangement = CaptionedFigure::Arrangement::captionLeft;
    look.spacing = -1;
    progress_ = new CaptionedFigure(QStringLiteral("Course Progress"), QString(), look);
    progress_->valueLabel()->setObjectName(QStringLiteral("coursePercent"));
    below->addWidget(progress_);
    below->addSpacing(6);
    bar_ = new TestsViews::LinearBar(7, accent, trackGrey);
    bar_->setObjectName(QStringLiteral("courseProgressBar"));
    below->addWidget(bar_);
    below->addSpacing(5);
    watched_ = plainLabel(QString(), Fonts::inter(11), grey);
    watched_->setObjectName(QStringLiteral("courseWatched"));
    below->addWidget(watched_);
    // Cards share one height, so the spare room gathers here and the two buttons stay at the
    // bottom whether the title takes one line or two.
    below->addStretch(1);

    play_ = actionButton(QStringLiteral("play_arrow_rounded"), QStringLiteral("Continue Learning"),
                         ButtonLook{accent, Qt::white, QColor(), 12, 12.5, QMargins(14, 11, 14, 11)});
    play_->setObjectName(QStringLiteral("continueLearning"));
    connect(play_, &QAbstractButton::clicked, this, &EnrolledCourseCard::continueLearning);
    below->addWidget(play_);
    below->addSpacing(8);
    ClickPanel *doubt = actionButton(QStringLiteral("chat_bubble_outline_rounded"),
                                   QStringLiteral("Message Teacher / Ask Doubt"),
                                   ButtonLook{QColor(0xF8FAFC), dark, lineGrey, 12, 12.5, QMargins(14, 11, 14, 11)});
    doubt->setObjectName(QStringLiteral("askDoubt"));
    connect(doubt, &QAbstractButton::clicked, this, &EnrolledCourseCard::askDoubt);
    below->addWidget(doubt);
    // The stretch gives this part all the height left under the picture, which is fixed at 160.
    column->addLayout(below, 1);

    auto *card = new CardContainer(content, 0);
    card->setCornerRadius(24);
    card->setShadow(8, QColor(15, 23, 42, 18));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Has to come last, because bind writes to the labels, the bar and the button made above
    // without checking them for null.
    bind(course);
}

// Puts the picture and the row of pills into the same grid cell, so they overlap; the pills are
// added later and therefore lie on top. Sets image_, pills_ and language_, which bind relies on.
QWidget *EnrolledCourseCard::buildPicture()
{
    auto *area = new QWidget;
    area->setFixedHeight(160);
    picture_ = new QGridLayout(area);
    picture_->setContentsMargins(0, 0, 0, 0);
    image_ = new NetworkImage(course_.thumbnailUrl, placeholderImage());
    image_->setFit(NetworkImage::Fit::cover);
    image_->setObjectName(QStringLiteral("courseThumbnail"));
    picture_->addWidget(image_, 0, 0);

    pills_ = new QHBoxLayout;
    pills_->setContentsMargins(12, 12, 12, 0);
    pills_->setSpacing(6);
    language_ = badgeLabel(QString(), Fonts::inter(10, QFont::ExtraBold), accent, QColor(255, 255, 255, 235), 10, 4, 10);
    language_->setObjectName(QStringLiteral("languagePill"));
    pills_->addWidget(language_);
    // Keeps the pills at the left; the completed pill is later inserted before this stretch.
    pills_->addStretch(1);
    picture_->addLayout(pills_, 0, 0, Qt::AlignTop);
    return area;
}

QString EnrolledCourseCard::nameOf(const Course &course)
{
    return displayText(course.title);
}

// Gives 1 from a progress of 1 on, else 0. It uses the same test as bind, so a card reused within
// its kind neither gains nor loses the completed pill.
int EnrolledCourseCard::kindOf(const Course &course)
{
    return CoursesRules::completed(course.progress) ? 1 : 0;
}

// Moves the card to another course in place. Each part that shows course data is set anew, since
// anything left out would still show the former course.
void EnrolledCourseCard::bind(const Course &course)
{
    // The picture is replaced only for a different address; a reload of the same course keeps the
    // image widget it has.
    if (course.thumbnailUrl != image_->url()) {
        auto *image = new NetworkImage(course.thumbnailUrl, placeholderImage());
        image->setFit(NetworkImage::Fit::cover);
        image->setObjectName(QStringLiteral("courseThumbnail"));
        // replaceWidget takes the old image out of the layout and returns its layout item, which
        // the caller must delete. The old widget itself is not deleted by that, so it goes in a
        // second step, and image_ may change only after both.
        delete picture_->replaceWidget(image_, image);
        delete image_;
        image_ = image;
        // Under the pills, as the first picture was.
        image_->lower();
        // A layout shows a widget added to a visible parent only later, from the event loop;
        // showing it here avoids a gap. In a hidden card the image appears together with the card.
        if (isVisible())
            image_->show();
    }
    // Both buttons read course_ when clicked, so they follow the new course without being
    // connected again.
    course_ = course;
    language_->setText(course.language.isEmpty() ? QStringLiteral("Online Course") : displayText(course.language));
    const bool completed = CoursesRules::completed(course.progress);
    // The pill is made or deleted only when the state changes, so binding two completed courses in
    // a row keeps one pill.
    if (completed && !completed_) {
        completed_ = badgeLabel(QStringLiteral("✓ Completed"), Fonts::inter(10, QFont::ExtraBold), Qt::white, green, 10, 4, 10);
        completed_->setObjectName(QStringLiteral("completedPill"));
        // Index 0 is the language pill and index 1 the stretch, so the new pill lands between them
        // and stays at the left.
        pills_->insertWidget(1, completed_);
        if (isVisible())
            completed_->show();
    } else if (!completed && completed_) {
        delete completed_;
        // A deleted widget leaves its layout by itself, but the pointer has to be cleared, or the
        // next completed course would find a dangling one and add no pill.
        completed_ = nullptr;
    }
    const QString title = displayText(course.title);
    setAccessibleName(nameOf(course));
    title_->setText(title);
    teacher_->setText(course.teacherName);
    // The text is not limited while the bar is: a progress of 1.2 reads 120% beside a full bar.
    progress_->setValue(QStringLiteral("%1%").arg(CoursesRules::percentage(course.progress)));
    bar_->setFraction(CoursesRules::barFraction(course.progress));
    watched_->setText(CoursesRules::watchedLine(course.totalLessons, course.progress));
    // Three cards say the same words; the name tells them apart.
    play_->setAccessibleName(QStringLiteral("Continue Learning: ") + title);
    // A card in view stands laid out for its new course at once, as a new card does once shown.
    if (isVisible())
        layout()->activate();
}

// Hands over the whole course, so the player has its data from the start. Outside a navigation
// stack the click does nothing.
void EnrolledCourseCard::continueLearning()
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(StudentPages::coursePlayer(course_));
}

void EnrolledCourseCard::askDoubt()
{
    // The doubt form gets only the id, not the course as the player does.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new StudentDoubtCreateScreen(course_.id));
}

// Sets up the page background and the loading view. The page itself is built by buildPage from
// each reply, so nothing here depends on the courses.
StudentCoursesScreen::StudentCoursesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StudentCoursesScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new AsyncView<QList<Course>>(
        [] { return StudentApi::myCourses(); },
        [this](const QList<Course> &courses, const auto &) { return buildPage(courses); },
        this);
    layout->addWidget(view_);
}

// Builds the page for one reply. Without courses the heading and the empty state stand in a scroll
// area of their own; otherwise the heading becomes the grid's header and scrolls with the cards.
QWidget *StudentCoursesScreen::buildPage(const QList<Course> &courses)
{
    QWidget *header = buildHeader();
    if (courses.isEmpty()) {
        // The grid of an earlier reply may still exist at this point, so grid() has to be told
        // that the new page has none.
        grid_ = nullptr;
        auto *page = new PageColumn;
        page->column()->addWidget(header);
        page->column()->addSpacing(20);
        page->column()->addWidget(buildEmptyState());
        page->column()->addStretch(1);
        QScrollArea *scroll = pageScroll(page);
        scroll->setObjectName(QStringLiteral("coursesScroll"));
        return scroll;
    }
    // The grid is the page: the heading scrolls above its cards.
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addSpacing(20);
    CardGrid *grid = buildGrid(courses);
    grid->setHeader(top);
    return grid;
}

QWidget *StudentCoursesScreen::buildHeader()
{
    auto *titles = new QWidget;
    auto *lines = new QVBoxLayout(titles);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    QLabel *title = plainLabel(QStringLiteral("My Enrolled Courses"), Fonts::spaced(Fonts::inter(24, QFont::Black), -0.5), dark);
    title->setObjectName(QStringLiteral("coursesTitle"));
    lines->addWidget(title);
    lines->addWidget(wrappedLabel(QStringLiteral("Access all your purchased subjects and video syllabus packages"),
                                  Fonts::inter(11.5, QFont::DemiBold), grey));

    ClickPanel *browse = actionButton(QStringLiteral("add_rounded"), QStringLiteral("Browse More Courses"),
                                    ButtonLook{Qt::white, accent, lineGrey, 20, 12, QMargins(16, 10, 16, 10)});
    browse->setObjectName(QStringLiteral("browseMoreCourses"));
    // Keeps the button at its own size instead of letting the box stretch it.
    browse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(browse, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::explore); });

    auto *block = new FlipBox(600, 16, 12);
    block->box()->addWidget(titles, 1);
    block->box()->addWidget(browse, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return block;
}

// The card shown in place of the grid. Its button leads to the same explore tab as the one in the
// heading, which stays on the page above it.
QWidget *StudentCoursesScreen::buildEmptyState()
{
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addWidget(iconTile(QStringLiteral("menu_book_outlined"), 56, 28, lightBlue, accent, 16), 0, Qt::AlignHCenter);
    lines->addSpacing(16);
    lines->addWidget(plainLabel(QStringLiteral("No Enrolled Courses Found"), Fonts::inter(18, QFont::Black), dark), 0,
                     Qt::AlignHCenter);
    lines->addSpacing(6);
    lines->addWidget(plainLabel(QStringLiteral("You have not enrolled in any courses yet."), Fonts::inter(12), grey), 0,
                     Qt::AlignHCenter);
    lines->addSpacing(20);
    ClickPanel *browse = actionButton(QString(), QStringLiteral("Browse Courses Catalog"),
                                    ButtonLook{accent, Qt::white, QColor(), 20, 12, QMargins(24, 12, 24, 12)});
    browse->setObjectName(QStringLiteral("browseCatalog"));
    browse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(browse, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::explore); });
    lines->addWidget(browse, 0, Qt::AlignHCenter);
    auto *card = new CardContainer(content, QMargins(24, 48, 24, 48));
    card->setCornerRadius(24);
    card->setObjectName(QStringLiteral("coursesEmpty"));
    return card;
}

// Connects the courses, the binder and the grid, and remembers the grid for grid().
CardGrid *StudentCoursesScreen::buildGrid(const QList<Course> &courses)
{
    auto *grid = new CardGrid(&CoursesRules::columnsFor, gridGap);
    // The grid is given as the parent, so that the records last as long as the grid whose binder
    // points to them.
    auto *records = new CardRecords<Course>(nullptr, &EnrolledCourseCard::kindOf, grid);
    records->setTexts(&EnrolledCourseCard::nameOf);
    records->setRecords(courses);
    // The records are filled before the grid receives them, so it starts with the complete list.
    grid->setModel(records, std::make_unique<EnrolledCourseCards>(records));
    grid->setObjectName(QStringLiteral("coursesGrid"));
    grid->setAccessibleName(QStringLiteral("My Enrolled Courses"));
    // Passed as a function rather than a fixed value, so the padding can be worked out from the
    // grid's current state whenever it is asked for.
    grid->setPadding([grid] { return Responsive::forWidget(grid).pagePadding(); });
    grid_ = grid;
    return grid;
}
