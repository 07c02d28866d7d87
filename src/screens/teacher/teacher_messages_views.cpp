/*
 * Paints the messenger's tiles, pills, counter cards and thread rows by hand. For the thread list,
 * setThreads flattens the optional desk and the doubts into rows of different kinds, and the
 * delegate takes height and drawing from the kind. The view turns an activated card into
 * deskChosen or doubtChosen. Marks are stored apart from the rows, so a new selection repaints
 * without a model reset. The delegate reads the model directly, while data() supplies the same
 * content as one spoken sentence, so a change to a row's content usually concerns both.
 */
#include "screens/teacher/teacher_messages_views.h"

#include "screens/teacher/teacher_messages_painting.h"
#include "screens/teacher/teacher_messages_rules.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/captioned_figure.h"
#include "widgets/elided_label.h"
#include "widgets/row_actions.h"
#include "widgets/row_paint.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Rules = TeacherMessagesRules;

namespace TeacherMessagesViews {

using namespace TeacherMessagesPainting;

namespace {

const QColor activeGround(0xF0F5FF);
const QColor hoverGround(0xF8FAFC);
const QColor rowLine(0xF1F5F9);

} // namespace

QWidget *rule(Qt::Orientation orientation)
{
    return hairline(orientation, border);
}

// The flag decides how the content is read: as a letter to draw, or as the name of an icon.
GradientTile::GradientTile(const QString &content, bool isLetter, const QColor &from, const QColor &to, QWidget *parent)
    : QWidget(parent)
    , content_(content)
    , isLetter_(isLetter)
    , from_(from)
    , to_(to)
{
    setFixedSize(36, 36);
}

// Shared by the widget and the row delegate, so both look alike. It leaves its own pen, brush and
// font on the painter, and callers have to set theirs again before drawing on.
void GradientTile::paint(QPainter &painter, const QRectF &box, const QString &content, bool isLetter, const QColor &from,
                         const QColor &to)
{
    // Runs along the diagonal of the given box, in the box's own coordinates, so it looks the same
    // wherever the row stands.
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(box, 10, 10);
    if (isLetter) {
        painter.setFont(Fonts::inter(15, QFont::Black));
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, content);
    } else {
        const int size = 18;
        // The icon is placed by its top left corner: in a 36 pixel tile at the origin the centre
        // is 18, and 18 - 9 leaves an even margin of 9.
        paintIcon(painter, content, Qt::white, size, box.center() - QPointF(size / 2.0, size / 2.0));
    }
}

void GradientTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(rect()), content_, isLetter_, from_, to_);
}

PillButton::PillButton(const QString &label, Style chosen, Style other, QFont font, int height, QWidget *parent)
    : PaintedButton(parent)
    , chosen_(chosen)
    , other_(other)
    , font_(std::move(font))
    , height_(height)
{
    setText(label);
    setAccessibleName(label);
    // By Qt's default a click flips the check of such a button, so pressing the chosen pill would
    // turn it off. The owner has to call setChosen after each click, as the screen's redraw does,
    // to restore the right state.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PillButton::setChosen(bool chosen)
{
    setChecked(chosen);
    update();
}

QSize PillButton::sizeHint() const
{
    // The 26 is 13 pixels of room at each end, so a label 40 wide gives a pill 66 wide.
    return {advance(font_, text()) + 26, height_};
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Style &look = isChecked() ? chosen_ : other_;
    // Half a pixel of inset puts the one pixel outline wholly inside the widget. At a height of 30
    // the box is 29 high, and a radius of 14.5 makes the ends round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A style with an invalid border colour asks for no outline.
    painter.setPen(look.border.isValid() ? QPen(look.border, 1) : QPen(Qt::NoPen));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(font_);
    painter.setPen(look.text);
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (keyboardFocus())
        paintFocusRing(painter, box, box.height() / 2, accent);
}

KpiCard::KpiCard(const QColor &tileColor, const QString &icon, const QColor &iconColor, const QString &subtitle,
                 const QString &caption, const QString &value, QWidget *parent)
    : PaintedButton(parent)
{
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    // After two margins of 12, the tile of 36 and the gap of 10, the texts have 175 - 70 = 105
    // pixels, which is why the subtitle may be elided.
    setFixedWidth(175);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    row->addWidget(iconTile(icon, 36, 18, tileColor, iconColor, 10), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(8.5, QFont::ExtraBold), 0.6), grey};
    look.value = {Fonts::inter(16, QFont::Black), dark};
    look.spacing = 1;
    auto *figure = new CaptionedFigure(caption, value, look);
    figure->captionLabel()->setObjectName(QStringLiteral("kpiCaption"));
    value_ = figure->valueLabel();
    value_->setObjectName(QStringLiteral("kpiValue"));
    texts->addWidget(figure);
    subtitle_ = elidedLabel(subtitle, Fonts::inter(9, QFont::Medium), lightGrey);
    subtitle_->setObjectName(QStringLiteral("kpiSubtitle"));
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    // The caption is the accessible name, so the description adds what it lacks, such as "3,
    // Active threads".
    setAccessibleDescription(value + QStringLiteral(", ") + subtitle);
}

