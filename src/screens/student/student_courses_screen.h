#pragma once

#include "models/course.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CaptionedFigure;
class ClickPanel;
class ElidedLabel;
class LimitedText;
class NetworkImage;
class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace TestsViews {
class LinearBar;
}

// The student frame's "Courses" destination: the enrolled courses as a grid
// of cards, each opening the lesson player or the doubt form for its course.
// The page only shows; progress made elsewhere shows on the next load. With
// courses the grid is the page, its heading scrolling above the cards.
class StudentCoursesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentCoursesScreen(QWidget *parent = nullptr);

    AsyncView<QList<Course>> *asyncView() const { return view_; }
    // The grid of the shown reply, or nullptr.
    CardGrid *grid() const { return grid_; }

private:
    QWidget *buildPage(const QList<Course> &courses);
    QWidget *buildHeader();
    QWidget *buildEmptyState();
    CardGrid *buildGrid(const QList<Course> &courses);

    AsyncView<QList<Course>> *view_;
    QPointer<CardGrid> grid_;
};

// One enrolled course: picture, pills, title, teacher, progress and the two
// ways on.
class EnrolledCourseCard : public QWidget
{
    Q_OBJECT

public:
    explicit EnrolledCourseCard(const Course &course, QWidget *parent = nullptr);

    // What a course's card reads as, made or not.
    static QString nameOf(const Course &course);
    // The kind of card a course takes: whether it shows the completed pill,
    // which a card re-bound within its kind keeps.
    static int kindOf(const Course &course);

    // Shows another course, as the grid reuses the card.
    void bind(const Course &course);
    const Course &course() const { return course_; }

private:
    QWidget *buildPicture();
    void continueLearning();
    void askDoubt();

    Course course_;
    QGridLayout *picture_ = nullptr;
    NetworkImage *image_ = nullptr;
    QHBoxLayout *pills_ = nullptr;
    QLabel *language_ = nullptr;
    QLabel *completed_ = nullptr;
    LimitedText *title_ = nullptr;
    ElidedLabel *teacher_ = nullptr;
    CaptionedFigure *progress_ = nullptr;
    TestsViews::LinearBar *bar_ = nullptr;
    QLabel *watched_ = nullptr;
    ClickPanel *play_ = nullptr;
};
