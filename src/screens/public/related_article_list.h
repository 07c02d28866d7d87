#pragma once

#include "models/article.h"
#include "widgets/card_grid.h"
#include "widgets/line_heights.h"

#include <QList>

#include <memory>

// An article's related articles, a row each with its picture, title and
// date, standing in the article's page as tall as its rows, up to the
// page's visible height. Only the rows near the view are made; each row's
// height is read from its texts.
class RelatedArticleList : public CardGrid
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

    QWidget *makeRow(int index, QWidget *parent);
    int rowHeight(int index, int width) const;

    QList<Row> rows_;
    std::unique_ptr<Measures> measures_;
    mutable RowHeights heights_;
};
