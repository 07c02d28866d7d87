#pragma once

#include "models/course.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <memory>

class CourseProgressCard;

// The analytics page's course-wise progress: one card per enrolled course
// with its title, instructor, progress bar, percentage and "Continue". It
// stands in the page as tall as its cards, up to the page's visible height,
// and makes only the cards near the view; cards that leave the view show the
// courses that come into it.
class CourseProgressList : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    explicit CourseProgressList(QList<Course> courses, QWidget *parent = nullptr);
    ~CourseProgressList() override;

Q_SIGNALS:
    // "Continue" on a card.
    void courseChosen(const Course &course);

private:
    QWidget *make(int index, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int index, QWidget *card) override;
    int cardHeight(int index, int width) const override;

    CardRecords<Course> courses_{nullptr};
    // A width the instructor line stays within on one line, or -1 when it
    // or the title may take more than one line or another font's height.
    QList<qreal> instructorWidths_;
    // A card to measure the courses whose instructor line may wrap.
    std::unique_ptr<CourseProgressCard> sample_;
    int oneLineHeight_ = 0;
    // The card's width less its instructor line's.
    int besideInstructor_ = 0;
    mutable QHash<int, QPair<int, int>> wrapped_;
};
