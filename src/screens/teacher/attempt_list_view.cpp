/*
 * Shows test attempts as a scrolling list of painted cards. The model keeps its own list and hands
 * out text and ids, the delegate measures and paints a row, and the view joins the two and turns
 * an activated row into the chosen signal. The delegate reads whole records through attemptAt()
 * and asks the view which row is pressed, so it works only with these types. Row sizes, painting,
 * list heights and click tests all rest on cardHeight() and the gap, and must change together.
 */
#include "screens/teacher/attempt_list_view.h"

#include "screens/teacher/teacher_results_rules.h"
#include "screens/teacher/teacher_results_views.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/display_text.h"
#include "widgets/row_paint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor cardBorder(0xE2E8F0);

constexpr int padding = 16;
constexpr int avatarSize = 36;
constexpr int chevronSize = 20;
constexpr int badgePadX = 9;
constexpr int badgePadY = 4;

QFont nameFont()
{
    return Fonts::inter(12.5, QFont::Bold);
}

QFont titleFont()
{
    return Fonts::inter(11);
}

QFont badgeFont()
{
    return Fonts::inter(10.5, QFont::Bold);
}

QFont scoreFont()
{
    return Fonts::inter(12.5, QFont::ExtraBold);
}

// Rounded up to whole pixels so that stacked lines are not cut: 15.2 becomes 16.
int lineHeight(const QFont &font)
{
    return int(std::ceil(QFontMetricsF(font).height()));
}

int badgeHeight()
{
    return lineHeight(badgeFont()) + 2 * badgePadY;
}

// Under the name (and the title) before the badge.
int badgeGap(const AttemptRowLook &look)
{
    return look.testTitle ? 4 : 3;
}

// Height of the name, optional title and badge. paint() steps down through the same parts, so a
// line added there must be counted here too. It depends on the look and not on the attempt, which
// keeps all rows equally tall.
int columnHeight(const AttemptRowLook &look)
{
    int height = lineHeight(nameFont()) + badgeGap(look) + badgeHeight();
    if (look.testTitle)
        height += lineHeight(titleFont());
    return height;
}

} // namespace

AttemptListModel::AttemptListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void AttemptListModel::setAttempts(const QList<TeacherAttemptSummary> &attempts)
{
    // The swap stands between the reset calls so that attached views drop their old indexes and
    // ask for the rows again.
    beginResetModel();
    attempts_ = attempts;
    endResetModel();
}

int AttemptListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(attempts_.size());
}

QVariant AttemptListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= attempts_.size())
        return {};
    const TeacherAttemptSummary &attempt = attempts_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        QStringList parts{attempt.studentName};
        // An attempt without a title leaves the part out, so the joined text has no empty place
        // between two commas.
        if (attempt.testTitle)
            parts << *attempt.testTitle;
        parts << ResultsRules::approvalLabel(attempt.isApproved)
              << ResultsRules::scoreLine(attempt.scoreObtained, attempt.totalMarks);
        // The avatar's colour alone tells a pass from a fail on screen.
        if (role == Qt::AccessibleTextRole)
            parts << (attempt.isPassed ? QStringLiteral("Passed") : QStringLiteral("Not passed"));
        return parts.join(QStringLiteral(", "));
    }
    case idRole:
        return attempt.id;
    default:
        return {};
    }
}

AttemptRowDelegate::AttemptRowDelegate(AttemptRowLook look, QObject *parent)
    : QStyledItemDelegate(parent)
    , look_(look)
{
}

int AttemptRowDelegate::cardHeight() const
{
    // The taller of the avatar and the text column decides. A column of 50 gives 2 * 16 + 50 = 82;
    // one of 30 gives way to the avatar, 2 * 16 + 36 = 68.
    return 2 * padding + std::max(avatarSize, columnHeight(look_));
}

QSize AttemptRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The gap is part of the row, so a card of 82 makes a row of 92 whose lowest 10 pixels paint()
    // leaves bare.
    return {option.rect.width(), cardHeight() + gap};
}

void AttemptRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The record comes from the list model itself, not through roles, so with another model in
    // between, such as a proxy, the row stays blank.
    const auto *model = qobject_cast<const AttemptListModel *>(index.model());
    if (!model)
        return;
    const TeacherAttemptSummary &attempt = model->attemptAt(index.row());
    const QRect card(option.rect.left(), option.rect.top(), option.rect.width(), cardHeight());
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Settled before anything is drawn, because the avatar and badge below are drawn on this
    // colour too. A press wins over hovering.
    QColor fill = Qt::white;
    const auto *view = qobject_cast<const AttemptListView *>(option.widget);
    if (view && view->pressedRow() == index.row())
        fill = QColor(0xF1F5F9);
    else if (option.state & QStyle::State_MouseOver)
        fill = QColor(0xF8FAFC);
    const QRectF box = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(cardBorder, 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(box, 19.5, 19.5);
    // The focus ring shows only while the window is active, and lies inside the border so it stays
    // within the card.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active)) {
        painter->setPen(QPen(ResultsViews::indigo, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(2, 2, -2, -2), 17, 17);
    }

    const int top = card.top() + padding;
    const int inner = card.height() - 2 * padding;
    const QRect avatar(card.left() + padding, top + (inner - avatarSize) / 2, avatarSize, avatarSize);
    // The avatars and badges of a long list repeat a few letters and labels:
    // each is drawn once on the card's fill and laid from that after.
    const QColor outcome = ResultsViews::outcomeColor(attempt.isPassed);
    const QString initial = ResultsRules::avatarInitial(attempt.studentName).toUpper();
    // The key carries the colour and the initial, the two things the drawing varies by besides the
    // place and fill passed along. Anything else it came to depend on would have to join the key,
    // or rows would share a wrong picture.
    RowPaint::drawKept(painter, avatar, fill, QStringLiteral("result avatar %1 %2").arg(outcome.name(), initial),
                       [&](QPainter *onto, const QRect &place) {
                           onto->setPen(Qt::NoPen);
                           onto->setBrush(outcome);
                           onto->drawEllipse(place);
                           onto->setPen(Qt::white);
                           onto->setFont(Fonts::inter(avatarSize * 0.4, QFont::ExtraBold));
                           RowPaint::drawText(onto, place, Qt::AlignCenter | Qt::TextSingleLine, initial);
                       });

    // The last free pixel, moved left as the chevron and score take their room. In a card 400 wide
    // at 0 it starts at 399 - 16 = 383; the chevron covers 364 to 383 and leaves 355, and a score
    // 40 wide leaves 303.
    int right = card.right() - padding;
    if (look_.chevron) {
        const QPixmap chevron = Icons::pixmap(QStringLiteral("chevron_right_rounded"), QColor(0x94A3B8), chevronSize, ratio);
        painter->drawPixmap(QPoint(right - chevronSize + 1, top + (inner - chevronSize) / 2), chevron);
        right -= chevronSize + 8;
    }
    const QString score = ResultsRules::scoreLine(attempt.scoreObtained, attempt.totalMarks);
    const QFont scoreShown = scoreFont();
    const int scoreWidth = int(std::ceil(RowPaint::textWidth(scoreShown, score)));
    painter->setFont(scoreShown);
    painter->setPen(ResultsViews::indigo);
    RowPaint::drawText(painter, QRect(right - scoreWidth, top, scoreWidth + 1, inner), Qt::AlignRight | Qt::AlignVCenter, score);
    right -= scoreWidth + 12;

    // QRect::right() is the last pixel inside, hence the 1 before the 12 of spacing: 16 + 36 + 12
    // = 64 in a card at 0.
    const int left = avatar.right() + 1 + 12;
    // In a very narrow card the score can reach past the avatar; the text then gets no width
    // instead of a negative one.
    const int width = std::max(0, right - left);
    int y = top + (inner - columnHeight(look_)) / 2;
    const QFont name = nameFont();
    painter->setFont(name);
    painter->setPen(ink);
    const int nameHeight = lineHeight(name);
    // The leading colons pick the free function; inside this class the plain name would find
    // QStyledItemDelegate::displayText.
    RowPaint::drawElidedText(painter, QRect(left, y, width, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             ::displayText(attempt.studentName));
    y += nameHeight;
    // The line keeps its height even when the attempt has no title, as columnHeight() has already
    // counted it.
    if (look_.testTitle) {
        const QFont title = titleFont();
        painter->setFont(title);
        painter->setPen(grey);
        const int titleHeight = lineHeight(title);
        RowPaint::drawElidedText(painter, QRect(left, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 ::displayText(attempt.testTitle.value_or(QString())));
        y += titleHeight;
    }
    y += badgeGap(look_);

    const QString label = ResultsRules::approvalLabel(attempt.isApproved);
    const QColor tone = attempt.isApproved ? ResultsViews::green : ResultsViews::amber;
    const QFont badge = badgeFont();
    const int labelWidth = int(std::ceil(RowPaint::textWidth(badge, label)));
    // The label plus 9 on each side, so 60 becomes 78, but no wider than the room left of the
    // score.
    const QRect pill(left, y, std::min(labelWidth + 2 * badgePadX, width), badgeHeight());
    RowPaint::drawKept(painter, pill, fill, QStringLiteral("result badge %1 %2").arg(tone.name(), label),
                       [&](QPainter *onto, const QRect &place) {
                           const QRectF shape(place);
                           QColor tint = tone;
                           tint.setAlphaF(0.1);
                           onto->setPen(Qt::NoPen);
                           onto->setBrush(tint);
                           onto->drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
                           onto->setFont(badge);
                           onto->setPen(tone);
                           RowPaint::drawText(onto, shape, Qt::AlignCenter | Qt::TextSingleLine, label);
                       });
    painter->restore();
}

// The view is the parent of both model and delegate, since setModel and setItemDelegate take no
// ownership.
AttemptListView::AttemptListView(AttemptRowLook look, QWidget *parent)
    : RecordListView(parent)
    , model_(new AttemptListModel(this))
    , delegate_(new AttemptRowDelegate(look, this))
{
    setObjectName(QStringLiteral("attemptList"));
    setItemDelegate(delegate_);
    setModel(model_);
    setAccessibleName(QStringLiteral("Student Results"));
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // The gap under the last card lies below the list, so the rows fit without a bar.
    setViewportMargins(0, 0, 0, -AttemptRowDelegate::gap);
    // The id is read while the index is still valid; receivers get a plain string that outlives a
    // reset of the model.
    connect(this, &RecordListView::rowActivated, this,
            [this](const QModelIndex &index) { Q_EMIT chosen(index.data(AttemptListModel::idRole).toString()); });
}

void AttemptListView::setAttempts(const QList<TeacherAttemptSummary> &attempts)
{
    model_->setAttempts(attempts);
}

int AttemptListView::rowsHeight() const
{
    // The last row keeps no gap under it.
    const int rows = model_->rowCount();
    // One gap fewer than rows: three cards of 82 take 3 * 92 - 10 = 266. The sum is 64-bit so a
    // huge list cannot overflow before it is capped at Qt's largest widget size. No rows would
    // give -10, so that case returns 0.
    const qint64 total = qint64(rows) * (delegate_->cardHeight() + AttemptRowDelegate::gap) - AttemptRowDelegate::gap;
    return rows == 0 ? 0 : int(std::min<qint64>(total, QWIDGETSIZE_MAX));
}

int AttemptListView::firstRowsHeight() const
{
    // The same sum over at most wholeRows rows, again 0 for an empty list.
    const int rows = std::min(model_->rowCount(), wholeRows);
    return rows == 0 ? 0 : rows * (delegate_->cardHeight() + AttemptRowDelegate::gap) - AttemptRowDelegate::gap;
}

QPoint AttemptListView::rowCentre(int row) const
{
    // The visual rectangle includes the gap, so its own centre would sit too low: with a card of
    // 82 the middle is 41 below the top, not 46.
    const QRect shown = visualRect(model_->index(row));
    return QPoint(shown.center().x(), shown.top() + delegate_->cardHeight() / 2);
}

void AttemptListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left press on a card marks a row; another button, the empty area or the gap gives -1.
    // The index is checked first, as opensAt() needs a real row.
    pressedRow_ = event->button() == Qt::LeftButton && index.isValid() && opensAt(index, event->position().toPoint()) ? index.row() : -1;
    // Repaints the whole viewport, since both the row marked before and the new one may change
    // colour.
    viewport()->update();
    RecordListView::mousePressEvent(event);
}

void AttemptListView::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared for whichever button is released, and before the base class acts, so whatever the
    // release sets off finds no row pressed.
    pressedRow_ = -1;
    viewport()->update();
    RecordListView::mouseReleaseEvent(event);
}

bool AttemptListView::opensAt(const QModelIndex &index, const QPoint &point) const
{
    const QRect row = visualRect(index);
    // Only the height is tested; the caller has already found the row. For a row at 100 with a
    // card of 82, 181 still opens it and 182 falls in the gap.
    return point.y() < row.top() + delegate_->cardHeight();
}
