/*
 * Shows the course catalogue as a painted list under a panel with a search field and medium chips.
 * A submitted search, a clicked chip and Retry go through fetchCourses(), which gives the view a
 * load holding its own copies of the medium and the text. The reply reaches showCatalogue(), which
 * fills the model, keeps the mediums for the chips and puts the list into a new holder. The list,
 * its model and the empty page are made once and reused for later replies, so the list and the
 * empty page must be moved back to the screen before a holder is deleted.
 */
#include "screens/public/public_courses_screen.h"

#include "screens/public/info_pages.h"
#include "screens/public/public_views.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "widgets/async_view.h"
#include "widgets/empty_state.h"
#include "widgets/failure_view.h"
#include "widgets/filter_chips.h"
#include "widgets/picture_cache.h"
#include "widgets/search_field.h"
#include "widgets/service_text.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The gap belongs to the row and lies below its card, so a row is 140 + 14 = 154 pixels high.
constexpr int rowGap = 14;
constexpr int maxRowWidth = 860;

// Hands the course's id from data() to open(), which then needs no cast of the model.
enum Role { courseRole = Qt::UserRole + 1 };

// Paints each course row; its picture is asked for only while the row is shown.
class CourseRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Centres the card with at least 16 pixels at each side, up to the maximum width. A row 1000
    // wide gives min(968, 860) = 860 and an offset of 70; a row 400 wide gives 368 and 16.
    static QRect cardRect(const QRect &item)
    {
        const int width = std::min(item.width() - 32, maxRowWidth);
        return {item.left() + (item.width() - width) / 2, item.top(), width, CourseRowPainter::height};
    }

    // The height must stay the same for each row, since the list is told that its items are
    // uniform. The 320 does not set the card's width, which comes from the row's rectangle while
    // painting.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {320, CourseRowPainter::height + rowGap};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cast holds only while the view shows this model directly; a proxy model in between
        // would make it undefined behaviour.
        const auto *model = static_cast<const PublicCourseListModel *>(index.model());
        const PublicCourseItem &course = model->courses().at(index.row());
        const QRect card = cardRect(option.rect);
        const qreal ratio = painter->device()->devicePixelRatioF();
        // The cache is asked in device pixels, so the picture stays sharp on a dense screen: at a
        // ratio of 2 the 90 pixel box asks for 180.
        const QSize pictureSize = QSize(CourseRowPainter::thumbnail, CourseRowPainter::thumbnail) * ratio;
        QImage picture = PictureCache::instance().picture(course.thumbnail, pictureSize);
        // With the ratio set, those 180 pixels are drawn at 90 logical ones. On a null image, as
        // while the picture loads, this does nothing.
        picture.setDevicePixelRatio(ratio);
        CourseRowPainter::paint(painter, card, course, picture, option.state & QStyle::State_MouseOver,
                                option.state & QStyle::State_HasFocus);
    }
};

// The text comes by value, so a load lambda keeps its own captured copy and can run again with the
// same search.
QCoro::Task<CourseCatalogue> catalogueOf(std::optional<int> mediumId, QString search)
{
    return PublicApi::courses(mediumId, std::move(search));
}

} // namespace

// A reset tells the attached view to drop its selection and cached rows; an index taken before it
// must not be used afterwards.
void PublicCourseListModel::setCourses(QList<PublicCourseItem> courses)
{
    beginResetModel();
    courses_ = std::move(courses);
    endResetModel();
}

// Qt also asks for the rows under an item. The list is flat, so a valid parent has none.
int PublicCourseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(courses_.size());
}

// The delegate paints from courses() and not from here. These roles serve the view's keyboard
// search, screen readers, the tooltip and open().
QVariant PublicCourseListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= courses_.size())
        return {};
    const PublicCourseItem &course = courses_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return course.title + QStringLiteral(", ") + course.teacher + QStringLiteral(", ") + course.price;
    case Qt::ToolTipRole:
        return ServiceText::plainTip(course.title);
    case courseRole:
        return course.id;
    default:
        return {};
    }
}

// The order matters: the panel sets `search_` and `chips_`, which showPanel() and the first load
// read, and the list and the empty page must exist before parkBody() touches them.
PublicCoursesScreen::PublicCoursesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PublicCoursesScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, QStringLiteral("Course Catalog"), PublicViews::pageGrey);
    page->addWidget(buildPanel());

    empty_ = buildEmpty();
    model_ = new PublicCourseListModel(this);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("courseList"));
    list_->setAccessibleName(QStringLiteral("Courses"));
    list_->setModel(model_);
    list_->setItemDelegate(new CourseRowDelegate(list_));
    list_->setUniformItemSizes(true);
    PublicViews::setUpCardList(list_, [this](const QModelIndex &index) { open(index); });
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    // Both widgets were made without a parent; from here the screen owns them until a holder takes
    // them over.
    parkBody();

    // `mediums_` is still empty, so the chips stay hidden until the first reply.
    showPanel();
    view_ = new AsyncView<CourseCatalogue>(
        [mediumId = mediumId_, search = search_->query()] { return catalogueOf(mediumId, search); },
        [this](const CourseCatalogue &catalogue, const auto &) { return showCatalogue(catalogue); });
    view_->setLoadingLook(&InfoPages::spinnerPage);
    // A failed connection reads in the platform's words here.
    view_->setFailureWords([](const std::exception_ptr &failure) { return errorText(failure); });
    // The guarded pointer makes Retry do nothing once the screen is gone.
    view_->setFailureLook([self = QPointer(this)](const QString &message, const std::function<void()> &) {
        // Retry searches for what the field holds now, as a new search does.
        return failureView(QStringLiteral("error_outline_rounded"), QStringLiteral("Error: ") + message,
                           QStringLiteral("Retry"), [self] { if (self) self->fetchCourses(); },
                           QStringLiteral("coursesError"));
    });
    // The holder of the last catalogue goes when the spinner or a failure
    // takes its place; the list must not go with it.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        // In the loaded phase the holder from showCatalogue() has the list, and parking it then
        // would leave the page blank.
        if (phase != AsyncViewBase::Phase::loaded)
            parkBody();
    });
    page->addWidget(view_, 1);
}

