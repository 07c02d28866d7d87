#include "screens/student/student_courses_screen.h"

#include "screens/student/student_courses_rules.h"
#include "screens/student/student_doubt_create_screen.h"
#include "screens/student/student_shell.h"
#include "screens/student/student_tests_views.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/flip_box.h"
#include "widgets/navigation_stack.h"
#include "widgets/network_image.h"
#include "widgets/page_column.h"
#include "widgets/page_scroll.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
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

// Cards of one fixed height in 3, 2 or 1 columns by the grid's own width,
// 20 pixels apart; the grid is as tall as its rows.
class CourseGridLayout : public QLayout
{
public:
    explicit CourseGridLayout(QWidget *parent)
        : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~CourseGridLayout() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { items_.append(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int index) const override { return items_.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    QSize sizeHint() const override { return QSize(1050, heightForWidth(1050)); }
    QSize minimumSize() const override { return QSize(0, heightForWidth(300)); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int columns = CoursesRules::columnsFor(width);
        const int rows = (count() + columns - 1) / columns;
        return rows == 0 ? 0 : rows * cardHeight() + (rows - 1) * gap;
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        const int columns = CoursesRules::columnsFor(rect.width());
        const int width = (rect.width() - (columns - 1) * gap) / columns;
        for (int i = 0; i < items_.size(); ++i) {
            const int row = i / columns;
            const int column = i % columns;
            items_[i]->setGeometry(QRect(rect.x() + column * (width + gap), rect.y() + row * (cardHeight() + gap), width,
                                         cardHeight()));
        }
    }

private:
    static int cardHeight() { return CoursesRules::cardHeight(1.0); }
    static constexpr int gap = 20;
    QList<QLayoutItem *> items_;
};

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

QWidget *pictureArea(const Course &course)
{
    auto *area = new QWidget;
    area->setFixedHeight(160);
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    auto *image = new NetworkImage(course.thumbnailUrl, placeholderImage());
    image->setFit(NetworkImage::Fit::cover);
    image->setObjectName(QStringLiteral("courseThumbnail"));
    stack->addWidget(image, 0, 0);

    auto *pills = new QHBoxLayout;
    pills->setContentsMargins(12, 12, 12, 0);
    pills->setSpacing(6);
    const QString language = course.language.isEmpty() ? QStringLiteral("Online Course") : displayText(course.language);
    QLabel *languagePill = badgeLabel(language, Fonts::inter(10, QFont::ExtraBold), accent, QColor(255, 255, 255, 235), 10,
                                      4, 10);
    languagePill->setObjectName(QStringLiteral("languagePill"));
    pills->addWidget(languagePill);
    if (CoursesRules::completed(course.progress)) {
        QLabel *done = badgeLabel(QStringLiteral("✓ Completed"), Fonts::inter(10, QFont::ExtraBold), Qt::white, green, 10, 4, 10);
        done->setObjectName(QStringLiteral("completedPill"));
        pills->addWidget(done);
    }
    pills->addStretch(1);
    stack->addLayout(pills, 0, 0, Qt::AlignTop);
    return area;
}

} // namespace

// --- Card --------------------------------------------------------------------------

EnrolledCourseCard::EnrolledCourseCard(const Course &course, QWidget *parent)
    : QWidget(parent)
    , course_(course)
{
    setObjectName(QStringLiteral("enrolledCourseCard"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pictureArea(course));

    auto *below = new QVBoxLayout;
    below->setContentsMargins(18, 16, 18, 18);
    below->setSpacing(0);
    // A wrapped label lays its whole text out for every size hint and paint.
    QLabel *title = wrappedLabel(displayText(course.title), Fonts::inter(14.5, QFont::Black), dark);
    title->setObjectName(QStringLiteral("courseTitle"));
    title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2 + 2);
    below->addWidget(title);
    below->addSpacing(4);
    ElidedLabel *teacher = elidedLabel(course.teacherName, Fonts::inter(11.5), grey);
    teacher->setObjectName(QStringLiteral("courseTeacher"));
    below->addWidget(teacher);
    below->addSpacing(12);
    CaptionedFigure::Look look;
    look.caption = {Fonts::inter(11.5, QFont::DemiBold), grey};
    look.value = {Fonts::inter(11.5, QFont::Black), accent};
    look.arrangement = CaptionedFigure::Arrangement::captionLeft;
    look.spacing = -1;
    auto *progress = new CaptionedFigure(QStringLiteral("Course Progress"),
                                         QStringLiteral("%1%").arg(CoursesRules::percentage(course.progress)), look);
    progress->valueLabel()->setObjectName(QStringLiteral("coursePercent"));
    below->addWidget(progress);
    below->addSpacing(6);
    auto *bar = new TestsViews::LinearBar(7, accent, trackGrey);
    bar->setObjectName(QStringLiteral("courseProgressBar"));
    bar->setFraction(CoursesRules::barFraction(course.progress));
    below->addWidget(bar);
    below->addSpacing(5);
    QLabel *watched = plainLabel(CoursesRules::watchedLine(course.totalLessons, course.progress), Fonts::inter(11), grey);
    watched->setObjectName(QStringLiteral("courseWatched"));
    below->addWidget(watched);
    below->addStretch(1);

    ClickPanel *play = actionButton(QStringLiteral("play_arrow_rounded"), QStringLiteral("Continue Learning"),
                                  ButtonLook{accent, Qt::white, QColor(), 12, 12.5, QMargins(14, 11, 14, 11)});
    play->setObjectName(QStringLiteral("continueLearning"));
    // Three cards say the same words; the name tells them apart.
    play->setAccessibleName(QStringLiteral("Continue Learning: ") + course.title);
    connect(play, &QAbstractButton::clicked, this, &EnrolledCourseCard::continueLearning);
    below->addWidget(play);
    below->addSpacing(8);
    ClickPanel *doubt = actionButton(QStringLiteral("chat_bubble_outline_rounded"),
                                   QStringLiteral("Message Teacher / Ask Doubt"),
                                   ButtonLook{QColor(0xF8FAFC), dark, lineGrey, 12, 12.5, QMargins(14, 11, 14, 11)});
    doubt->setObjectName(QStringLiteral("askDoubt"));
    connect(doubt, &QAbstractButton::clicked, this, &EnrolledCourseCard::askDoubt);
    below->addWidget(doubt);
    column->addLayout(below, 1);

    auto *card = new CardContainer(content, 0);
    card->setCornerRadius(24);
    card->setShadow(8, QColor(15, 23, 42, 18));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

void EnrolledCourseCard::continueLearning()
{
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(StudentPages::coursePlayer(course_));
}

void EnrolledCourseCard::askDoubt()
{
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(new StudentDoubtCreateScreen(course_.id));
}

// --- Page --------------------------------------------------------------------------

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

QWidget *StudentCoursesScreen::buildPage(const QList<Course> &courses)
{
    QWidget *header = buildHeader();
    auto *page = new PageColumn;
    page->column()->addWidget(header);
    page->column()->addSpacing(20);
    page->column()->addWidget(courses.isEmpty() ? buildEmptyState() : buildGrid(courses));
    page->column()->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("coursesScroll"));
    return scroll;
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
    browse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(browse, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::explore); });

    auto *block = new FlipBox(600, 16, 12);
    block->box()->addWidget(titles, 1);
    block->box()->addWidget(browse, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return block;
}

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

QWidget *StudentCoursesScreen::buildGrid(const QList<Course> &courses)
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("coursesGrid"));
    auto *layout = new CourseGridLayout(grid);
    for (const Course &course : courses)
        layout->addWidget(new EnrolledCourseCard(course));
    return grid;
}
