#include "screens/public/public_roadmap_screen.h"

#include "config.h"
#include "screens/public/info_pages.h"
#include "screens/public/public_views.h"
#include "services/api_exception.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/card_container.h"
#include "widgets/limited_text.h"
#include "widgets/navigation_stack.h"
#include "widgets/network_image.h"
#include "widgets/page_title_bar.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

const QColor darkBlue(0x0B1F5C);
const QColor amber(0xFBBF24);
const QColor tileBorder(0xE2E8F0);

// A heading on the left and a count on the right.
QWidget *sectionHeading(const QString &title, const QString &count)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 24, 0, 12);
    layout->setSpacing(12);
    layout->addWidget(label(title, Fonts::jakarta(17, QFont::ExtraBold), ink, true), 1);
    QLabel *shown = label(count, Fonts::inter(12.5, QFont::Bold), brandBlue);
    shown->setObjectName(QStringLiteral("sectionCount"));
    layout->addWidget(shown, 0, Qt::AlignVCenter);
    return row;
}

// A branch of the node: a white rounded tile 1.25 times as wide as it is
// high, a folder at the top and the name over the course count at the bottom.
class BranchTile : public PaintedButton
{
public:
    BranchTile(const QString &name, const QString &coursesCount)
    {
        setObjectName(QStringLiteral("branchTile"));
        setText(name);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);

        // The content lies on a child of its own: a layout on the tile would
        // decide its height in place of the tile's proportion.
        content_ = new QWidget(this);
        auto *column = new QVBoxLayout(content_);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(4);
        auto *folder = new QLabel;
        folder->setFixedSize(40, 40);
        folder->setAlignment(Qt::AlignCenter);
        folder->setPixmap(Icons::pixmap(QStringLiteral("folder_rounded"), brandBlue, 24, devicePixelRatioF()));
        folder->setStyleSheet(QStringLiteral("background: #EFF6FF; border-radius: 10px;"));
        column->addWidget(folder, 0, Qt::AlignLeft);
        column->addStretch(1);
        auto *title = new LimitedText(name, Fonts::inter(14, QFont::Bold), ink, 2);
        title->setObjectName(QStringLiteral("branchName"));
        column->addWidget(title);
        QLabel *count = label(coursesCount + QStringLiteral(" Courses"), Fonts::inter(12, QFont::DemiBold), slate);
        count->setObjectName(QStringLiteral("branchCount"));
        column->addWidget(count);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width / 1.25); }
    QSize sizeHint() const override { return {200, 160}; }
    QSize minimumSizeHint() const override { return {120, 96}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        content_->setGeometry(rect());
        PaintedButton::resizeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Panel::paintPanel(painter, QRectF(rect()),
                          PanelLook{isDown() ? QColor(0xF8FAFC) : QColor(Qt::white), underMouse() ? QColor(0xBFDBFE) : tileBorder, 16});
        paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 14, brandBlue);
    }

    void enterEvent(QEnterEvent *event) override
    {
        update();
        PaintedButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        PaintedButton::leaveEvent(event);
    }

private:
    QWidget *content_;
};

// The course's picture, or a pale box with a graduation cap while it cannot be shown.
QWidget *coursePicture(const QString &address)
{
    auto *placeholder = new QLabel;
    placeholder->setObjectName(QStringLiteral("coursePicturePlaceholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setPixmap(Icons::pixmap(QStringLiteral("school_rounded"), QColor(0x94A3B8), 28, placeholder->devicePixelRatioF()));
    placeholder->setStyleSheet(QStringLiteral("#coursePicturePlaceholder { background: #F1F5F9; border-radius: 12px; }"));
    auto *picture = new NetworkImage(address, placeholder);
    picture->setObjectName(QStringLiteral("coursePicture"));
    picture->setFixedSize(80, 80);
    picture->setCornerRadius(12);
    return picture;
}

// A course card that opens the course's page: the card as it is drawn, under
// a button that takes the clicks, the keys and the accessibility press.
class CourseButton : public PaintedButton
{
public:
    CourseButton(QWidget *card, const QString &title)
        : ring_(new Ring(this))
    {
        setObjectName(QStringLiteral("roadmapCourseButton"));
        setText(title);
        setAccessibleName(title);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        card->setAttribute(Qt::WA_TransparentForMouseEvents);
        ring_->raise();
    }

protected:
    void paintEvent(QPaintEvent *) override {}
    void resizeEvent(QResizeEvent *event) override
    {
        ring_->setGeometry(rect());
        PaintedButton::resizeEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        PaintedButton::focusInEvent(event);
        ring_->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        PaintedButton::focusOutEvent(event);
        ring_->update();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space is the button's own; Enter opens the course as well.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        PaintedButton::keyPressEvent(event);
    }

private:
    // The focus ring, above the card that covers the button.
    class Ring : public QWidget
    {
    public:
        explicit Ring(CourseButton *button)
            : QWidget(button)
            , button_(button)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            button_->paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), CardContainer::radius - 1, brandBlue);
        }

    private:
        CourseButton *button_;
    };

    Ring *ring_;
};