void KpiCard::setActive(bool active)
{
    // The screen calls this for its cards on each redraw, typing included, so an unchanged state
    // must not cause a repaint.
    if (active == active_)
        return;
    active_ = active;
    update();
}

QString KpiCard::value() const
{
    return value_->text();
}

QString KpiCard::subtitle() const
{
    return subtitle_->text();
}

void KpiCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = active_ ? 1.5 : 1;
    // The inset is half the pen's width, 0.75 when active and 0.5 otherwise. The thicker outline
    // so grows inwards and isn't cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(active_ ? accent : border, width));
    painter.setBrush(active_ ? activeGround : QColor(Qt::white));
    painter.drawRoundedRect(box, 16, 16);
    if (keyboardFocus())
        paintFocusRing(painter, box, 16, accent);
}

ThreadListModel::ThreadListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// A desk and two doubts give five rows: strip, card, strip, card 0, card 1. Without doubts the
// student section is its strip and the empty note; without desk and student section the list has
// no rows.
void ThreadListModel::setThreads(const std::optional<DeskSummary> &desk, bool studentSection, const QList<Doubt> &doubts)
{
    // Rows refer to doubts by position, so both lists have to change inside one reset. A view
    // reading between the two changes could follow a position into the wrong list.
    beginResetModel();
    desk_ = desk;
    doubts_ = doubts;
    rows_.clear();
    if (desk_) {
        rows_.append({Kind::deskStrip});
        rows_.append({Kind::deskCard});
    }
    if (studentSection) {
        rows_.append({Kind::doubtStrip});
        rows_.reserve(rows_.size() + doubts_.size());
        for (int index = 0; index < doubts_.size(); ++index)
            rows_.append({Kind::doubtCard, index});
        if (doubts_.isEmpty())
            rows_.append({Kind::noDoubts});
    }
    endResetModel();
}

// The marked doubt needn't be among the rows; its mark then matches none, and it shows again if a
// later setThreads brings the doubt back.
void ThreadListModel::setMarks(bool deskMarked, const std::optional<QString> &markedDoubt)
{
    if (deskMarked == deskMarked_ && markedDoubt == markedDoubt_)
        return;
    deskMarked_ = deskMarked;
    markedDoubt_ = markedDoubt;
    // The old and new marks may be anywhere, so the whole range is announced. An empty list is
    // left out because it has no valid first or last index.
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
}

// Gives -1 when the desk isn't listed; when it is, its card follows its strip at row 1.
int ThreadListModel::deskRow() const
{
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row).kind == Kind::deskCard)
            return row;
    }
    return -1;
}

