#include "screens/teacher/test_question_list.h"

#include "screens/teacher/teacher_tests_rules.h"
#include "screens/teacher/teacher_tests_views.h"
#include "theme/fonts.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/line_heights.h"
#include "widgets/menu_opener.h"
#include "widgets/service_text.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Rules = TeacherTestsRules;
using namespace TeacherTestsViews;

namespace {

const QColor green(0x16A34A);

constexpr int gap = 12;
// The width the probe cards are laid out at.
constexpr int probeWidth = 1000;

QFont questionFont()
{
    return Fonts::inter(14, QFont::Bold);
}

QFont optionFont(bool correct)
{
    return Fonts::inter(13, correct ? QFont::Bold : QFont::Medium);
}

// The question's position on a small indigo-tinted circle.
class PositionDot final : public QWidget
{
public:
    explicit PositionDot(int position)
        : text_(QString::number(position))
    {
        setObjectName(QStringLiteral("questionPosition"));
        setAccessibleName(QStringLiteral("Question ") + text_);
        setFixedSize(30, 30);
    }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(indigo, 0.12));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(indigo);
        painter.setFont(Fonts::inter(12.5, QFont::ExtraBold));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// A question's card; `edit` and `remove` are its menu's actions.
CardContainer *questionCard(int position, const TestQuestionModel &question, QWidget *parent = nullptr, QAction **edit = nullptr,
                            QAction **remove = nullptr)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new PositionDot(position), 0, Qt::AlignTop);
    QLabel *text = wrappedLabel(displayText(question.questionText), questionFont(), ink);
    text->setObjectName(QStringLiteral("questionText"));
    top->addWidget(text, 1);

    auto *menu = new QMenu(body);
    menu->setObjectName(QStringLiteral("questionMenu"));
    QAction *editAction = menu->addAction(QIcon(iconOf(QStringLiteral("edit_outlined"), 18, grey)), QStringLiteral("Edit"));
    editAction->setData(QStringLiteral("edit"));
    QAction *removeAction = menu->addAction(QIcon(iconOf(QStringLiteral("delete_outline_rounded"), 18, rose)), QStringLiteral("Delete"));
    removeAction->setData(QStringLiteral("delete"));
    if (edit)
        *edit = editAction;
    if (remove)
        *remove = removeAction;
    auto *more = new QPushButton;
    more->setObjectName(QStringLiteral("questionMenuButton"));
    // Named after its question, so that a list of them tells apart.
    more->setAccessibleName(QStringLiteral("Question actions: ") + ServiceText::isolated(displayText(question.questionText)));
    more->setToolTip(QStringLiteral("Question actions"));
    more->setCursor(Qt::PointingHandCursor);
    more->setIcon(QIcon(iconOf(QStringLiteral("more_vert_rounded"), 20, grey)));
    more->setFixedSize(34, 34);
    more->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 17px; }"
                                       "QPushButton:hover { background: #F1F5F9; }"
                                       "QPushButton:focus { border: 2px solid #93C5FD; }"));
    MenuOpener::attach(more, menu);
    QObject::connect(more, &QPushButton::clicked, menu, [menu, more] {
        menu->popup(more->mapToGlobal(QPoint(more->width() - menu->sizeHint().width(), more->height())));
    });
    top->addWidget(more, 0, Qt::AlignTop);
    column->addLayout(top);

    for (int i = 0; i < question.options.size(); ++i) {
        const bool correct = i == question.correctIndex;
        auto *row = new QHBoxLayout;
        row->setContentsMargins(40, 0, 0, 0);
        row->setSpacing(8);
        QLabel *mark = iconLabel(correct ? QStringLiteral("check_circle_rounded") : QStringLiteral("radio_button_unchecked_rounded"),
                                 18, correct ? green : QColor(0x94A3B8));
        mark->setObjectName(correct ? QStringLiteral("correctMark") : QStringLiteral("optionMark"));
        row->addWidget(mark, 0, Qt::AlignTop);
        QLabel *option = wrappedLabel(displayText(question.options.at(i)), optionFont(correct), correct ? green : grey);
        option->setObjectName(correct ? QStringLiteral("correctOption") : QStringLiteral("questionOption"));
        if (correct) {
            // Green and a tick on screen; words for the reader.
            mark->setAccessibleName(QStringLiteral("Correct answer"));
            option->setAccessibleDescription(QStringLiteral("Correct answer"));
        }
        row->addWidget(option, 1);
        column->addLayout(row);
    }
    auto *badgeRow = new QHBoxLayout;
    badgeRow->setContentsMargins(40, 4, 0, 0);
    auto *marks = new StatusBadge(Rules::marksBadge(question.marks), indigo);
    marks->setObjectName(QStringLiteral("questionMarks"));
    badgeRow->addWidget(marks);
    badgeRow->addStretch(1);
    column->addLayout(badgeRow);

    auto *card = new CardContainer(body, 16, parent);
    card->setObjectName(QStringLiteral("questionCard"));
    return card;
}

