#pragma once

#include "screens/public/public_course_item.h"
#include "widgets/async_view.h"

#include <QAbstractListModel>
#include <QList>
#include <QWidget>

#include <optional>

class PageTitleBar;
class QListView;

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
    AsyncViewBase *asyncView() const { return view_; }

Q_SIGNALS:
    // A course card was clicked; `courseId` is the text form of its "id".
    void courseOpened(const QString &courseId);

private:
    // Loads the catalogue for the search text and the medium as they are now.
    void fetchCourses();
    // The search field's cross and the chips for the mediums last loaded.
    void showPanel();
    QWidget *showCatalogue(const CourseCatalogue &catalogue);
    // Keeps the list and the empty page hidden on the screen itself.
    void parkBody();
    void selectChip(int index);
    void open(const QModelIndex &index);
    QWidget *buildPanel();
    QWidget *buildEmpty();

    std::optional<int> mediumId_;
    QList<CatalogueMedium> mediums_;

    SearchField *search_ = nullptr;
    FilterChips *chips_ = nullptr;
    AsyncView<CourseCatalogue> *view_ = nullptr;
    QWidget *empty_ = nullptr;
    QListView *list_ = nullptr;
    PublicCourseListModel *model_ = nullptr;
};