QWidget *courseCard(const RoadmapCourse &course)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    const QString &thumbnail = course.thumbnail;
    row->addWidget(coursePicture(resolveImageUrl(thumbnail.isEmpty() ? Config::stockCoursePhoto() : thumbnail)), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *title = new LimitedText(course.title, Fonts::inter(15, QFont::Bold), ink, 2);
    title->setObjectName(QStringLiteral("courseTitle"));
    column->addWidget(title);
    QLabel *teacher = label(course.teacherName, Fonts::inter(12.5, QFont::DemiBold), slate);
    teacher->setObjectName(QStringLiteral("courseTeacher"));
    column->addWidget(teacher);
    column->addStretch(1);
    auto *priceRow = new QHBoxLayout;
    QLabel *price = label(QString::fromUtf8("₹") + course.effectivePrice,
                          Fonts::jakarta(16, QFont::ExtraBold), ink);
    price->setObjectName(QStringLiteral("coursePrice"));
    priceRow->addWidget(price, 1);
    QLabel *enroll = label(QStringLiteral("Enroll >"), Fonts::inter(13, QFont::Bold), brandBlue);
    priceRow->addWidget(enroll, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(priceRow);
    row->addLayout(column, 1);

    auto *card = new CardContainer(content, 16);
    card->setObjectName(QStringLiteral("roadmapCourse"));
    return card;
}

} // namespace

PublicRoadmapScreen::PublicRoadmapScreen(QString mediumSlug, std::optional<QString> nodeSlug, std::optional<QString> nodeName,
                                         QWidget *parent)
    : QWidget(parent)
    , mediumSlug_(std::move(mediumSlug))
    , nodeSlug_(std::move(nodeSlug))
    , nodeName_(std::move(nodeName))
    , bar_(new PageTitleBar(QString()))
{
    setObjectName(QStringLiteral("PublicRoadmapScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, bar_, QColor(0xF1F5F9));
    view_ = new AsyncView<RoadmapPage>([medium = mediumSlug_, node = nodeSlug_] { return PublicApi::roadmap(medium, node); },
                                       [this](const RoadmapPage &data, const auto &) {
                                           bar_->setTitle(data.title());
                                           return buildPage(data);
                                       });
    view_->setLoadingLook([this] {
        bar_->setTitle(waitingTitle());
        return InfoPages::spinnerPage();
    });
    view_->setFailureWords([](const std::exception_ptr &failure) {
        return errorText(failure).remove(QLatin1String("Exception: "));
    });
    view_->setFailureLook([this](const QString &message, const std::function<void()> &retry) {
        bar_->setTitle(waitingTitle());
        return buildFailure(message, retry);
    });
    page->addWidget(view_, 1);
}

QString PublicRoadmapScreen::waitingTitle() const
{
    return nodeName_.value_or(QStringLiteral("Academic Roadmap"));
}

QWidget *PublicRoadmapScreen::buildPage(const RoadmapPage &data)
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column);
    scroll->setObjectName(QStringLiteral("roadmapContent"));

    if (!data.breadcrumbs.isEmpty()) {
        column->addWidget(buildBreadcrumbs(data.breadcrumbs));
        column->addSpacing(14);
    }
    column->addWidget(buildHero(data));

    const QList<RoadmapBranch> &branches = data.branches;
    if (!branches.isEmpty()) {
        column->addWidget(sectionHeading(QStringLiteral("Academic Pathways & Branches"),
                                         QString::number(branches.size()) + QStringLiteral(" Branches")));
        column->addWidget(buildBranches(branches));
    }
    const QList<RoadmapCourse> &courses = data.courses;
    if (!courses.isEmpty()) {
        column->addWidget(sectionHeading(QStringLiteral("Available Specialized Courses"),
                                         QString::number(courses.size()) + QStringLiteral(" Available")));
        column->addWidget(buildCourses(courses));
    }
    column->addStretch(1);
    return scroll;
}

QWidget *PublicRoadmapScreen::buildBreadcrumbs(const QStringList &crumbs)
{
    auto *box = new Panel(PanelLook{Qt::white, tileBorder, 14}, QMargins(4, 2, 4, 2));
    box->setObjectName(QStringLiteral("breadcrumbs"));

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *rowWidget = new QWidget;
    rowWidget->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(6);
    row->addWidget(iconLabel(QStringLiteral("home_rounded"), 18, slate));
    row->addWidget(label(QStringLiteral("Home"), Fonts::inter(13, QFont::DemiBold), slate));
    for (qsizetype i = 0; i < crumbs.size(); ++i) {
        const bool last = i == crumbs.size() - 1;
        row->addWidget(iconLabel(QStringLiteral("chevron_right_rounded"), 18, QColor(0x94A3B8)));
        QLabel *crumb = label(crumbs.at(i), Fonts::inter(13, last ? QFont::ExtraBold : QFont::DemiBold),
                              last ? darkBlue : slate);
        crumb->setObjectName(QStringLiteral("breadcrumb"));
        row->addWidget(crumb);
    }
    row->addStretch(1);
    scroll->setWidget(rowWidget);
    scroll->setFixedHeight(rowWidget->sizeHint().height() + 2);
    box->column()->addWidget(scroll);
    return box;
}

