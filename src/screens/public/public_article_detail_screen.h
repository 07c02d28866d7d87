#pragma once

#include "models/article.h"
#include "widgets/async_view.h"

#include <QWidget>

#include <functional>

class PageTitleBar;

// One article of the public site: its category, reads, title, author and
// date, picture and body, then the related articles, each of which opens in
// this page's place.
class PublicArticleDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicArticleDetailScreen(QString slug, QWidget *parent = nullptr);

    const QString &slug() const { return slug_; }

    AsyncView<ArticleDetail> *asyncView() const { return view_; }

private:
    QWidget *buildArticle(const ArticleBody &article, const QList<RelatedArticle> &related);
    QWidget *buildRelated(const QList<RelatedArticle> &related);
    QWidget *buildFailure(const QString &message, const std::function<void()> &retry);
    void openRelated(const QString &slug);

    QString slug_;

    PageTitleBar *bar_;
    AsyncView<ArticleDetail> *view_ = nullptr;
};
