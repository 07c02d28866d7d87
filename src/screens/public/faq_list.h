#pragma once

#include "models/public_pages.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/line_heights.h"

#include <QList>
#include <QSet>

#include <memory>

// The questions of the FAQ page, a card each that opens to its answer, in a
// column that scrolls itself. Only the cards near the view are made, and
// those leaving it show the entries coming into it; each card's height, open
// or closed, is read from its texts.
class FaqList : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    // `indices` are the entries' places in the page's whole list, by which
    // `opened` names those open and toggled() tells them.
    FaqList(const QList<FaqEntry> &entries, QList<qsizetype> indices, QSet<qsizetype> opened, QWidget *parent = nullptr);
    ~FaqList() override;

Q_SIGNALS:
    void toggled(qsizetype index, bool open);

private:
    struct Measures;
    struct Entry
    {
        QString question;
        QString answer;
        // The widths they stay within on one line (see LineHeights::widthBound).
        qreal questionBound = -1;
        qreal answerBound = -1;
    };

    // What an entry's card reads as, made or not.
    static QString nameOf(const Entry &entry);
    QWidget *make(int row, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int row, QWidget *card) override;
    int cardHeight(int row, int width) const override;

    CardRecords<Entry> entries_{nullptr};
    QList<qsizetype> indices_;
    QSet<qsizetype> opened_;
    std::unique_ptr<Measures> measures_;
    // Closed, as a card opening or closing leaves the others.
    mutable RowHeights closedHeights_;
};
