#pragma once

// The painted views of the messages centre: the thread list as model rows
// with a delegate (so a long inbox shows at once), the counter cards, the
// pills and chips, and the gradient tiles.

#include "models/doubt.h"
#include "models/teacher_message.h"
#include "widgets/painted_button.h"
#include "widgets/record_list_view.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

#include <optional>

class QLabel;

namespace TeacherMessagesViews {

inline const QColor accent{0x1754F7};
inline const QColor dark{0x0F172A};
inline const QColor slate{0x475569};
inline const QColor grey{0x64748B};
inline const QColor lightGrey{0x94A3B8};
inline const QColor border{0xE2E8F0};
inline const QColor veryLight{0xF8FAFC};
inline const QColor paleGrey{0xF1F5F9};
inline const QColor selectedGround{0xEFF6FF};
inline const QColor green{0x16A34A};
inline const QColor rose{0xE11D48};
inline const QColor paleRose{0xFFF1F2};
inline const QColor indigo{0x4F46E5};

// A line of the border colour, one pixel thick, across or upright.
QWidget *rule(Qt::Orientation orientation = Qt::Horizontal);

// A 36-by-36 rounded tile with a gradient and a white icon or letter.
class GradientTile : public QWidget
{
    Q_OBJECT

public:
    // An icon name, or a letter when `isLetter` is true.
    GradientTile(const QString &content, bool isLetter, const QColor &from, const QColor &to, QWidget *parent = nullptr);

    QString content() const { return content_; }
    QSize sizeHint() const override { return {36, 36}; }

    static void paint(QPainter &painter, const QRectF &box, const QString &content, bool isLetter, const QColor &from,
                      const QColor &to);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString content_;
    bool isLetter_;
    QColor from_;
    QColor to_;
};

// A rounded pill of one label that can be the chosen one: the category pills
// and the topic chips.
class PillButton : public PaintedButton
{
    Q_OBJECT

public:
    struct Style
    {
        QColor fill;
        QColor border;
        QColor text;
    };

    PillButton(const QString &label, Style chosen, Style other, QFont font, int height, QWidget *parent = nullptr);

    QString label() const { return text(); }
    void setChosen(bool chosen);
    bool isChosen() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style chosen_;
    Style other_;
    QFont font_;
    int height_;
};

// One counter card: a tinted tile with the icon, the caption, the value and
// the subtitle. An active card is outlined in the accent on light blue.
class KpiCard : public PaintedButton
{
    Q_OBJECT

public:
    KpiCard(const QColor &tileColor, const QString &icon, const QColor &iconColor, const QString &subtitle,
            const QString &caption, const QString &value, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return active_; }
    QString value() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool active_ = false;
    QLabel *value_;
    QLabel *subtitle_;
};

// What the desk card shows.
struct DeskSummary
{
    std::optional<TeacherMessage> latest;
    qsizetype messageCount = 0;
    int unreadCount = 0;
};

// The rows of the thread list: the section strips, the desk card, one card
// per doubt and the empty note.
class ThreadListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class Kind { deskStrip, deskCard, doubtStrip, doubtCard, noDoubts };
    enum Role { kindRole = Qt::UserRole + 1, idRole };

    explicit ThreadListModel(QObject *parent = nullptr);

    // The desk section when `desk` is given; the student section when
    // `studentSection` is true.
    void setThreads(const std::optional<DeskSummary> &desk, bool studentSection, const QList<Doubt> &doubts);
    // Which card is highlighted: the desk, or the doubt with the id.
    void setMarks(bool deskMarked, const std::optional<QString> &markedDoubt);

    Kind kindAt(int row) const { return rows_.at(row).kind; }
    const Doubt &doubtAt(int row) const { return doubts_.at(rows_.at(row).doubt); }
    const DeskSummary &desk() const { return *desk_; }
    bool deskMarked() const { return deskMarked_; }
    bool doubtMarked(const Doubt &doubt) const { return markedDoubt_ == doubt.id; }
    qsizetype doubtCount() const { return doubts_.size(); }
    // The row of the desk card or of the doubt's card, or -1.
    int deskRow() const;
    int doubtRow(const QString &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        Kind kind;
        int doubt = -1;
    };

    QList<Row> rows_;
    std::optional<DeskSummary> desk_;
    QList<Doubt> doubts_;
    bool deskMarked_ = false;
    std::optional<QString> markedDoubt_;
};

class ThreadRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int cardHeight = 100;
    static constexpr int stripHeight = 32;
    static constexpr int emptyHeight = 150;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The thread list; a click, Enter or Space on a card reports it.
class ThreadListView : public RecordListView
{
    Q_OBJECT

public:
    explicit ThreadListView(QWidget *parent = nullptr);

    ThreadListModel *threads() const { return model_; }

Q_SIGNALS:
    void deskChosen();
    void doubtChosen(const QString &doubtId);

private:
    ThreadListModel *model_;
};

} // namespace TeacherMessagesViews
