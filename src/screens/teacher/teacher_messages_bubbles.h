#pragma once

// The open conversation of the messages centre as model rows with a painted
// delegate: captions, bubbles on the sender's side, topic tags, dates and
// read ticks, so a long thread shows at once.

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QStyledItemDelegate>

namespace TeacherMessagesViews {

// One entry of a conversation, ready to draw.
struct MessageEntry
{
    enum class Kind { bubble, question };
    enum class Tick { none, single, twice };

    Kind kind = Kind::bubble;
    // The teacher's own messages stand at the right in the accent.
    bool own = false;
    QString caption;
    // The topic tag of a bubble, or the question's subject.
    QString topic;
    QString text;
    QString date;
    Tick tick = Tick::none;
};

class MessageListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit MessageListModel(QObject *parent = nullptr);

    void setEntries(QList<MessageEntry> entries);
    const MessageEntry &entryAt(int row) const { return entries_.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<MessageEntry> entries_;
};

class MessageRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int bubbleWidth = 520;
    static constexpr int questionWidth = 540;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Heights are kept per row and width; a new set of entries forgets them.
    void forget() { heights_.clear(); }

private:
    mutable QHash<int, QPair<int, int>> heights_;
};

// The messages of the open conversation; `scrollToEnd()` moves it to its end
// in 250 ms, easing out.
class MessageListView : public QListView
{
    Q_OBJECT

public:
    explicit MessageListView(QWidget *parent = nullptr);

    MessageListModel *entries() const { return model_; }
    void setEntries(QList<MessageEntry> entries);
    void scrollToEnd();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    MessageListModel *model_;
    MessageRowDelegate *delegate_;
};

} // namespace TeacherMessagesViews
