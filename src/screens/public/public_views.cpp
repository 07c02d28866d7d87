/*
 * Supplies the widgets and set-up steps that the public pages share, from the search panel to the
 * expandable question card. In that card the head's checked state decides whether it is open: its
 * toggled signal turns the chevron and shows or hides the answer. QuestionCard::bind() sets the
 * same state from code, with a flag raised so that the caller's callback is not told. Fonts and
 * texts for the card pass through the functions here, so pages get the same look.
 */
#include "screens/public/public_views.h"

#include "screens/public/info_pages.h"
#include "screens/public/public_course_detail_screen.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/display_text.h"
#include "widgets/drop_down.h"
#include "widgets/elided_label.h"
#include "widgets/filter_chips.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"
#include "widgets/picture_cache.h"
#include "widgets/row_actions.h"
#include "widgets/search_field.h"
#include "widgets/view_helpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace PublicViews {

namespace {

// The clickable head of a question card.
class QuestionHead : public ChevronHead
{
public:
    QuestionHead()
    {
        setObjectName(QStringLiteral("faqQuestion"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 12, 14);
        row->setSpacing(10);
        text_ = label(QString(), questionFont(), ink, true);
        text_->setObjectName(QStringLiteral("faqQuestionText"));
        // Lets a press on the text land on the button underneath, so the whole head is clickable.
        text_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text_, 1);
        // Comes last, as the chevron is appended to the end of the row.
        addChevron(row);
    }

    QLabel *text() const { return text_; }

private:
    QLabel *text_;
};

} // namespace

SearchPanel searchPanel(const QString &objectName, const QString &hint, const QString &chipsName)
{
    auto *panel = new QWidget;
    panel->setObjectName(objectName);
    panel->setAttribute(Qt::WA_StyledBackground);
    // The object name becomes the selector, so the white background and the border apply to the
    // panel and not to the field or chips in it. The name therefore has to be usable as a style
    // sheet id.
    panel->setStyleSheet(QStringLiteral("#%1 { background: white; border-bottom: 1px solid #E2E8F0; }").arg(objectName));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto *search = new SearchField(hint);
    column->addWidget(search);
    auto *chips = new FilterChips;
    chips->setAccessibleName(chipsName);
    chips->hide();
    column->addWidget(chips);
    // The layout has made the field and the chips children of the panel. The returned pointers are
    // for access and are valid as long as the panel lives.
    return {panel, search, chips};
}

ChevronHead::ChevronHead()
{
    makeDisclosure();
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab as well as by click, which is why paintEvent() draws a ring.
    setFocusPolicy(Qt::StrongFocus);
}

// To be called once, from the subclass's constructor. The toggled signal reports changes and not
// the starting state, so the first arrow is drawn directly at the end.
void ChevronHead::addChevron(QHBoxLayout *row)
{
    chevron_ = new QLabel;
    chevron_->setObjectName(QStringLiteral("chevron"));
    chevron_->setFixedSize(22, 22);
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::toggled, this, [this] { showChevron(); });
    showChevron();
}

// Paints the focus ring alone. The texts and the chevron are child labels that draw themselves on
// top.
void ChevronHead::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 10, brandBlue);
}

void ChevronHead::showChevron()
{
    QPixmap arrow = Icons::pixmap(QStringLiteral("expand_more_rounded"), slate, 22, devicePixelRatioF());
    // The icon points down for a closed card; half a turn makes the same picture point up for an
    // open one.
    if (isChecked())
        arrow = arrow.transformed(QTransform().rotate(180));
    chevron_->setPixmap(arrow);
}

void openCourse(QWidget *from, const QString &courseId)
{
    // A course without an "id" has no page to fetch.
    if (courseId.isEmpty())
        return;
    openPublicCourseDetail(from, courseId);
}

