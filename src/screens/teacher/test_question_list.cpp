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
    PositionDot()
    {
        setObjectName(QStringLiteral("questionPosition"));
        setFixedSize(30, 30);
    }
    QString text() const { return text_; }
    void setPosition(int position)
    {
        text_ = QString::number(position);
        setReaderName(this, QStringLiteral("Question ") + text_);
        update();
    }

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

// What a question's card reads as, made or not (its place the grid tells).
QString nameOf(const TestQuestionModel &question)
{
    return ServiceText::isolated(displayText(question.questionText));
}

// A question's card: its position, its text, its options with the correct
// one in green, its marks and a menu to edit or delete it. It shows another
// question when its list reuses it.
class QuestionCard final : public CardContainer
{
public:
    QuestionCard(int position, const TestQuestionModel &question, QWidget *parent = nullptr)
        : CardContainer(new QWidget, 16, parent)
    {
        setObjectName(QStringLiteral("questionCard"));
        column_ = new QVBoxLayout(child());
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->setSpacing(10);
        dot_ = new PositionDot;
        top->addWidget(dot_, 0, Qt::AlignTop);
        text_ = wrappedLabel(QString(), questionFont(), ink);
        text_->setObjectName(QStringLiteral("questionText"));
        top->addWidget(text_, 1);

        auto *menu = new QMenu(child());
        menu->setObjectName(QStringLiteral("questionMenu"));
        edit_ = menu->addAction(QIcon(iconOf(QStringLiteral("edit_outlined"), 18, grey)), QStringLiteral("Edit"));
        edit_->setData(QStringLiteral("edit"));
        remove_ = menu->addAction(QIcon(iconOf(QStringLiteral("delete_outline_rounded"), 18, rose)), QStringLiteral("Delete"));
        remove_->setData(QStringLiteral("delete"));
        more_ = new QPushButton;
        more_->setObjectName(QStringLiteral("questionMenuButton"));
        more_->setToolTip(QStringLiteral("Question actions"));
        more_->setCursor(Qt::PointingHandCursor);
        more_->setIcon(QIcon(iconOf(QStringLiteral("more_vert_rounded"), 20, grey)));
        more_->setFixedSize(34, 34);
        more_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 17px; }"
                                            "QPushButton:hover { background: #F1F5F9; }"
                                            "QPushButton:focus { border: 2px solid #93C5FD; }"));
        MenuOpener::attach(more_, menu);
        QPushButton *more = more_;
        QObject::connect(more_, &QPushButton::clicked, menu, [menu, more] {
            menu->popup(more->mapToGlobal(QPoint(more->width() - menu->sizeHint().width(), more->height())));
        });
        top->addWidget(more_, 0, Qt::AlignTop);
        column_->addLayout(top);
        setOptionRows(question.options.size());

        auto *badgeRow = new QHBoxLayout;
        badgeRow->setContentsMargins(40, 4, 0, 0);
        marks_ = new StatusBadge(QString(), indigo);
        marks_->setObjectName(QStringLiteral("questionMarks"));
        badgeRow->addWidget(marks_);
        badgeRow->addStretch(1);
        column_->addLayout(badgeRow);
        bind(position, question);
    }

    QAction *editAction() const { return edit_; }
    QAction *removeAction() const { return remove_; }
    // The index in its list of the question it shows.
    int index() const { return position_ - 1; }

    void bind(int position, const TestQuestionModel &question)
    {
        position_ = position;
        setReaderName(this, nameOf(question));
        dot_->setPosition(position);
        text_->setText(displayText(question.questionText));
        // Named after its question, so that a list of them tells apart.
        setReaderName(more_, QStringLiteral("Question actions: ") + ServiceText::isolated(displayText(question.questionText)));
        setOptionRows(question.options.size());
        for (qsizetype i = 0; i < question.options.size(); ++i) {
            Option &option = options_[i];
            const bool correct = i == question.correctIndex;
            if (option.correct != int(correct)) {
                option.correct = int(correct);
                option.mark->setPixmap(iconOf(correct ? QStringLiteral("check_circle_rounded")
                                                      : QStringLiteral("radio_button_unchecked_rounded"),
                                              18, correct ? green : QColor(0x94A3B8)));
                option.mark->setObjectName(correct ? QStringLiteral("correctMark") : QStringLiteral("optionMark"));
                option.text->setFont(optionFont(correct));
                setTextColor(option.text, correct ? green : grey);
                option.text->setObjectName(correct ? QStringLiteral("correctOption") : QStringLiteral("questionOption"));
                // Green and a tick on screen; words for the reader.
                setReaderName(option.mark, correct ? QStringLiteral("Correct answer") : QString());
                setReaderDescription(option.text, correct ? QStringLiteral("Correct answer") : QString());
            }
            option.text->setText(displayText(question.options.at(i)));
        }
        marks_->setLabel(Rules::marksBadge(question.marks));
        // A card in view stands laid out for its new question at once, as a new card does once shown.
        if (isVisible())
            column_->activate();
    }

