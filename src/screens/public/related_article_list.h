#pragma once

#include "models/article.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"
#include "widgets/line_heights.h"

#include <QList>

#include <memory>

// An article's related articles, a row each with its picture, title and
// date, standing in the article's page as tall as its rows, up to the
// page's visible height. Only the rows near the view are made, and those
// leaving it show the articles coming into it; each row's height is read
// from its texts.
class RelatedArticleList : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    explicit RelatedArticleList(const QList<RelatedArticle> &related, QWidget *parent = nullptr);
    ~RelatedArticleList() override;

Q_SIGNALS:
    // A row was opened: its article's slug.
    void articleChosen(const QString &slug);

private:
    struct Measures;
    struct Row
    {
        RelatedArticle article;
        // The width the title stays within on one line (see LineHeights::widthBound).
        qreal titleBound = -1;
    };

    QWidget *make(int index, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int index, QWidget *card) override;
    int cardHeight(int index, int width) const override;
    int measureRow(int index, int width) const;

    CardRecords<Row> rows_{nullptr};
    std::unique_ptr<Measures> measures_;
    mutable RowHeights heights_;
};
