/*
 * Fills one card with a reviewed answer and refills it when the list hands it another. The
 * constructor builds the parts with empty texts and then calls bind(), which sets the texts,
 * icons, colours and reader names. bind() goes back to build() when the number of options or the
 * presence of a shown explanation differs from what the card holds. The text and font functions
 * need no card, so a list can measure an answer with the same question line and fonts before its
 * card exists.
 */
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

// The name is kept as the "state" property of an option's mark, where bind() compares it to tell
// whether the icon has to change.
QString stateName(AnswerReviewCard::Mark mark)
{
    switch (mark) {
    case AnswerReviewCard::Mark::correct: return QStringLiteral("correct");
    case AnswerReviewCard::Mark::wrong: return QStringLiteral("wrong");
    case AnswerReviewCard::Mark::other: break;
    }
    return QStringLiteral("other");
}

// How an option shows its mark: the icon, its colour and the text's, and
// what a reader hears of it.
struct MarkLook
{
    QString icon;
    QColor iconColor;
    QColor textColor;
    QString said;
};

// Only the correct option has its text coloured; a wrong choice keeps the plain option colour and
// differs by its icon. An unmarked option has nothing said, which also clears what a reused card
// said for the answer before.
MarkLook markLook(AnswerReviewCard::Mark mark, const AnswerReviewCard::Style &look)
{
    switch (mark) {
    case AnswerReviewCard::Mark::correct:
        return {QStringLiteral("check_circle_rounded"), look.correct, look.correct, QStringLiteral("Correct answer")};
    case AnswerReviewCard::Mark::wrong:
        return {QStringLiteral("cancel_rounded"), look.wrong, look.optionText, look.wrongName};
    case AnswerReviewCard::Mark::other: break;
    }
    return {QStringLiteral("radio_button_unchecked_rounded"), QColor(0xCBD5E1), look.optionText, QString()};
}

} // namespace

// The number is filled in before the question is appended, so a "%1" inside a question stays as
// written.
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

// The order of the tests decides: with correctIndex 2 and selectedIndex 0, option 0 is wrong and 2
// is correct; with both at 2, option 2 is correct and none is wrong. A selectedIndex that matches
// no option marks none as wrong.
AnswerReviewCard::Mark AnswerReviewCard::markOf(int option, const TestAnswerReview &answer)
{
    if (option == answer.correctIndex)
        return Mark::correct;
    if (option == answer.selectedIndex)
        return Mark::wrong;
    return Mark::other;
}

// The lowest bit tells of the explanation and the rest is the number of options, so no two kinds
// share a number: four options give 8 without an explanation and 9 with one. An empty explanation
// counts as none.
int AnswerReviewCard::kindOf(const TestAnswerReview &answer)
{
    return int(answer.options.size()) * 2 + (answer.explanation && !answer.explanation->isEmpty() ? 1 : 0);
}

AnswerReviewCard::AnswerReviewCard(int number, const TestAnswerReview &answer, const Style &look, QWidget *parent)
    : CardContainer(new QWidget, look.padding, parent)
    , look_(look)
{
    // The child is the plain widget handed to CardContainer above. build() has to come before
    // bind(), which would otherwise write to a question_ that is still null.
    child()->setObjectName(QStringLiteral("answerReview"));
    build(answer);
    bind(number, answer);
}

// bind() reads the explanation through its optional on the strength of this test, so the test must
// keep asking for a value.
bool AnswerReviewCard::showsExplanation(const TestAnswerReview &answer) const
{
    return look_.explanation && answer.explanation && !answer.explanation->isEmpty();
}

void AnswerReviewCard::build(const TestAnswerReview &answer)
{
    QWidget *content = child();
    // Nothing of the other kind's parts is left to find.
    delete content->layout();
    // Deleting a layout leaves its widgets alive as children of the content, so they are deleted
    // separately, and at once rather than later. Each direct child takes its own children along.
    qDeleteAll(content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // The stored pointers now lead to deleted labels, so they are dropped before new ones are
    // made.
    options_.clear();
    explanation_ = nullptr;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    question_ = wrappedLabel(QString(), questionFont(), ink);
    question_->setObjectName(QStringLiteral("answerQuestion"));
    column->addWidget(question_);
    if (!answer.options.isEmpty())
        column->addSpacing(8);
    for (qsizetype p = 0; p < answer.options.size(); ++p) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        Option option;
        option.mark = new QLabel;
        // The same 13 is the size of the icon bind() draws, and the list takes this height as the
        // least a row can have.
        option.mark->setFixedSize(13, 13);
        option.mark->setObjectName(QStringLiteral("optionMark"));
        row->addWidget(option.mark, 0, Qt::AlignTop);
        option.text = wrappedLabel(QString(), optionFont(), look_.optionText);
        option.text->setObjectName(QStringLiteral("optionText"));
        row->addWidget(option.text, 1);
        if (p > 0)
            column->addSpacing(4);
        column->addLayout(row);
        options_.append(option);
    }
    if (showsExplanation(answer)) {
        column->addSpacing(6);
        auto *box = new Panel(PanelLook{QColor(0xEFF6FF), QColor(), 10}, QMargins(10, 8, 10, 8));
        box->setObjectName(QStringLiteral("explanation"));
        explanation_ = wrappedLabel(QString(), explanationFont(), QColor(0x1E3A8A));
        explanation_->setObjectName(QStringLiteral("explanationText"));
        box->column()->addWidget(explanation_);
        column->addWidget(box);
    }
    // Now, not once the layout gets round to it: the card is in view.
    if (content->isVisible()) {
        for (QWidget *part : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            part->show();
    }
}

void AnswerReviewCard::bind(int number, const TestAnswerReview &answer)
{
    // The loop below runs over options_ but reads answer.options at the same positions, so the two
    // sizes have to be equal from here on.
    if (options_.size() != answer.options.size() || (explanation_ != nullptr) != showsExplanation(answer))
        build(answer);
    setReaderName(this, nameOf(answer));
    question_->setText(questionLine(number, answer));
    for (qsizetype p = 0; p < options_.size(); ++p) {
        const Mark mark = markOf(int(p), answer);
        const MarkLook shown = markLook(mark, look_);
        const Option &option = options_.at(p);
        const QString state = stateName(mark);
        // The icon is drawn again only when the mark changes. A newly built mark has no state yet,
        // which differs from every name, so its first icon is drawn.
        if (option.mark->property("state").toString() != state) {
            option.mark->setPixmap(iconOf(shown.icon, 13, shown.iconColor));
            option.mark->setProperty("state", state);
        }
        option.text->setText(answer.options.at(p));
        setTextColor(option.text, shown.textColor);
        // The colour and the icon say it on screen; the reader hears it in words.
        setReaderName(option.mark, shown.said);
        setReaderDescription(option.text, shown.said);
    }
    // The check at the top leaves explanation_ set only when this answer has an explanation to
    // show, so the optional holds a value here.
    if (explanation_)
        explanation_->setText(*answer.explanation);
    // A card in view stands laid out for its new answer at once, as a new card does once shown.
    if (isVisible())
        child()->layout()->activate();
}

QString AnswerReviewCard::nameOf(const TestAnswerReview &answer)
{
    return ServiceText::isolated(answer.questionText);
}