int widthOf(const QWidget *card, const QString &name)
{
    const auto *label = card->findChild<QLabel *>(name);
    return label ? label->width() : probeWidth;
}

} // namespace

// The heights of the parts of a card, measured once on cards of one-line
// texts built as the list builds its own; a text on one line of the font's
// own needs no more.
struct TestQuestionList::Measures
{
    Measures()
    {
        TestQuestionModel question;
        question.questionText = QStringLiteral("x");
        const auto height = [](const TestQuestionModel &shown) {
            const std::unique_ptr<CardContainer> card(questionCard(1, shown));
            card->ensurePolished();
            return card->heightForWidth(probeWidth);
        };
        bare = height(question);
        question.options = {QStringLiteral("x")};
        option[0] = height(question) - bare;
        question.correctIndex = 0;
        option[1] = height(question) - bare;
        // Laid out at a known width, it tells what stands beside each text
        // and how tall the row of the question is at least.
        question.options = {QStringLiteral("x"), QStringLiteral("x")};
        const std::unique_ptr<CardContainer> card(questionCard(1, question));
        card->ensurePolished();
        card->resize(probeWidth, card->heightForWidth(probeWidth));
        layOutNow(card.get());
        besideQuestion = probeWidth - widthOf(card.get(), QStringLiteral("questionText"));
        besideOption = probeWidth - widthOf(card.get(), QStringLiteral("questionOption"));
        for (const QWidget *fixed : {card->findChild<QWidget *>(QStringLiteral("questionPosition")),
                                     card->findChild<QWidget *>(QStringLiteral("questionMenuButton"))})
            questionRow = std::max(questionRow, fixed ? fixed->height() : 0);
        if (const QWidget *shownMark = card->findChild<QWidget *>(QStringLiteral("optionMark")))
            mark = shownMark->height();
        questionLine = questions.wrapped(QStringLiteral("x"), questions.widthBound(QStringLiteral("x")), probeWidth);
        for (const bool correct : {false, true})
            optionLine[correct] = options[correct].wrapped(QStringLiteral("x"), options[correct].widthBound(QStringLiteral("x")), probeWidth);
    }

    LineHeights questions{questionFont()};
    LineHeights options[2]{LineHeights(optionFont(false)), LineHeights(optionFont(true))};
    // A card of a one-line question alone, and what an option of one line
    // adds to it, by whether it is the correct one.
    int bare = 0;
    int option[2] = {};
    int besideQuestion = 0;
    int besideOption = 0;
    // The least height of the question's row (its position and its menu),
    // and of an option's (its mark).
    int questionRow = 0;
    int mark = 0;
    int questionLine = 0;
    int optionLine[2] = {};
};

TestQuestionList::TestQuestionList(const QList<TestQuestionModel> &questions, QWidget *parent)
    : CardGrid(0, [](int) { return 1; }, gap, {}, {}, parent)
    , questions_(questions)
    , measures_(std::make_unique<Measures>())
    , heights_(questions.size())
{
    bounds_.reserve(questions_.size());
    for (const TestQuestionModel &question : std::as_const(questions_)) {
        Bounds bounds;
        bounds.question = measures_->questions.widthBound(displayText(question.questionText));
        bounds.options.reserve(question.options.size());
        for (qsizetype i = 0; i < question.options.size(); ++i)
            bounds.options.append(measures_->options[i == question.correctIndex].widthBound(displayText(question.options.at(i))));
        bounds_.append(std::move(bounds));
    }
    setCards(
        int(questions_.size()),
        [this](int first, int, int width) { return heights_.at(first, width, [&] { return cardHeight(first, width); }); },
        [this](int index, QWidget *parent) { return makeCard(index, parent); });
    setKeys([this](int index) { return questions_.at(index).id; });
}

TestQuestionList::~TestQuestionList() = default;

QWidget *TestQuestionList::makeCard(int index, QWidget *parent)
{
    QAction *edit = nullptr;
    QAction *remove = nullptr;
    CardContainer *card = questionCard(index + 1, questions_.at(index), parent, &edit, &remove);
    connect(edit, &QAction::triggered, this, [this, index] { Q_EMIT editRequested(questions_.at(index)); });
    connect(remove, &QAction::triggered, this, [this, index] { Q_EMIT deleteRequested(questions_.at(index).id); });
    return card;
}

int TestQuestionList::cardHeight(int index, int width) const
{
    const Measures &m = *measures_;
    const TestQuestionModel &question = questions_.at(index);
    const Bounds &bounds = bounds_.at(index);
    const int text = m.questions.wrapped(displayText(question.questionText), bounds.question, width - m.besideQuestion);
    int height = m.bare - std::max(m.questionRow, m.questionLine) + std::max(m.questionRow, text);
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        const bool correct = i == question.correctIndex;
        const int option = m.options[correct].wrapped(displayText(question.options.at(i)), bounds.options.at(i), width - m.besideOption);
        height += m.option[correct] - std::max(m.mark, m.optionLine[correct]) + std::max(m.mark, option);
    }
    return height;
}
