/*
 * Works out the height of a card from text metrics, so that rows without a widget can be placed as
 * well. The constructor copies the chosen entries and measures probe cards once; cardHeight() then
 * exchanges the probes' one-line texts for the entry's wrapped ones. make() builds a card and
 * bind() fills it for whatever row it is to show. opened_ holds places in the page's whole list,
 * not rows, so a row goes through indices_ before opened_ is asked.
 */
#include "screens/public/faq_list.h"

#include "screens/public/public_views.h"
#include "widgets/display_text.h"
#include "widgets/line_heights.h"
#include "widgets/view_helpers.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int gap = 8;
// The width the probe cards are laid out at.
constexpr int probeWidth = 1000;

} // namespace

// The heights of a card, closed and open, measured once on cards of
// one-line texts built as the list builds its own.
struct FaqList::Measures
{
    Measures()
    {
        const std::unique_ptr<QWidget> closedCard(PublicViews::questionCard(QStringLiteral("x"), QStringLiteral("x"), false));
        // Polishing applies the style first; a height read before that could rest on other fonts
        // or margins.
        closedCard->ensurePolished();
        closed = closedCard->heightForWidth(probeWidth);
        const std::unique_ptr<QWidget> card(PublicViews::questionCard(QStringLiteral("x"), QStringLiteral("x"), true));
        card->ensurePolished();
        open = card->heightForWidth(probeWidth);
        // Laid out at a known width, it tells what stands beside each text.
        card->resize(probeWidth, open);
        layOutNow(card.get());
        const auto *question = card->findChild<QLabel *>(QStringLiteral("faqQuestionText"));
        const auto *answer = card->findChild<QLabel *>(QStringLiteral("faqAnswer"));
        const auto *chevron = card->findChild<QLabel *>(QStringLiteral("chevron"));
        // What is left of the probe's width beside the text: a label 940 wide out of 1000 gives
        // 60. A label that is not found counts as nothing beside it.
        besideQuestion = probeWidth - (question ? question->width() : probeWidth);
        besideAnswer = probeWidth - (answer ? answer->contentsRect().width() : probeWidth);
        head = chevron ? chevron->height() : 0;
        questionLine = questions.wrapped(QStringLiteral("x"), questions.widthBound(QStringLiteral("x")), probeWidth);
        answerLine = answers.wrapped(QStringLiteral("x"), answers.widthBound(QStringLiteral("x")), probeWidth);
    }

    LineHeights questions{PublicViews::questionFont()};
    LineHeights answers{PublicViews::answerFont()};
    int closed = 0;
    int open = 0;
    int besideQuestion = 0;
    int besideAnswer = 0;
    // The least height of the question's row: its chevron's.
    int head = 0;
    int questionLine = 0;
    int answerLine = 0;
};

// closedHeights_ is sized from the member indices_, as the parameter has been moved from by then;
// this relies on indices_ being declared first. Each index has to be valid in `entries`.
FaqList::FaqList(const QList<FaqEntry> &entries, QList<qsizetype> indices, QSet<qsizetype> opened, QWidget *parent)
    : CardGrid([](int) { return 1; }, gap, parent)
    , indices_(std::move(indices))
    , opened_(std::move(opened))
    , measures_(std::make_unique<Measures>())
    , closedHeights_(indices_.size())
{
    QList<Entry> shown;
    shown.reserve(indices_.size());
    for (const qsizetype index : std::as_const(indices_)) {
        Entry entry;
        entry.question = displayText(entries.at(index).question);
        entry.answer = displayText(entries.at(index).answer);
        entry.questionBound = measures_->questions.widthBound(entry.question);
        entry.answerBound = measures_->answers.widthBound(entry.answer);
        shown.append(std::move(entry));
    }
    entries_.setTexts(&nameOf);
    entries_.setRecords(std::move(shown));
    setModel(&entries_, this);
}

// Defined here, where Measures is complete, as the unique_ptr needs that to delete it.
FaqList::~FaqList() = default;

QString FaqList::nameOf(const Entry &entry)
{
    return entry.question;
}

QWidget *FaqList::make(int row, QWidget *parent)
{
    auto *card = new PublicViews::QuestionCard({}, parent);
    // The card shows other entries as the list scrolls: a toggle is the one's it shows then.
    card->setToggled([this, card](bool open) {
        const int shown = cardIndexOf(card);
        if (shown < 0)
            return;
        const qsizetype index = indices_.at(shown);
        if (open)
            opened_.insert(index);
        else
            opened_.remove(index);
        // Comes after opened_ has changed, because cardHeight() reads it.
        updateRows();
        Q_EMIT toggled(index, open);
    });
    bind(row, card);
    return card;
}

void FaqList::bind(int row, QWidget *card)
{
    const Entry &entry = entries_.at(row);
    // The cast holds because make() creates nothing but QuestionCards.
    auto *shown = static_cast<PublicViews::QuestionCard *>(card);
    shown->bind(entry.question, entry.answer, opened_.contains(indices_.at(row)));
    shown->setAccessibleName(nameOf(entry));
}

// Say the probe is 52 closed and 90 open, with a chevron of 24 and lines of 18 and 20. A question
// wrapped to 36 gives 52 - 24 + 36 = 64 closed; an answer wrapped to 40 gives 64 + 90 - 52 - 20 +
// 40 = 122 open.
int FaqList::cardHeight(int row, int width) const
{
    const Measures &m = *measures_;
    const Entry &entry = entries_.at(row);
    const int closed = closedHeights_.at(row, width, [&] {
        const int question = m.questions.wrapped(entry.question, entry.questionBound, width - m.besideQuestion);
        return m.closed - std::max(m.head, m.questionLine) + std::max(m.head, question);
    });
    if (!opened_.contains(indices_.at(row)))
        return closed;
    return closed + m.open - m.closed - m.answerLine + m.answers.wrapped(entry.answer, entry.answerBound, width - m.besideAnswer);
}
