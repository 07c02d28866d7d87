#pragma once

#include "models/doubt.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QHash>

// The replies of a doubt under its header card, each a bubble on its
// sender's side: the teacher's at the right, the student's at the left. It
// scrolls itself and makes only the bubbles near the view, so a thread of
// any length opens at once; each row knows its height from its texts.
class TeacherDoubtConversation : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    // The header scrolls above the replies.
    TeacherDoubtConversation(const Doubt &doubt, QWidget *header, QWidget *parent = nullptr);

    // A bubble of one message, as the replies and the doubt's own question show it.
    static QWidget *bubble(const QString &sender, const QString &message, const QDateTime &time, bool mine,
                           QWidget *parent = nullptr);

private:
    QWidget *make(int index, QWidget *parent) override;
    // Far in a long thread, the rows leaving the view show the replies
    // entering it, the teacher's on a teacher's row, a student's on a student's.
    bool rebinds() const override { return true; }
    void bind(int index, QWidget *row) override;
    static int kindOf(const DoubtReply &reply);
    int cardHeight(int index, int width) const override;
    // The width a label of the font takes for the text, measured once.
    int labelWidth(const QString &text, bool sender) const;
    int senderHeight(const QString &sender) const;

    // What a bubble's size follows, worked out once per reply.
    struct Shape
    {
        bool mine = false;
        // The bubble's height without its text.
        int frame = 0;
        // A width the text stays within on one line, or -1 when it has
        // more than one paragraph or may take another font.
        qreal oneLine = -1;
    };
    // The widths of a bubble that may wrap: as its lines want it, and the
    // least it takes.
    struct Widths
    {
        int wanted = 0;
        int least = 0;
    };

    const Widths &widthsOf(int index) const;

    CardRecords<DoubtReply> replies_{nullptr, &kindOf};
    QList<Shape> shapes_;
    mutable QHash<int, Widths> widths_;
    int pitch_ = 0;
    mutable QHash<QString, int> labelWidths_;
    mutable QHash<QString, int> senderHeights_;
};
