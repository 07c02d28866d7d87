#pragma once

#include "models/course.h"
#include "screens/teacher/curriculum_lesson_row.h"
#include "widgets/card_grid.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

namespace CurriculumViews {

// The chapters under a header (the curriculum's figures), 12 pixels apart,
// each a card whose header folds its lessons away, with "Add Lecture to this
// Chapter" under them. The list scrolls itself and makes only the chapters
// near its view, re-binding those that leave it to those that come into it;
// a chapter's lessons stand in a grid of their own, no taller than the view,
// that makes only the rows near its own view.
class ChapterList : public CardGrid
{
    Q_OBJECT

public:
    using ActionsOf = std::function<LessonActions(const CourseLesson &lesson, const QString &chapterTitle)>;
    using AddLesson = std::function<void(const QString &chapterId)>;

    ChapterList(QList<CourseSectionModel> sections, QWidget *header, ActionsOf actions, AddLesson addLesson,
                QWidget *parent = nullptr);
    ~ChapterList() override;

    // The ids of the chapters the teacher closed; the list of the same
    // course loaded again closes them too, before its cards are made.
    QSet<QString> closedChapters() const;
    void closeChapters(const QSet<QString> &ids);

    struct Measures;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The lessons' rows of a chapter at a row width.
    struct Rows
    {
        int width = -1;
        RowSums sums;
    };

    QWidget *makeCard(int index, QWidget *parent);
    // Shows the chapter at the index on a card made for another.
    void bindCard(int index, QWidget *card);
    int cardHeight(int index, int width) const;
    int lessonHeight(int chapter, int lesson, int width) const;
    const RowSums &rowsOf(int chapter, int width) const;

    QList<CourseSectionModel> sections_;
    ActionsOf actions_;
    AddLesson addLesson_;
    std::unique_ptr<Measures> measures_;
    // A width each lesson's title stays within on one line, or -1 when it
    // may need more; the same of each chapter's title.
    QList<QList<qreal>> titleWidths_;
    QList<qreal> chapterTitleWidths_;
    QSet<int> closed_;
    mutable QHash<int, Rows> rows_;
    int room_ = -1;
};

} // namespace CurriculumViews
