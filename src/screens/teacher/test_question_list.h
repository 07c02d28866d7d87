#pragma once

#include "models/test_model.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/line_heights.h"

#include <QList>

#include <memory>

// The questions of a test, a card each: its position, its text, its options
// with the correct one in green, its marks and a menu to edit or delete it.
// The list scrolls itself and makes only the cards near the view, showing
// the questions entering the view on the cards leaving it; each card's
// height is read from its texts. The texts are cut to their display
// length.
class TestQuestionList : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    explicit TestQuestionList(const QList<TestQuestionModel> &questions, QWidget *parent = nullptr);
    ~TestQuestionList() override;

Q_SIGNALS:
    // Edit in a card's menu: the question as the service sent it.
    void editRequested(const TestQuestionModel &question);
    // Delete in a card's menu.
    void deleteRequested(const QString &questionId);

private:
    struct Measures;
    // The widths the texts of a question stay within on one line (see LineHeights::widthBound).
    struct Bounds
    {
        qreal question = -1;
        QList<qreal> options;
    };

    static int kindOf(const TestQuestionModel &question);
    QWidget *make(int index, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int index, QWidget *card) override;
    int cardHeight(int index, int width) const override;
    int measureCard(int index, int width) const;

    // As the service sent them: the edit form starts from the whole texts.
    CardRecords<TestQuestionModel> questions_{[](const TestQuestionModel &question) { return question.id; }, &kindOf};
    std::unique_ptr<Measures> measures_;
    QList<Bounds> bounds_;
    mutable RowHeights heights_;
};