// The title column takes the spare width, which keeps `trailing` at the right. An empty subtitle
// adds no label, and `trailing`, if given, becomes a child of the row.
QWidget *sectionTitle(const QString &title, const QString &subtitle, QWidget *trailing, SubtitleLines lines)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("sectionTitle"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    QLabel *heading = label(title, Fonts::jakarta(18, QFont::ExtraBold), ink, true);
    heading->setObjectName(QStringLiteral("sectionHeading"));
    column->addWidget(heading);
    if (!subtitle.isEmpty()) {
        const QFont font = Fonts::inter(12.5, QFont::Medium);
        QLabel *sub = lines == SubtitleLines::one ? elidedLabel(subtitle, font, slate) : label(subtitle, font, slate, true);
        sub->setObjectName(QStringLiteral("sectionSubtitle"));
        column->addWidget(sub);
    }
    layout->addLayout(column, 1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

// `next` is added and selected before `current` is removed, so the stack does not fall back to
// some other page in between. removeWidget() does not delete, hence the deleteLater(). The
// caller's pointer is then moved on to `next`, ready for the following failure; null means there
// is none yet. `next` must be a different widget from `current`, which is deleted.
void showFailure(QStackedWidget *body, QWidget *&current, QWidget *next)
{
    body->addWidget(next);
    body->setCurrentWidget(next);
    if (current) {
        body->removeWidget(current);
        current->deleteLater();
    }
    current = next;
}

void setUpCardList(QListView *list, std::function<void(const QModelIndex &)> open)
{
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->verticalScrollBar()->setSingleStep(24);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    list->viewport()->setAttribute(Qt::WA_Hover);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; padding-top: 16px; }"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    RowActions::attach(list, open);
    QObject::connect(list, &QListView::activated, list, open);
    // Where the style activates on a single click, the activated signal already covers that click,
    // and opening here too would push the page twice. Elsewhere this handler is what makes one
    // click enough.
    QObject::connect(list, &QListView::clicked, list, [list, open](const QModelIndex &index) {
        // A single click opens, whatever the platform's activation style.
        if (!list->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, list))
            open(index);
    });
    // Repaints for whichever picture arrives, whether or not this list shows it. The viewport is
    // the receiver, so the connection ends with the list.
    QObject::connect(&PictureCache::instance(), &PictureCache::ready, list->viewport(), qOverload<>(&QWidget::update));
}

QFont questionFont()
{
    return Fonts::inter(14, QFont::Bold);
}

QFont answerFont()
{
    return Fonts::inter(13.5, QFont::Normal);
}

QuestionCard::QuestionCard(std::function<void(bool)> toggled, QWidget *parent)
    : Panel(PanelLook{Qt::white, border, 14}, QMargins(), parent)
    , toggled_(std::move(toggled))
{
    setObjectName(QStringLiteral("faqCard"));
    // Needs `this->` because the local variable has the same name as Panel's method.
    QVBoxLayout *column = this->column();
    column->setSpacing(0);
    auto *head = new QuestionHead;
    head_ = head;
    question_ = head->text();
    column->addWidget(head);
    answer_ = label(QString(), answerFont(), slate, true);
    answer_->setObjectName(QStringLiteral("faqAnswer"));
    // No top margin: the head's own bottom padding of 14 already separates the question from the
    // answer.
    answer_->setContentsMargins(16, 0, 16, 16);
    answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(answer_);
    answer_->setVisible(false);
    // Shows or hides the answer whatever caused the change, but passes it on just when a callback
    // is set and no bind is running.
    QObject::connect(head, &QAbstractButton::toggled, this, [this](bool checked) {
        answer_->setVisible(checked);
        if (toggled_ && !binding_)
            toggled_(checked);
    });
}

// Reuses the card for another question. If it was open and `open` is false, setChecked() emits
// toggled(false); the answer hides, and `binding_` keeps the callback from taking that for a
// visitor's click.
void QuestionCard::bind(const QString &question, const QString &answer, bool open)
{
    head_->setAccessibleName(question);
    head_->setText(question);
    question_->setText(question);
    answer_->setText(answer);
    binding_ = true;
    head_->setChecked(open);
    binding_ = false;
    // setChecked() emits nothing when the state is unchanged, so the answer's visibility is set
    // here without relying on the signal.
    answer_->setVisible(open);
}

QWidget *questionCard(const QString &question, const QString &answer, bool open, std::function<void(bool)> toggled, QWidget *parent)
{
    auto *card = new QuestionCard(std::move(toggled), parent);
    // bind() takes texts that are ready to show, so they go through displayText() first.
    card->bind(displayText(question), displayText(answer), open);
    return card;
}

} // namespace PublicViews