int ThreadListModel::doubtRow(const QString &id) const
{
    for (int row = 0; row < rows_.size(); ++row) {
        // The kind is tested first because only a doubt card's row carries a position that may be
        // looked up in doubts_.
        if (rows_.at(row).kind == Kind::doubtCard && doubts_.at(rows_.at(row).doubt).id == id)
            return row;
    }
    return -1;
}

int ThreadListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is one of the rows, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

// Strips and the empty note stay enabled but can't be selected. The row number must be in range,
// since it is looked up without a further check.
Qt::ItemFlags ThreadListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Kind kind = rows_.at(index.row()).kind;
    if (kind == Kind::deskCard || kind == Kind::doubtCard)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled;
}

QVariant ThreadListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row &row = rows_.at(index.row());
    if (role == kindRole)
        return int(row.kind);
    // Other kinds answer with an invalid value, so an id is obtained from doubt cards alone.
    if (role == idRole)
        return row.kind == Kind::doubtCard ? QVariant(doubts_.at(row.doubt).id) : QVariant();
    // Display and accessible text share the sentence built below; roles such as fonts or colours
    // get nothing, as the delegate chooses those itself.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const QString comma = QStringLiteral(", ");
    switch (row.kind) {
    case Kind::deskStrip:
        return QStringLiteral("MANAGEMENT & SUPPORT") + comma + QStringLiteral("DIRECT DESK");
    case Kind::deskCard: {
        // The desk has a value here, since setThreads adds this row only when it was given one. No
        // unread messages read "Connected", two read "2 new".
        const QString state = desk_->unreadCount < 1 ? QStringLiteral("Connected")
                                                     : QString::number(desk_->unreadCount) + QStringLiteral(" new");
        QStringList parts{QStringLiteral("Admin Desk"), QStringLiteral("Official Admin Support"),
                          Rules::deskPreview(desk_->latest), Rules::messageCount(desk_->messageCount), state};
        // Position 1 puts the time right after the name, the same order as in a doubt's sentence.
        // A desk without messages has no time to give.
        if (desk_->latest)
            parts.insert(1, timeAgo(desk_->latest->createdAt));
        return parts.join(comma);
    }
    case Kind::doubtStrip:
        return QStringLiteral("STUDENT DOUBTS & CHATS") + comma + QString::number(doubts_.size());
    case Kind::doubtCard: {
        const Doubt &doubt = doubts_.at(row.doubt);
        return QStringList{doubt.studentName,
                           timeAgo(Rules::lastActivity(doubt)),
                           doubt.courseTitle,
                           Rules::doubtSnippet(doubt),
                           Rules::messageCount(doubt.totalMessagesCount),
                           doubt.unread ? QStringLiteral("New") : QStringLiteral("Answered")}
            .join(comma);
    }
    case Kind::noDoubts:
        return QStringLiteral("No student chats found");
    }
    return {};
}

// The height depends on the kind alone, never on the text, which is why paint elides long texts
// instead of wrapping them. The default branch serves both cards.
QSize ThreadRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    switch (ThreadListModel::Kind(index.data(ThreadListModel::kindRole).toInt())) {
    case ThreadListModel::Kind::deskStrip:
    case ThreadListModel::Kind::doubtStrip:
        return {option.rect.width(), stripHeight};
    case ThreadListModel::Kind::noDoubts:
        return {option.rect.width(), emptyHeight};
    default:
        return {option.rect.width(), cardHeight};
    }
}

void ThreadRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Painting needs the model's own accessors, so a row from any other model, a proxy included,
    // is left blank.
    const auto *model = qobject_cast<const ThreadListModel *>(index.model());
    if (!model)
        return;
    const ThreadListModel::Kind kind = model->kindAt(index.row());
    const QRect box = option.rect;
    // The painter is shared by the rows of the view. Each way out after this point has to restore
    // it, or fonts and pens would leak into the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    if (kind == ThreadListModel::Kind::deskStrip || kind == ThreadListModel::Kind::doubtStrip) {
        painter->fillRect(box, veryLight);
        // QRect's bottom() is the last pixel row inside the box, so the line belongs to this row
        // and isn't covered by the next.
        painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), rowLine);
        const QFont font = Fonts::spaced(Fonts::inter(9.5, QFont::ExtraBold), 0.8);
        painter->setFont(font);
        painter->setPen(grey);
        const bool desk = kind == ThreadListModel::Kind::deskStrip;
        RowPaint::drawText(painter, box.adjusted(16, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           desk ? QStringLiteral("MANAGEMENT & SUPPORT") : QStringLiteral("STUDENT DOUBTS & CHATS"));
        if (desk) {
            painter->setFont(Fonts::spaced(Fonts::inter(9, QFont::ExtraBold), 0.6));
            painter->setPen(lightGrey);
            RowPaint::drawText(painter, box.adjusted(16, 0, -16, 0), Qt::AlignRight | Qt::AlignVCenter,
                               QStringLiteral("DIRECT DESK"));
        } else {
            const QString count = QString::number(model->doubtCount());
            const QFont badgeFont = Fonts::inter(9.5, QFont::ExtraBold);
            const int width = advance(badgeFont, count) + 14;
            // The badge ends 16 pixels from the right edge, and starting 8.5 above the centre sets
            // its height of 17 in the middle.
            paintTag(*painter, QPointF(box.right() - 16 - width, box.center().y() - 8.5), count, badgeFont,
                     selectedGround, accent, 17);
        }
        painter->restore();
        return;
    }

    if (kind == ThreadListModel::Kind::noDoubts) {
        const int size = 34;
        paintIcon(*painter, QStringLiteral("inbox_outlined"), lightGrey, size,
                  QPointF(box.center().x() - size / 2.0, box.top() + 36));
        painter->setFont(Fonts::inter(12, QFont::DemiBold));
        painter->setPen(grey);
        // The text starts 36 + 34 + 10 = 80 pixels below the top: the space above the icon, the
        // icon, and a gap.
        RowPaint::drawText(painter, QRect(box.left(), box.top() + 36 + size + 10, box.width(), 20), Qt::AlignCenter,
                           QStringLiteral("No student chats found"));
        painter->restore();
        return;
    }

    const bool desk = kind == ThreadListModel::Kind::deskCard;
    // The doubt is fetched only for a doubt card, because the desk's row has no doubt to look up.
    const bool marked = desk ? model->deskMarked() : model->doubtMarked(model->doubtAt(index.row()));
    // The mark wins over the pointer, so a selected row keeps its colour when hovered.
    if (marked)
        painter->fillRect(box, selectedGround);
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(box, hoverGround);
    // Drawn after the ground, which would otherwise cover it.
    if (marked)
        painter->fillRect(QRectF(box.left(), box.top(), 3.5, box.height()), accent);
    painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), rowLine);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(QColor(0x93C5FD), 2));
        painter->setBrush(Qt::NoBrush);
        // With a pen of 2, an inset of 1 keeps the whole frame within the row.
        painter->drawRect(QRectF(box).adjusted(1, 1, -1, -1));
    }

    const int left = box.left() + 16;
    const QRectF tile(left, box.top() + 14, 36, 36);
    const int textLeft = left + 36 + 12;
    const int right = box.right() - 16;
    // For a row 380 wide at x 0, the text starts at 16 + 36 + 12 = 64, the right limit is 379 - 16
    // = 363, and 299 pixels remain for text.
    const int width = right - textLeft;
    const QFont nameFont = Fonts::inter(13, QFont::ExtraBold);
    const QFont timeFont = Fonts::inter(10, QFont::DemiBold);
    const QFont lineFont = Fonts::inter(11, QFont::DemiBold);
    const QFont snippetFont = Fonts::inter(12, marked ? QFont::DemiBold : QFont::Normal);
    const QFont countFont = Fonts::inter(10.5, QFont::DemiBold);
    const QFont pillFont = Fonts::inter(9.5, QFont::ExtraBold);
    const int line1 = box.top() + 12;
    const int line2 = box.top() + 33;
    const int line3 = box.top() + 52;
    const int line4 = box.top() + 74;

    QString name;
    QString when;
    QString snippet;
    qsizetype count = 0;
    if (desk) {
        const DeskSummary &summary = model->desk();
        GradientTile::paint(*painter, tile, QStringLiteral("shield_rounded"), false, QColor(0x3B82F6), accent);
        name = QStringLiteral("Admin Desk");
        if (summary.latest)
            when = timeAgo(summary.latest->createdAt);
        snippet = Rules::deskPreview(summary.latest);
        count = summary.messageCount;
    } else {
        const Doubt &doubt = model->doubtAt(index.row());
        GradientTile::paint(*painter, tile, Rules::studentInitial(doubt.studentName), true, accent, indigo);
        name = doubt.studentName;
        when = timeAgo(Rules::lastActivity(doubt));
        snippet = Rules::doubtSnippet(doubt);
        count = doubt.totalMessagesCount;
    }

    // First line: the name (and the desk's tag), the time at the right.
    const int whenWidth = when.isEmpty() ? 0 : advance(timeFont, when);
    painter->setFont(timeFont);
    painter->setPen(lightGrey);
    // Without a time the width is 0, so nothing is drawn and the name gains that room.
    RowPaint::drawText(painter, QRect(right - whenWidth, line1, whenWidth, 18), Qt::AlignRight | Qt::AlignVCenter, when);
    // The desk's name and its tag have the same text, so measuring the name in the tag's font
    // reserves the tag's room. If either text changes, this sum must change too. A doubt with 299
    // pixels of text width and a time 40 wide has 299 - 40 - 8 = 251 for its name.
    const int nameRoom = width - whenWidth - 8 - (desk ? advance(pillFont, name) + 22 : 0);
    const QString shownName = elide(name, nameFont, nameRoom);
    painter->setFont(nameFont);
    painter->setPen(dark);
    RowPaint::drawText(painter, QRect(textLeft, line1, nameRoom, 18), Qt::AlignLeft | Qt::AlignVCenter, shownName);
    if (desk) {
        // Placed by the name as actually shown, after eliding, so the tag sits close behind it.
        paintTag(*painter, QPointF(textLeft + advance(nameFont, shownName) + 6, line1 + 1), QStringLiteral("Admin Desk"),
                 pillFont, selectedGround, accent, 16);
    }

    // Second line: the desk's support line, or the doubt's course.
    if (desk) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(green);
        // A dot of 6 starting 5.5 down has its centre at 8.5, the middle of the 17 pixel line
        // beside it.
        painter->drawEllipse(QRectF(textLeft, line2 + 5.5, 6, 6));
        painter->setFont(lineFont);
        painter->setPen(green);
        RowPaint::drawText(painter, QRect(textLeft + 11, line2, width - 11, 17), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Official Admin Support"));
    } else {
        painter->setFont(lineFont);
        painter->setPen(accent);
        RowPaint::drawText(painter, QRect(textLeft, line2, width, 17), Qt::AlignLeft | Qt::AlignVCenter,
                           elide(model->doubtAt(index.row()).courseTitle, lineFont, width));
    }

    // Third line: the preview.
    painter->setFont(snippetFont);
    painter->setPen(marked ? dark : grey);
    // simplified() turns line breaks and runs of spaces into single spaces, so a message of
    // several lines fits this one line.
    RowPaint::drawText(painter, QRect(textLeft, line3, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                       elide(snippet.simplified(), snippetFont, width));

    // Bottom line: the count, the state at the right.
    painter->setFont(countFont);
    painter->setPen(lightGrey);
    // Limited to the left half, which leaves the right half to the state.
    RowPaint::drawText(painter, QRect(textLeft, line4, width / 2, 18), Qt::AlignLeft | Qt::AlignVCenter,
                       Rules::messageCount(count));
    // The pixmap is made for the painter's pixel ratio, so the icon stays sharp on dense displays.
    const qreal ratio = ratioOf(painter);
    // Lays out from the right: 14 for the icon and 4 for the gap make 18. With a right limit of
    // 363 and a label 50 wide, the icon starts at 295 and the text at 313. The label gets one
    // spare pixel of width.
    const auto stateWithIcon = [&](const QString &icon, const QColor &color, const QString &label) {
        const int labelWidth = advance(countFont, label);
        const int left = right - labelWidth - 18;
        painter->drawPixmap(QPointF(left, line4 + 2), Icons::pixmap(icon, color, 14, ratio));
        painter->setFont(countFont);
        painter->setPen(color);
        RowPaint::drawText(painter, QRect(left + 18, line4, labelWidth + 1, 18), Qt::AlignLeft | Qt::AlignVCenter, label);
    };
    if (desk) {
        const int unread = model->desk().unreadCount;
        // The same test as in the model's sentence, so what is seen and what is read aloud agree.
        if (unread < 1) {
            stateWithIcon(QStringLiteral("check_rounded"), lightGrey, QStringLiteral("Connected"));
        } else {
            const QString label = QString::number(unread) + QStringLiteral(" new");
            const int tagWidth = advance(pillFont, label) + 14;
            paintTag(*painter, QPointF(right - tagWidth, line4), label, pillFont, rose, Qt::white);
        }
    } else if (model->doubtAt(index.row()).unread) {
        const QString label = QStringLiteral("New");
        const int tagWidth = advance(pillFont, label) + 14;
        paintTag(*painter, QPointF(right - tagWidth, line4), label, pillFont, accent, Qt::white);
    } else {
        stateWithIcon(QStringLiteral("done_all_rounded"), green, QStringLiteral("Answered"));
    }
    // Balances the save for both kinds of card; the strips and the empty note have restored it
    // before returning.
    painter->restore();
}

