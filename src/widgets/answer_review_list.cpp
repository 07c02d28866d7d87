/*
 * Lists the reviewed answers in one column and works out each card's height from its texts,
 * without making the card. The constructor measures a few probe cards, cuts the texts, stores a
 * width bound for each text and only then gives the grid its model. Heights then go from
 * cardHeight() to measureCard(), which adds the wrapped text heights to the fixed parts the probes
 * gave. Positions count from 0 and the questions shown from 1.
 */
#include "widgets/answer_review_list.h"

#include "widgets/display_text.h"
#include "widgets/line_heights.h"
#include "widgets/view_helpers.h"

#include <QLabel>

#include <algorithm>

namespace {

// The width the probe cards are laid out at.
constexpr int probeWidth = 1000;

// Works on its own copy, so the caller's answers stay whole. Cards and heights both read the cut
// texts; measuring the full ones would give heights that don't match the cards.
TestAnswerReview shownAnswer(TestAnswerReview answer)
{
    answer.questionText = displayText(answer.questionText);
    for (QString &option : answer.options)
        option = displayText(option);
    if (answer.explanation)
        *answer.explanation = displayText(*answer.explanation);
    return answer;
}

// A label that isn't there counts as full width, so nothing stands beside it. That is the case for
// the explanation when the style hides it.
int widthOf(const QWidget *card, const QString &name)
{
    const auto *label = card->findChild<QLabel *>(name);
    return label ? label->width() : probeWidth;
}

} // namespace

// The heights of the parts of a card, measured once on cards of one-line
// texts built as the list builds its own; a text on one line of the font's
// own needs no more.
struct AnswerReviewList::Measures
{
    // Each part is the difference between two probe heights. If the cards with no, one and two
    // options are 48, 73 and 94 high, the first option adds 25 and the next 21; the 4 between them
    // is the larger gap above the first option.
    explicit Measures(const AnswerReviewCard::Style &look)
    {
        TestAnswerReview answer;
        answer.questionText = QStringLiteral("x");
        const auto height = [&look](const TestAnswerReview &shown) {
            AnswerReviewCard card(1, shown, look);
            card.ensurePolished();
            return card.heightForWidth(probeWidth);
        };
        bare = height(answer);
        answer.options = {QStringLiteral("x")};
        firstOption = height(answer) - bare;
        answer.options = {QStringLiteral("x"), QStringLiteral("x")};
        nextOption = height(answer) - bare - firstOption;
        answer.options = {QStringLiteral("x")};
        answer.explanation = QStringLiteral("x");
        AnswerReviewCard card(1, answer, look);
        card.ensurePolished();
        // When the style hides explanations this card is as high as the one with a single option,
        // so the result is 0.
        explained = card.heightForWidth(probeWidth) - bare - firstOption;
        // Laid out at a known width, it tells what stands beside each text.
        card.resize(probeWidth, card.heightForWidth(probeWidth));
        layOutNow(&card);
        // What stands beside a text is taken to be the same at every card width. An option has 21
        // more beside it than the question: the mark's 13 and the gap of 8.
        besideQuestion = probeWidth - widthOf(&card, QStringLiteral("answerQuestion"));
        besideOption = probeWidth - widthOf(&card, QStringLiteral("optionText"));
        besideExplanation = probeWidth - widthOf(&card, QStringLiteral("explanationText"));
        if (const auto *shownMark = card.findChild<QLabel *>(QStringLiteral("optionMark")))
            mark = shownMark->height();
        // These are the text heights already contained in the probe heights; measureCard() takes
        // them out before adding the real ones.
        questionLine = questions.wrapped(QStringLiteral("1. x"), questions.widthBound(QStringLiteral("1. x")), probeWidth);
        optionLine = std::max(mark, options.wrapped(QStringLiteral("x"), options.widthBound(QStringLiteral("x")), probeWidth));
        explanationLine = explanations.wrapped(QStringLiteral("x"), explanations.widthBound(QStringLiteral("x")), probeWidth);
    }

