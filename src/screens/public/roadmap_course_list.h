#pragma once

#include "models/public_pages.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/line_heights.h"

#include <QList>

#include <memory>

// The courses of a roadmap node, a card each with its picture, title,
// teacher and price, opening the course's page (one without an id opens
// nothing). It stands in the page as tall as its cards, up to the page's
// visible height; only the cards near the view are made, those leaving it
// show the courses coming into it, and each card's height is read from its
// texts.
class RoadmapCourseList : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    explicit RoadmapCourseList(const QList<RoadmapCourse> &courses, QWidget *parent = nullptr);
    ~RoadmapCourseList() override;

Q_SIGNALS:
    // A course's card was opened: its id.
    void courseChosen(const QString &courseId);

private:
    struct Measures;
    struct Card
    {
        RoadmapCourse course;
        // The width the title stays within on one line (see LineHeights::widthBound).
        qreal titleBound = -1;
    };

    QWidget *make(int index, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int index, QWidget *card) override;
    // A card that opens a course, or one that opens nothing.
    static int kindOf(const Card &card);
    int cardHeight(int index, int width) const override;
    int measureCard(int index, int width) const;

    CardRecords<Card> cards_{nullptr, &kindOf};
    std::unique_ptr<Measures> measures_;
    mutable RowHeights heights_;
};