// The model is a child of the view and lives as long as it does; new content goes into that model
// and it is never exchanged.
ThreadListView::ThreadListView(QWidget *parent)
    : RecordListView(parent)
    , model_(new ThreadListModel(this))
{
    // The desk card, the doubt cards and the empty note differ in height.
    setUniformItemSizes(false);
    setItemDelegate(new ThreadRowDelegate(this));
    setModel(model_);
    // The list fills its pane, which has a height of its own.
    setFollowsRows(false);
    setUpClickableRows(this);
    setAccessibleName(QStringLiteral("Conversations"));
    // The strips and the empty note open nothing.
    RowActions::forView(this)->setOpens([](const QModelIndex &index) {
        // Has to name the same kinds as the activation handler below, or a row would look
        // pressable and do nothing.
        const auto kind = ThreadListModel::Kind(index.data(ThreadListModel::kindRole).toInt());
        return kind == ThreadListModel::Kind::deskCard || kind == ThreadListModel::Kind::doubtCard;
    });
    // Passes on the doubt's id and not its row, because a redraw may replace the rows and change
    // their numbers.
    connect(this, &RecordListView::rowActivated, this, [this](const QModelIndex &index) {
        const auto kind = ThreadListModel::Kind(index.data(ThreadListModel::kindRole).toInt());
        if (kind == ThreadListModel::Kind::deskCard)
            Q_EMIT deskChosen();
        else if (kind == ThreadListModel::Kind::doubtCard)
            Q_EMIT doubtChosen(index.data(ThreadListModel::idRole).toString());
    });
    // A strip heads the rows under it: a reader meets it as a heading, not a row to press.
    RowActions::forView(this)->setHeadings([](const QModelIndex &index) {
        const auto kind = ThreadListModel::Kind(index.data(ThreadListModel::kindRole).toInt());
        return kind == ThreadListModel::Kind::deskStrip || kind == ThreadListModel::Kind::doubtStrip;
    });
}

} // namespace TeacherMessagesViews