// Ownership follows setParent(), so a holder deleted afterwards no longer takes the two widgets
// with it. Parking them twice does no harm.
void PublicCoursesScreen::parkBody()
{
    empty_->hide();
    empty_->setParent(this);
    list_->hide();
    list_->setParent(this);
}

QWidget *PublicCoursesScreen::buildPanel()
{
    const PublicViews::SearchPanel parts =
        PublicViews::searchPanel(QStringLiteral("catalogPanel"), QStringLiteral("Search courses by title, topic or instructor..."), QStringLiteral("Mediums"));
    search_ = parts.search;
    chips_ = parts.chips;
    connect(search_, &SearchField::submitted, this, [this] { fetchCourses(); });
    connect(chips_, &FilterChips::chipClicked, this, &PublicCoursesScreen::selectChip);
    return parts.panel;
}

QWidget *PublicCoursesScreen::buildEmpty()
{
    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->addStretch(1);
    auto *empty = new EmptyState(QStringLiteral("school_outlined"), QStringLiteral("No courses found"),
                                 QStringLiteral("Try searching with different keywords or medium filters."));
    empty->setObjectName(QStringLiteral("coursesEmpty"));
    centre->addWidget(empty, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}

// The id is copied out before the signal, because a listener that resets the model would leave
// `index` stale.
void PublicCoursesScreen::open(const QModelIndex &index)
{
    const QString courseId = index.data(courseRole).toString();
    Q_EMIT courseOpened(courseId);
    PublicViews::openCourse(this, courseId);
}

// Chips are shifted by one against `mediums_`: chip 3 stands for mediums_[2]. value() gives a
// default entry instead of reading past the end.
void PublicCoursesScreen::selectChip(int index)
{
    // The first chip is "All Mediums".
    mediumId_ = index <= 0 ? std::nullopt : mediums_.value(index - 1).id;
    fetchCourses();
}

void PublicCoursesScreen::fetchCourses()
{
    // The chips are brought up to date before the reply comes, so a click shows at once.
    showPanel();
    // The lambda holds copies, not the members, so a new one must be set before reload();
    // otherwise the former medium and text would be asked for again.
    view_->setLoad([mediumId = mediumId_, search = search_->query()] { return catalogueOf(mediumId, search); });
    // Another medium or search: the new courses from the first.
    view_->reload(AsyncViewBase::Place::top);
}

QWidget *PublicCoursesScreen::showCatalogue(const CourseCatalogue &catalogue)
{
    QList<PublicCourseItem> courses;
    courses.reserve(catalogue.courses.size());
    for (const PublicCourse &course : catalogue.courses)
        courses.push_back(PublicCourseItem::fromCatalogue(course));
    model_->setCourses(std::move(courses));
    // The mediums must be stored before showPanel(), which builds the chips from them.
    mediums_ = catalogue.mediums;
    showPanel();

    // The list and its model outlive a load: each load's holder takes them
    // over from the one before, which the view then lets go.
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(empty_);
    layout->addWidget(list_);
    // Either widget may still carry the explicit hide from parkBody(), which a layout does not
    // undo, so the one to show has to be made visible here.
    const bool none = model_->rowCount() == 0;
    empty_->setVisible(none);
    list_->setVisible(!none);
    return holder;
}

void PublicCoursesScreen::showPanel()
{
    search_->updateClear();
    if (mediums_.isEmpty()) {
        chips_->hide();
        return;
    }
    QStringList labels{QStringLiteral("All Mediums")};
    // Without a medium the first chip is selected. Otherwise the search starts at -1 and takes the
    // position plus one, so the second medium gives 2. A chosen medium that the latest reply lacks
    // leaves -1; of two with the same id the last wins.
    int selected = mediumId_ ? -1 : 0;
    for (qsizetype i = 0; i < mediums_.size(); ++i) {
        labels << mediums_.at(i).name;
        if (mediumId_ && mediums_.at(i).id == mediumId_)
            selected = int(i + 1);
    }
    chips_->setChips(labels, selected);
    chips_->show();
}
