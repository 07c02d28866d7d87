#pragma once

#include "models/test_model.h"
#include "widgets/card_container.h"

#include <QColor>
#include <QFont>
#include <QString>

// One question of a reviewed attempt, for the student's scorecard and the
// teacher's attempt review: the numbered question and each option marked as
// the correct one, the student's wrong choice, or neither; the explanation
// under them when the page shows it.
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
    static QFont questionFont();
    static QFont optionFont();
    static QFont explanationFont();

    AnswerReviewCard(int number, const TestAnswerReview &answer, const Style &look, QWidget *parent = nullptr);
};