private:
    struct Option
    {
        QHBoxLayout *row = nullptr;
        QLabel *mark = nullptr;
        QLabel *text = nullptr;
        // Whether it shows the correct option; -1 before it shows any.
        int correct = -1;
    };

    // As many option rows as the question has options, above the marks.
    void setOptionRows(qsizetype count)
    {
        while (options_.size() > count) {
            Option last = options_.takeLast();
            delete last.mark;
            delete last.text;
            column_->removeItem(last.row);
            delete last.row;
        }
        while (options_.size() < count) {
            Option option;
            option.row = new QHBoxLayout;
            option.row->setContentsMargins(40, 0, 0, 0);
            option.row->setSpacing(8);
            option.mark = new QLabel;
            option.mark->setFixedSize(18, 18);
            option.row->addWidget(option.mark, 0, Qt::AlignTop);
            option.text = wrappedLabel(QString(), optionFont(false), grey);
            option.row->addWidget(option.text, 1);
            column_->insertLayout(int(options_.size()) + 1, option.row);
            // Now, not once the layout gets round to it: the card is in view.
            if (child()->isVisible()) {
                option.mark->show();
                option.text->show();
            }
            options_.append(option);
        }
        // The marks stay last to a reader, after the rows made for this question.
        if (marks_)
            marks_->raise();
    }

    QVBoxLayout *column_;
    PositionDot *dot_;
    QLabel *text_;
    QPushButton *more_;
    QAction *edit_;
    QAction *remove_;
    QList<Option> options_;
    StatusBadge *marks_ = nullptr;
    int position_ = 0;
};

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
            const auto card = std::make_unique<QuestionCard>(1, shown);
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
        const auto card = std::make_unique<QuestionCard>(1, question);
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
    : CardGrid([](int) { return 1; }, gap, parent)
    , measures_(std::make_unique<Measures>())
    , heights_(questions.size())
{
    questions_.setTexts(&nameOf);
    questions_.setRecords(questions);
    bounds_.reserve(questions.size());
    for (const TestQuestionModel &question : questions) {
        Bounds bounds;
        bounds.question = measures_->questions.widthBound(displayText(question.questionText));
        bounds.options.reserve(question.options.size());
        for (qsizetype i = 0; i < question.options.size(); ++i)
            bounds.options.append(measures_->options[i == question.correctIndex].widthBound(displayText(question.options.at(i))));
        bounds_.append(std::move(bounds));
    }
    setModel(&questions_, this);
}

TestQuestionList::~TestQuestionList() = default;

int TestQuestionList::kindOf(const TestQuestionModel &question)
{
    // The option rows are what a card keeps from one question to another.
    return int(question.options.size());
}

QWidget *TestQuestionList::make(int index, QWidget *parent)
{
    auto *card = new QuestionCard(index + 1, questions_.at(index), parent);
    // Each action takes the question the card shows then.
    connect(card->editAction(), &QAction::triggered, this, [this, card] { Q_EMIT editRequested(questions_.at(card->index())); });
    connect(card->removeAction(), &QAction::triggered, this,
            [this, card] { Q_EMIT deleteRequested(questions_.at(card->index()).id); });
    return card;
}

void TestQuestionList::bind(int index, QWidget *card)
{
    static_cast<QuestionCard *>(card)->bind(index + 1, questions_.at(index));
}

int TestQuestionList::cardHeight(int index, int width) const
{
    return heights_.at(index, width, [&] { return measureCard(index, width); });
}

int TestQuestionList::measureCard(int index, int width) const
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
