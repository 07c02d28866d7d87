#include "screens/public/public_courses_screen.h"

#include "screens/public/info_pages.h"
#include "screens/public/public_views.h"
#include "services/api_exception.h"
#include "services/public_api.h"
#include "widgets/empty_state.h"
#include "widgets/failure_view.h"
#include "widgets/filter_chips.h"
#include "widgets/picture_cache.h"
#include "widgets/search_field.h"
#include "widgets/service_text.h"
#include "widgets/spinner.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int rowGap = 14;
constexpr int maxRowWidth = 860;

enum Role { courseRole = Qt::UserRole + 1 };

// Paints each course row; its picture is asked for only while the row is shown.
class CourseRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect cardRect(const QRect &item)
    {
        const int width = std::min(item.width() - 32, maxRowWidth);
        return {item.left() + (item.width() - width) / 2, item.top(), width, CourseRowPainter::height};
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {320, CourseRowPainter::height + rowGap};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *model = static_cast<const PublicCourseListModel *>(index.model());
        const PublicCourseItem &course = model->courses().at(index.row());
        const QRect card = cardRect(option.rect);
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QSize pictureSize = QSize(CourseRowPainter::thumbnail, CourseRowPainter::thumbnail) * ratio;
        QImage picture = PictureCache::instance().picture(course.thumbnail, pictureSize);
        picture.setDevicePixelRatio(ratio);
        CourseRowPainter::paint(painter, card, course, picture, option.state & QStyle::State_MouseOver,
                                option.state & QStyle::State_HasFocus);
    }
};

} // namespace

void PublicCourseListModel::setCourses(QList<PublicCourseItem> courses)
{
    beginResetModel();
    courses_ = std::move(courses);
    endResetModel();
}

int PublicCourseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(courses_.size());
}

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

PublicCoursesScreen::PublicCoursesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PublicCoursesScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, QStringLiteral("Course Catalog"), PublicViews::pageGrey);
    page->addWidget(buildPanel());

    body_ = new QStackedWidget;
    spinner_ = InfoPages::spinnerPage();
    body_->addWidget(spinner_);
    empty_ = buildEmpty();
    body_->addWidget(empty_);

    model_ = new PublicCourseListModel(this);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("courseList"));
    list_->setAccessibleName(QStringLiteral("Courses"));
    list_->setModel(model_);
    list_->setItemDelegate(new CourseRowDelegate(list_));
    list_->setUniformItemSizes(true);
    PublicViews::setUpCardList(list_, [this](const QModelIndex &index) { open(index); });
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    body_->addWidget(list_);
    page->addWidget(body_, 1);

    fetchCourses();
}

QWidget *PublicCoursesScreen::buildPanel()
{
    const PublicViews::SearchPanel parts =
        PublicViews::searchPanel(QStringLiteral("catalogPanel"), QStringLiteral("Search courses by title, topic or instructor..."), QStringLiteral("Mediums"));
    search_ = parts.search;
    chips_ = parts.chips;
    connect(search_, &SearchField::submitted, this, [this] { fetchCourses(); });
    connect(chips_, &FilterChips::chipTapped, this, &PublicCoursesScreen::selectChip);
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

void PublicCoursesScreen::open(const QModelIndex &index)
{
    const QString courseId = index.data(courseRole).toString();
    Q_EMIT courseOpened(courseId);
    PublicViews::openCourse(this, courseId);
}

void PublicCoursesScreen::selectChip(int index)
{
    // The first chip is "All Mediums".
    mediumId_ = index <= 0 ? std::nullopt : mediums_.value(index - 1).id;
    fetchCourses();
}

QCoro::Task<> PublicCoursesScreen::fetchCourses()
{
    const quint64 generation = ++generation_;
    loading_ = true;
    error_.reset();
    build();
    QPointer<PublicCoursesScreen> self(this);
    std::optional<Json::Object> reply;
    std::optional<QString> failure;
    try {
        reply = co_await PublicApi::courses(mediumId_, search_->query());
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // A newer search or filter has started: this answer is out of date.
    if (!self || generation != self->generation_)
        co_return;
    if (reply) {
        QList<PublicCourseItem> courses;
        const QList<const Json::Object *> objects = InfoPages::objectsAt(*reply, "courses");
        courses.reserve(objects.size());
        for (const Json::Object *course : objects)
            courses.push_back(PublicCourseItem::fromCatalogue(*course));
        model_->setCourses(std::move(courses));
        mediums_.clear();
        for (const Json::Object *medium : InfoPages::objectsAt(*reply, "mediums")) {
            Medium entry;
            const Json::Value *id = Json::field(*medium, "id");
            if (id && id->is_int64())
                entry.id = int(id->get_int64());
            else if (id && id->is_uint64())
                entry.id = int(id->get_uint64());
            entry.name = InfoPages::textOr(*medium, "name");
            mediums_.push_back(entry);
        }
    }
    error_ = std::move(failure);
    loading_ = false;
    build();
}

void PublicCoursesScreen::build()
{
    search_->updateClear();
    if (mediums_.isEmpty()) {
        chips_->hide();
    } else {
        QStringList labels{QStringLiteral("All Mediums")};
        int selected = mediumId_ ? -1 : 0;
        for (qsizetype i = 0; i < mediums_.size(); ++i) {
            labels << mediums_.at(i).name;
            if (mediumId_ && mediums_.at(i).id == mediumId_)
                selected = int(i + 1);
        }
        chips_->setChips(labels, selected);
        chips_->show();
    }

    if (loading_) {
        body_->setCurrentWidget(spinner_);
    } else if (error_) {
        QWidget *failure = failureView(QStringLiteral("error_outline_rounded"), QStringLiteral("Error: ") + *error_,
                                       QStringLiteral("Retry"), [this] { fetchCourses(); },
                                       QStringLiteral("coursesError"));
        PublicViews::showFailure(body_, failure_, failure);
    } else if (model_->rowCount() == 0) {
        body_->setCurrentWidget(empty_);
    } else {
        body_->setCurrentWidget(list_);
    }
}
