#include "screens/teacher/teacher_doubts_list_screen.h"

#include "screens/teacher/teacher_doubt_detail_screen.h"
#include "screens/teacher/teacher_doubt_views.h"
#include "screens/teacher/teacher_doubts_rules.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/app_avatar.h"
#include "widgets/card_container.h"
#include "widgets/card_grid.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_scroll.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace Rules = TeacherDoubtsRules;
using namespace TeacherDoubtViews;

namespace {

constexpr int padding = 16;
// The card's content stands inside its 1-pixel border and the padding.
constexpr int inset = padding + 1;
constexpr int avatarSize = 32;
constexpr int gap = 12;
constexpr qreal questionLineHeight = 1.4;

QFont nameFont()
{
    return Fonts::inter(12.5, QFont::ExtraBold);
}

QFont subjectFont()
{
    return Fonts::inter(11);
}

const QFont &questionFont()
{
    static const QFont font = Fonts::inter(12);
    return font;
}

QFont timeFont()
{
    return Fonts::inter(11, QFont::DemiBold);
}

ElidedLabel *oneLine(const QString &text, const QFont &font, const QColor &color, const QString &objectName)
{
    ElidedLabel *label = elidedLabel(text, font, color);
    label->setObjectName(objectName);
    label->setFixedHeight(QFontMetrics(font).height());
    return label;
}

// Whether each question of a list fits one line of the card, told for every
// row at once: the width is estimated from the widths of its characters and
// measured only when the estimate stands too near the room, so the answer is
// the one the question's own line breaking gives.
class QuestionWidths
{
public:
    explicit QuestionWidths(const QList<Doubt> &doubts)
    {
        texts_.reserve(doubts.size());
        estimates_.reserve(doubts.size());
        for (const Doubt &doubt : doubts) {
            texts_ << doubt.question;
            estimates_ << estimate(doubt.question);
        }
        exact_.fill(-1, texts_.size());
    }

    const QString &text(int index) const { return texts_.at(index); }

    // Nothing for a question with line breaks, whose lines the caller counts.
    std::optional<bool> fitsOneLine(int index, int room)
    {
        const qreal estimated = estimates_.at(index);
        if (estimated < -1.5)
            return std::nullopt;
        if (estimated >= 0 && estimated * 1.05 + 4 <= room)
            return true;
        if (estimated >= 0 && estimated * 0.95 - 4 > room)
            return false;
        if (exact_.at(index) < 0)
            exact_[index] = QFontMetrics(questionFont()).horizontalAdvance(texts_.at(index));
        // The test the question's own line breaking makes.
        return exact_.at(index) + 1 <= room;
    }

private:
    // -2 for line breaks, -1 for a text to measure whole (shaped scripts).
    static qreal estimate(const QString &text)
    {
        static QHash<char16_t, qreal> advances;
        static const QFontMetricsF metrics(questionFont());
        qreal width = 0;
        for (const QChar c : text) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                return -2;
            if (c.unicode() >= 0x0300)
                return -1;
            auto it = advances.constFind(c.unicode());
            if (it == advances.constEnd())
                it = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            width += *it;
        }
        return width;
    }

    QList<QString> texts_;
    QList<qreal> estimates_;
    QList<int> exact_;
};

