#pragma once

#include "screens/public/public_course_item.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class PageTitleBar;
class QListView;
class QStackedWidget;

class FilterChips;
class SearchField;

// The catalogue's courses for a painted list: one row per course of the latest reply.
class PublicCourseListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setCourses(QList<PublicCourseItem> courses);
    const QList<PublicCourseItem> &courses() const { return courses_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<PublicCourseItem> courses_;
};

// The public course catalogue: a search field, the mediums as filter chips
// and the service's courses. The public frame, the home page and the
// student's "Explore" destination show it.
class PublicCoursesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicCoursesScreen(QWidget *parent = nullptr);

    std::optional<int> selectedMedium() const { return mediumId_; }

Q_SIGNALS:
    // A course card was tapped; `courseId` is the text form of its "id".
    void courseOpened(const QString &courseId);

private:
    struct Medium
    {
        std::optional<int> id;
        QString name;
    };

    QCoro::Task<> fetchCourses();
    // Shows the state: the spinner, the failure, the empty list or the courses.
    void build();
    void selectChip(int index);
    void open(const QModelIndex &index);
    QWidget *buildPanel();
    QWidget *buildEmpty();

    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<int> mediumId_;
    QList<Medium> mediums_;
    // Only the newest load may change the page.
    quint64 generation_ = 0;

    SearchField *search_ = nullptr;
    FilterChips *chips_ = nullptr;
    QStackedWidget *body_ = nullptr;
    QWidget *spinner_ = nullptr;
    QWidget *failure_ = nullptr;
    QWidget *empty_ = nullptr;
    QListView *list_ = nullptr;
    PublicCourseListModel *model_ = nullptr;
};
