#pragma once

#include "models/test_model.h"
#include "widgets/answer_review_card.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/line_heights.h"

#include <QList>

#include <memory>

// The answers of a reviewed attempt, an AnswerReviewCard each, as a page
// that scrolls itself: what the page shows above and below the answers are
// the grid's header and footer. Only the cards near the view are made, the
// cards leaving the view show the answers entering it, and each card's
// height is read from its texts, so a review of any length opens and
// scrolls at once. The answers' texts are cut to their display length.
class AnswerReviewList : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    static constexpr int gap = 10;

    AnswerReviewList(const QList<TestAnswerReview> &answers, const AnswerReviewCard::Style &look, QWidget *parent = nullptr);
    ~AnswerReviewList() override;

    // The answers as shown.
    const QList<TestAnswerReview> &answers() const { return answers_.records(); }

private:
    struct Measures;
    // The widths the texts of an answer stay within on one line (see LineHeights::widthBound).
    struct Bounds
    {
        qreal question = -1;
        QList<qreal> options;
        qreal explanation = -1;
    };

    QWidget *make(int index, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int index, QWidget *card) override;
    int cardHeight(int index, int width) const override;
    int measureCard(int index, int width) const;
    QString questionLine(int index) const;

    CardRecords<TestAnswerReview> answers_{nullptr, &AnswerReviewCard::kindOf};
    AnswerReviewCard::Style look_;
    std::unique_ptr<Measures> measures_;
    QList<Bounds> bounds_;
    mutable RowHeights heights_;
};
