#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class PageTitleBar;
class QVBoxLayout;

// One article of the public site: its category, reads, title, author and
// date, picture and body, then the related articles, each of which opens in
// this page's place.
class PublicArticleDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicArticleDetailScreen(QString slug, QWidget *parent = nullptr);

    const QString &slug() const { return slug_; }

private:
    QCoro::Task<> fetchArticle();
    // Shows the state: the spinner, the article or the failure with "Retry".
    void build();
    QWidget *buildArticle(const Json::Object &article);
    QWidget *buildRelated();
    QWidget *buildFailure();
    void openRelated(const QString &slug);

    QString slug_;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<Json::Object> article_;
    QList<Json::Object> relatedArticles_;
    // Only the newest load may change the page.
    quint64 generation_ = 0;

    QVBoxLayout *page_;
    PageTitleBar *bar_;
    QWidget *body_ = nullptr;
};
