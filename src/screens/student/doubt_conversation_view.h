#pragma once

#include "models/doubt.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QHash>
#include <QList>

#include <memory>

class QLabel;

// A doubt as a conversation: the student's question first, then the replies
// in their order, the student's at the left and the teacher's at the right.
// It scrolls itself and makes only the messages near the view, so a thread
// of any length opens at once; each row knows its height from its texts.
class DoubtConversationView : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    explicit DoubtConversationView(const Doubt &doubt, QWidget *parent = nullptr);
    ~DoubtConversationView() override;

    // The doubt as shown: its texts cut to their display length.
    const Doubt &doubt() const { return doubt_; }

private:
    struct Reply
    {
        bool teacher = false;
        // A width the text stays within on one line, or -1 when it has more
        // than one line or may take another font's height.
        qreal oneLine = -1;
        // The first row, the doubt's question.
        bool question = false;
        // What its row reads as, made or not.
        QString name;
    };

    QWidget *make(int index, QWidget *parent) override;
    bool rebinds() const override { return true; }
    // Shows the record of the index on a row built for another.
    void bind(int index, QWidget *row) override;
    int cardHeight(int index, int width) const override;
    // Builds the row of the index in the widget given.
    QWidget *fillRow(int index, QWidget *row) const;
    static int kindOf(const Reply &reply);
    int replyHeight(int reply, int width) const;

    Doubt doubt_;
    // The doubt's question first, then its replies.
    CardRecords<Reply> rows_{nullptr, &kindOf};
    // Widgets built once to measure what the rows' texts do not tell.
    std::unique_ptr<QWidget> question_;
    std::unique_ptr<QWidget> studentRow_;
    std::unique_ptr<QWidget> teacherRow_;
    std::unique_ptr<QLabel> text_;
    // The heights of a student's and a teacher's row of one line, and of the line.
    QPair<int, int> oneLineRows_;
    int oneLine_ = 0;
    // A meta line's width, as it would be and as narrow as it can be, by sender and time.
    mutable QHash<QString, QPair<int, int>> metaWidths_;
    // The heights of rows that wrap, by row, at the width they were asked for.
    mutable QHash<int, QPair<int, int>> wrapped_;
};