// One doubt as a card that answers a click anywhere on it: the student with
// the subject, the question in two lines at most, the status and the age.
class DoubtTile final : public ClickPanel
{
public:
    DoubtTile(const Doubt &doubt, QWidget *parent = nullptr)
        : ClickPanel(PanelLook{Qt::white, border, CardContainer::radius}, QMargins(padding, padding, padding, padding), parent)
    {
        setObjectName(QStringLiteral("doubtTile"));
        setCursor(Qt::PointingHandCursor);

        QVBoxLayout *content = column();
        content->setSpacing(0);
        top_ = new QHBoxLayout;
        top_->setSpacing(0);
        top_->addSpacing(10);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        student_ = oneLine(QString(), nameFont(), darkSlate, QStringLiteral("doubtStudent"));
        names->addWidget(student_);
        subject_ = oneLine(QString(), subjectFont(), slate, QStringLiteral("doubtSubject"));
        names->addWidget(subject_);
        top_->addLayout(names, 1);
        // The unread dot and the room before it come and go with the doubt.
        dotGap_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        top_->addItem(dotGap_);
        content->addLayout(top_);
        // The question goes between these two.
        content->addSpacing(10);
        content->addSpacing(10);
        bottom_ = new QHBoxLayout;
        bottom_->setSpacing(8);
        bottom_->addStretch(1);
        time_ = plainLabel(QString(), timeFont(), lightGrey);
        time_->setObjectName(QStringLiteral("doubtTime"));
        time_->setFixedHeight(QFontMetrics(timeFont()).height());
        bottom_->addWidget(time_, 0, Qt::AlignVCenter);
        content->addLayout(bottom_);
        content->addStretch(1);
        bind(doubt);
    }

    const Doubt &doubt() const { return doubt_; }

    // Shows another doubt in place of this one, as a list that reuses its cards does.
    void bind(const Doubt &doubt)
    {
        doubt_ = doubt;
        const Rules::StatusLook status = Rules::statusLook(doubt.status);
        const QString age = timeAgo(doubt.createdAt);
        QStringList spoken{doubt.studentName, doubt.subject, doubt.question, status.label, age};
        if (doubt.unread)
            spoken.insert(0, QStringLiteral("Unread"));
        spoken.removeAll(QString());
        setAccessibleName(spoken.join(QStringLiteral(", ")));

        // The avatar, the question and the badge take their text when made.
        auto *avatar = new AppAvatar(Rules::avatarText(doubt.studentName), avatarSize, indigo);
        avatar->setObjectName(QStringLiteral("doubtAvatar"));
        put(top_, avatar_, avatar, 0);
        auto *question = new SpacedText(doubt.question, questionFont(), darkSlate, questionLineHeight, 2);
        question->setObjectName(QStringLiteral("doubtQuestion"));
        put(column(), question_, question, 2);
        auto *badge = new StatusBadge(status.label, status.color);
        badge->setObjectName(QStringLiteral("doubtStatus"));
        put(bottom_, badge_, badge, 0);
        student_->setText(doubt.studentName);
        subject_->setText(doubt.subject);
        time_->setText(age);
        if (doubt.unread && !dot_) {
            dot_ = roundDot(8, indigo);
            dot_->setObjectName(QStringLiteral("doubtUnread"));
            dotGap_->changeSize(8, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            top_->addWidget(dot_, 0, Qt::AlignVCenter);
            if (isVisible())
                dot_->show();
        } else if (!doubt.unread && dot_) {
            delete dot_;
            dot_ = nullptr;
            dotGap_->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            top_->invalidate();
        }
        // A card in view stands laid out for its new doubt at once, as a new card does once shown.
        if (isVisible())
            column()->activate();
    }

    // The card's height at the width, worked out without making it.
    static int heightFor(QuestionWidths &questions, int index, int width)
    {
        static const int header = std::max(avatarSize, QFontMetrics(nameFont()).height() + QFontMetrics(subjectFont()).height());
        static const int footer = std::max(StatusBadge(QStringLiteral("Answered"), indigo).sizeHint().height(),
                                           QFontMetrics(timeFont()).height());
        static const int pitch = SpacedText::heightFor(QStringLiteral("x"), questionFont(), questionLineHeight, 2, 100);
        const int room = width - 2 * inset;
        // What does not fit one line takes the two it may have.
        int lines = 0;
        if (const std::optional<bool> fits = questions.fitsOneLine(index, room))
            lines = *fits ? pitch : 2 * pitch;
        else
            lines = SpacedText::heightFor(questions.text(index), questionFont(), questionLineHeight, 2, room);
        return 2 * inset + header + 10 + lines + 10 + footer;
    }

private:
    // Puts the made widget at the index of the layout, in place of the one before it.
    void put(QBoxLayout *layout, QWidget *&held, QWidget *made, int index)
    {
        if (held) {
            delete layout->replaceWidget(held, made, Qt::FindDirectChildrenOnly);
            delete held;
        } else {
            layout->insertWidget(index, made, 0, layout == column() ? Qt::Alignment() : Qt::AlignVCenter);
        }
        held = made;
        // Now, not once the layout gets round to it.
        if (isVisible())
            made->show();
    }

    Doubt doubt_;
    QHBoxLayout *top_ = nullptr;
    QHBoxLayout *bottom_ = nullptr;
    QWidget *avatar_ = nullptr;
    ElidedLabel *student_ = nullptr;
    ElidedLabel *subject_ = nullptr;
    QSpacerItem *dotGap_ = nullptr;
    QWidget *dot_ = nullptr;
    QWidget *question_ = nullptr;
    QWidget *badge_ = nullptr;
    QLabel *time_ = nullptr;
};

} // namespace

