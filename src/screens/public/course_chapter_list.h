#pragma once

#include "models/course_detail.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

// The chapters of the public course page, one card each, 10 pixels apart:
// a head with the chapter's title and lecture count that opens the card to
// its lectures, closed at first. It stands in the page as tall as its cards,
// up to the page's visible height, and makes only the cards near its view
// (those leaving it show the chapters coming into it); an open chapter's
// lectures stand in a grid of their own, no taller than that, which makes
// only the rows near its own view.
class CourseChapterList : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    using Clicked = std::function<void(const CourseDetailLesson &)>;

    CourseChapterList(QList<CourseDetailSection> sections, Clicked clicked, QWidget *parent = nullptr);
    ~CourseChapterList() override;

    struct Measures;

private:
    // A chapter's lectures at a row width.
    struct Rows
    {
        int width = -1;
        RowSums sums;
    };

    class Lectures;

    QWidget *make(int index, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int index, QWidget *card) override;
    // The chapter's lectures, on a grid of their own.
    QWidget *lecturesOf(int index) const;
    int cardHeight(int index, int width) const override;
    int lessonHeight(int chapter, int lesson, int width) const;
    const RowSums &rowsOf(int chapter, int width) const;

    CardRecords<CourseDetailSection> sections_{nullptr};
    Clicked clicked_;
    std::unique_ptr<Measures> measures_;
    // A width each title stays within on one line, or -1 when it may need more.
    QList<QList<qreal>> lessonTitleWidths_;
    QList<qreal> chapterTitleWidths_;
    QSet<int> open_;
    mutable QHash<int, Rows> rows_;
};
