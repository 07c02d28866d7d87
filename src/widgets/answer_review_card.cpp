#include "widgets/answer_review_card.h"

#include "theme/fonts.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor ink(0x0F172A);

QString stateName(AnswerReviewCard::Mark mark)
{
    switch (mark) {
    case AnswerReviewCard::Mark::correct: return QStringLiteral("correct");
    case AnswerReviewCard::Mark::wrong: return QStringLiteral("wrong");
    case AnswerReviewCard::Mark::other: break;
    }
    return QStringLiteral("other");
}

QWidget *contentOf(int number, const TestAnswerReview &answer, const AnswerReviewCard::Style &look)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("answerReview"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *question = wrappedLabel(AnswerReviewCard::questionLine(number, answer), AnswerReviewCard::questionFont(), ink);
    question->setObjectName(QStringLiteral("answerQuestion"));
    column->addWidget(question);
    if (!answer.options.isEmpty())
        column->addSpacing(8);
    for (int p = 0; p < answer.options.size(); ++p) {
        const AnswerReviewCard::Mark mark = AnswerReviewCard::markOf(p, answer);
        QString icon = QStringLiteral("radio_button_unchecked_rounded");
        QColor iconColor(0xCBD5E1);
        QColor textColor = look.optionText;
        if (mark == AnswerReviewCard::Mark::correct) {
            icon = QStringLiteral("check_circle_rounded");
            iconColor = look.correct;
            textColor = look.correct;
        } else if (mark == AnswerReviewCard::Mark::wrong) {
            icon = QStringLiteral("cancel_rounded");
            iconColor = look.wrong;
        }
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel *shownMark = iconLabel(icon, 13, iconColor);
        shownMark->setObjectName(QStringLiteral("optionMark"));
        shownMark->setProperty("state", stateName(mark));
        row->addWidget(shownMark, 0, Qt::AlignTop);
        QLabel *option = wrappedLabel(answer.options.at(p), AnswerReviewCard::optionFont(), textColor);
        option->setObjectName(QStringLiteral("optionText"));
        // The colour and the icon say it on screen; the reader hears it in words.
        const QString said = mark == AnswerReviewCard::Mark::correct ? QStringLiteral("Correct answer")
                             : mark == AnswerReviewCard::Mark::wrong ? look.wrongName
                                                                     : QString();
        if (!said.isEmpty()) {
            shownMark->setAccessibleName(said);
            option->setAccessibleDescription(said);
        }
        row->addWidget(option, 1);
        if (p > 0)
            column->addSpacing(4);
        column->addLayout(row);
    }
    if (look.explanation && answer.explanation && !answer.explanation->isEmpty()) {
        column->addSpacing(6);
        auto *box = new Panel(PanelLook{QColor(0xEFF6FF), QColor(), 10}, QMargins(10, 8, 10, 8));
        box->setObjectName(QStringLiteral("explanation"));
        QLabel *explanation = wrappedLabel(*answer.explanation, AnswerReviewCard::explanationFont(), QColor(0x1E3A8A));
        explanation->setObjectName(QStringLiteral("explanationText"));
        box->column()->addWidget(explanation);
        column->addWidget(box);
    }
    return content;
}

} // namespace

QString AnswerReviewCard::questionLine(int number, const TestAnswerReview &answer)
{
    return QStringLiteral("%1. ").arg(number) + ServiceText::isolated(answer.questionText);
}

QFont AnswerReviewCard::questionFont()
{
    return Fonts::inter(12.5, QFont::Bold);
}

QFont AnswerReviewCard::optionFont()
{
    return Fonts::inter(11.5);
}

QFont AnswerReviewCard::explanationFont()
{
    return Fonts::inter(11);
}

AnswerReviewCard::Mark AnswerReviewCard::markOf(int option, const TestAnswerReview &answer)
{
    if (option == answer.correctIndex)
        return Mark::correct;
    if (option == answer.selectedIndex)
        return Mark::wrong;
    return Mark::other;
}

AnswerReviewCard::AnswerReviewCard(int number, const TestAnswerReview &answer, const Style &look, QWidget *parent)
    : CardContainer(contentOf(number, answer, look), look.padding, parent)
{
}