TeacherDoubtsListScreen::TeacherDoubtsListScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherDoubtsListScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString title = QStringLiteral("Student Doubts");
    auto *bar = new PageTitleBar(title);
    auto *shown = new ElidedLabel(title);
    shown->setObjectName(QStringLiteral("doubtsTitle"));
    shown->setFont(Fonts::jakarta(17, QFont::Black));
    setTextColor(shown, QColor(0x0F172A));
    bar->setTitleWidget(shown);
    layout->addWidget(bar);
    view_ = new AsyncView<Doubts>([] { return TeacherApi::doubts(); },
                                  [this](const Doubts &doubts, const auto &) { return buildContent(doubts); });
    layout->addWidget(view_, 1);
}

QWidget *TeacherDoubtsListScreen::buildContent(const Doubts &doubts)
{
    if (!doubts.isEmpty()) {
        // The list scrolls itself and holds only the cards in view.
        QWidget *grid = buildCards(doubts);
        return grid;
    }
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    auto *empty = new EmptyState(QStringLiteral("help_outline_rounded"), QStringLiteral("No doubts yet"),
                                 QStringLiteral("Questions from your students will appear here."));
    empty->setObjectName(QStringLiteral("doubtsEmpty"));
    column->addWidget(empty);
    column->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("doubtsScroll"));
    return scroll;
}

QWidget *TeacherDoubtsListScreen::buildCards(const Doubts &doubts)
{
    auto questions = std::make_shared<QuestionWidths>(doubts);
    auto *grid = new CardGrid(
        int(doubts.size()), [](int) { return 1; }, gap,
        [questions](int first, int, int cardWidth) { return DoubtTile::heightFor(*questions, first, cardWidth); },
        [this, doubts](int index, QWidget *parent) {
            auto *tile = new DoubtTile(doubts.at(index), parent);
            // The tile shows other doubts as the grid reuses it: a click opens the one it shows then.
            connect(tile, &QAbstractButton::clicked, this, [this, tile] { openDoubt(tile->doubt()); });
            return tile;
        });
    grid->setRebind([doubts](int index, QWidget *card) { static_cast<DoubtTile *>(card)->bind(doubts.at(index)); });
    grid->setKeys([doubts](int index) { return doubts.at(index).id; });
    grid->setObjectName(QStringLiteral("doubtsList"));
    grid->setAccessibleName(QStringLiteral("Student Doubts"));
    grid->setPadding([] { return QMargins(padding, padding, padding, padding); });
    return grid;
}

QCoro::Task<> TeacherDoubtsListScreen::openDoubt(Doubt doubt)
{
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        co_return;
    QPointer<TeacherDoubtsListScreen> self(this);
    // Whatever the conversation did, its doubt may have changed.
    co_await stack->push(new TeacherDoubtDetailScreen(std::move(doubt)));
    // The same list again, at the teacher's place on it.
    if (self)
        view_->reload();
}