QWidget *PublicRoadmapScreen::buildHero(const RoadmapPage &data)
{
    auto *hero = new QFrame;
    hero->setObjectName(QStringLiteral("roadmapHero"));
    hero->setStyleSheet(QStringLiteral("#roadmapHero { border-radius: 24px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                       " stop:0 #0B1F5C, stop:1 #1D4ED8); }"));
    auto *column = new QVBoxLayout(hero);
    column->setContentsMargins(22, 22, 22, 24);
    column->setSpacing(12);

    auto *pills = new QHBoxLayout;
    pills->setSpacing(8);
    auto *badge = new QFrame;
    badge->setObjectName(QStringLiteral("typeBadge"));
    badge->setStyleSheet(QStringLiteral("#typeBadge { background: rgba(251, 191, 36, 38); border-radius: 12px; }"));
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 5, 12, 5);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(iconLabel(QStringLiteral("auto_awesome_rounded"), 14, amber));
    QLabel *typeText = label(data.nodeType.toUpper(), Fonts::inter(11, QFont::ExtraBold), amber);
    typeText->setObjectName(QStringLiteral("typeBadgeText"));
    badgeRow->addWidget(typeText);
    pills->addWidget(badge);

    const QString mediumName = data.mediumName.value_or(QString());
    QLabel *mediumPill = label(mediumName, Fonts::inter(11, QFont::Bold), Qt::white);
    mediumPill->setObjectName(QStringLiteral("mediumPill"));
    mediumPill->setStyleSheet(QStringLiteral("#mediumPill { background: rgba(255, 255, 255, 38); border-radius: 12px;"
                                             " padding: 5px 12px; }"));
    mediumPill->setVisible(!mediumName.isEmpty());
    pills->addWidget(mediumPill);
    pills->addStretch(1);
    column->addLayout(pills);

    QLabel *heading = label(data.title(), Fonts::jakarta(26, QFont::ExtraBold), Qt::white, true);
    heading->setObjectName(QStringLiteral("heroTitle"));
    column->addWidget(heading);
    const QString &description = data.nodeDescription;
    QLabel *text = label(description.isEmpty() ? QStringLiteral("Explore comprehensive learning paths, subjects, and specialized "
                                                                "branches designed for academic excellence.")
                                               : description,
                         Fonts::inter(14, QFont::Normal), QColor(255, 255, 255, 204), true);
    text->setObjectName(QStringLiteral("heroDescription"));
    column->addWidget(text);
    return hero;
}

QWidget *PublicRoadmapScreen::buildBranches(const QList<RoadmapBranch> &branches)
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("branchGrid"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    for (qsizetype i = 0; i < branches.size(); ++i) {
        const RoadmapBranch &branch = branches.at(i);
        auto *tile = new BranchTile(branch.name, branch.coursesCount);
        connect(tile, &QAbstractButton::clicked, this, [this, branch] { openBranch(branch); });
        layout->addWidget(tile, int(i / 2), int(i % 2));
    }
    return grid;
}

QWidget *PublicRoadmapScreen::buildCourses(const QList<RoadmapCourse> &courses)
{
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (const RoadmapCourse &course : courses) {
        QWidget *card = courseCard(course);
        // A course without an id has no page to open.
        const QString id = course.id;
        if (id.isEmpty()) {
            column->addWidget(card);
            continue;
        }
        auto *button = new CourseButton(card, course.title);
        connect(button, &QAbstractButton::clicked, this, [this, id] { PublicViews::openCourse(this, id); });
        column->addWidget(button);
    }
    return list;
}

QWidget *PublicRoadmapScreen::buildFailure(const QString &message, const std::function<void()> &retry)
{
    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch(1);
    QLabel *text = label(message, Fonts::inter(14, QFont::DemiBold),
                         QColor(0xDC2626), true);
    text->setObjectName(QStringLiteral("roadmapError"));
    text->setAlignment(Qt::AlignCenter);
    centre->addWidget(text);
    centre->addSpacing(14);
    auto *button = new QPushButton(QStringLiteral("Retry"));
    button->setObjectName(QStringLiteral("roadmapRetry"));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, retry);
    centre->addWidget(button, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}

void PublicRoadmapScreen::openBranch(const RoadmapBranch &branch)
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack)
        return;
    stack->push(new PublicRoadmapScreen(mediumSlug_, branch.slug, branch.name));
}
