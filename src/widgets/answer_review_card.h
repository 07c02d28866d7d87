#pragma once

#include "models/test_model.h"
#include "widgets/card_container.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QLabel;

// One question of a reviewed attempt, for the student's scorecard and the
// teacher's attempt review: the numbered question and each option marked as
// the correct one, the student's wrong choice, or neither; the explanation
// under them when the page shows it. A long list shows another answer on a
// card it made for one of the same kind (kindOf) rather than make another.
class AnswerReviewCard : public CardContainer
{
    Q_OBJECT

public:
    struct Style
    {
        QColor correct;
        QColor wrong;
        // The text of every option that is not the correct one.
        QColor optionText;
        bool explanation = false;
        int padding = 14;
        // What a reader hears for the student's wrong choice, told by colour on screen.
        QString wrongName = QStringLiteral("Your answer (wrong)");
    };

    enum class Mark { correct, wrong, other };
    // The correct option wins over the student's choice of it.
    static Mark markOf(int option, const TestAnswerReview &answer);

    // The numbered question as the card shows it.
    static QString questionLine(int number, const TestAnswerReview &answer);
    // What an answer's card reads as, made or not: its question (its place
    // the grid tells).
    static QString nameOf(const TestAnswerReview &answer);
    static QFont questionFont();
    static QFont optionFont();
    static QFont explanationFont();

    // The kind of card an answer takes: its number of options and whether
    // it has an explanation, which bind() builds anew when they differ.
    static int kindOf(const TestAnswerReview &answer);

    AnswerReviewCard(int number, const TestAnswerReview &answer, const Style &look, QWidget *parent = nullptr);

    // Shows another answer as a card made for it does.
    void bind(int number, const TestAnswerReview &answer);

private:
    struct Option
    {
        QLabel *mark = nullptr;
        QLabel *text = nullptr;
    };

    bool showsExplanation(const TestAnswerReview &answer) const;
    // Builds the parts for the answer's options and explanation, in place
    // of those of another kind.
    void build(const TestAnswerReview &answer);

    Style look_;
    QLabel *question_ = nullptr;
    QList<Option> options_;
    QLabel *explanation_ = nullptr;
};
