#pragma once

#include "models/test_model.h"
#include "widgets/answer_review_card.h"
#include "widgets/card_grid.h"
#include "widgets/line_heights.h"

#include <QList>

#include <memory>

// The answers of a reviewed attempt, an AnswerReviewCard each, as a page
// that scrolls itself: what the page shows above and below the answers are
// the grid's header and footer. Only the cards near the view are made and
// each card's height is read from its texts, so a review of any length opens
// at once. The answers' texts are cut to their display length.
class AnswerReviewList : public CardGrid
{
    Q_OBJECT

public:
    static constexpr int gap = 10;

    AnswerReviewList(const QList<TestAnswerReview> &answers, const AnswerReviewCard::Style &look, QWidget *parent = nullptr);
    ~AnswerReviewList() override;

    // The answers as shown.
    const QList<TestAnswerReview> &answers() const { return answers_; }

private:
    struct Measures;
    // The widths the texts of an answer stay within on one line (see LineHeights::widthBound).
    struct Bounds
    {
        qreal question = -1;
        QList<qreal> options;
        qreal explanation = -1;
    };

    int cardHeight(int index, int width) const;
    QString questionLine(int index) const;

    QList<TestAnswerReview> answers_;
    AnswerReviewCard::Style look_;
    std::unique_ptr<Measures> measures_;
    QList<Bounds> bounds_;
    mutable RowHeights heights_;
};