    LineHeights questions{AnswerReviewCard::questionFont()};
    LineHeights options{AnswerReviewCard::optionFont()};
    LineHeights explanations{AnswerReviewCard::explanationFont()};
    // A card of a one-line question alone, and what its first option, each
    // option after it and an explanation add to it.
    int bare = 0;
    int firstOption = 0;
    int nextOption = 0;
    int explained = 0;
    int besideQuestion = 0;
    int besideOption = 0;
    int besideExplanation = 0;
    // An option's mark, which its row is never lower than.
    int mark = 0;
    int questionLine = 0;
    int optionLine = 0;
    int explanationLine = 0;
};

AnswerReviewList::AnswerReviewList(const QList<TestAnswerReview> &answers, const AnswerReviewCard::Style &look, QWidget *parent)
    : CardGrid([](int) { return 1; }, gap, parent)
    , look_(look)
    , measures_(std::make_unique<Measures>(look))
    , heights_(answers.size())
{
    QList<TestAnswerReview> shownAnswers;
    shownAnswers.reserve(answers.size());
    for (const TestAnswerReview &answer : answers)
        shownAnswers.append(shownAnswer(answer));
    answers_.setTexts(&AnswerReviewCard::nameOf);
    answers_.setRecords(std::move(shownAnswers));
    bounds_.reserve(answers.size());
    // Each text's bound is taken once here, so that measuring again at another width needn't
    // repeat it. The question's bound includes its number, as the card shows it.
    for (int index = 0; index < answers_.rowCount(); ++index) {
        const TestAnswerReview &shown = answers_.at(index);
        Bounds bounds;
        bounds.question = measures_->questions.widthBound(questionLine(index));
        bounds.options.reserve(shown.options.size());
        for (const QString &option : shown.options)
            bounds.options.append(measures_->options.widthBound(option));
        if (shown.explanation)
            bounds.explanation = measures_->explanations.widthBound(*shown.explanation);
        bounds_.append(std::move(bounds));
    }
    // The model is set last, because from then on the grid can ask for heights, and those read
    // answers_, bounds_ and measures_.
    setModel(&answers_, this);
}

QWidget *AnswerReviewList::make(int index, QWidget *parent)
{
    return new AnswerReviewCard(index + 1, answers_.at(index), look_, parent);
}

void AnswerReviewList::bind(int index, QWidget *card)
{
    // The cast relies on make() returning nothing but AnswerReviewCard.
    static_cast<AnswerReviewCard *>(card)->bind(index + 1, answers_.at(index));
}

int AnswerReviewList::cardHeight(int index, int width) const
{
    return heights_.at(index, width, [&] { return measureCard(index, width); });
}

// Defaulted here because the unique_ptr can delete Measures only where that type is complete.
AnswerReviewList::~AnswerReviewList() = default;

QString AnswerReviewList::questionLine(int index) const
{
    return AnswerReviewCard::questionLine(index + 1, answers_.at(index));
}

int AnswerReviewList::measureCard(int index, int width) const
{
    const Measures &m = *measures_;
    const TestAnswerReview &answer = answers_.at(index);
    const Bounds &bounds = bounds_.at(index);
    int height = m.bare - m.questionLine + m.questions.wrapped(questionLine(index), bounds.question, width - m.besideQuestion);
    for (qsizetype p = 0; p < answer.options.size(); ++p) {
        const int row = std::max(m.mark, m.options.wrapped(answer.options.at(p), bounds.options.at(p), width - m.besideOption));
        height += (p == 0 ? m.firstOption : m.nextOption) + row - m.optionLine;
    }
    // This is the same condition as AnswerReviewCard::showsExplanation(). If one changes, the
    // other must too, or the heights no longer fit the cards.
    if (look_.explanation && answer.explanation && !answer.explanation->isEmpty())
        height += m.explained - m.explanationLine
                  + m.explanations.wrapped(*answer.explanation, bounds.explanation, width - m.besideExplanation);
    return height;
}
