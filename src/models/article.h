#pragma once

// The public site's articles. Their keys are read leniently (see
// models/lenient_fields.h).

#include "utils/json_tree.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An article as the list shows it, read once from its reply object.
struct PublicArticleItem
{
    // Needed to open the article; nothing when the reply gives no text.
    std::optional<QString> slug;
    QString title;
    QString category;
    // As received, never reformatted.
    QString publishedAt;
    // Already resolved to a full address.
    QString image;
    QString author;
    QString excerpt;

    static PublicArticleItem fromJson(const Json::Object &article);
};

// A search or topic of the articles list.
struct ArticleList
{
    std::optional<PublicArticleItem> featured;
    QList<PublicArticleItem> articles;
    // The topics, in the service's order; items that are not texts are passed over.
    QStringList categories;

    static ArticleList fromJson(const Json::Object &json);
};

// An article the article page links to.
struct RelatedArticle
{
    QString title;
    // As the service holds it.
    QString image;
    QString publishedAt;
    // Nothing to open without one.
    std::optional<QString> slug;

    static RelatedArticle fromJson(const Json::Object &json);
};

// One article with its body.
struct ArticleBody
{
    QString category = QStringLiteral("General");
    QString viewsCount = QStringLiteral("100");
    QString title = QStringLiteral("Article");
    QString authorName = QStringLiteral("Editorial Team");
    QString publishedAt;
    // As the service holds it.
    QString image;
    // The content when it is a text, else the excerpt.
    QString html;

    static ArticleBody fromJson(const Json::Object &json);
};

// The article page's reply.
struct ArticleDetail
{
    // Nothing when the reply has no article object.
    std::optional<ArticleBody> article;
    QList<RelatedArticle> related;

    static ArticleDetail fromJson(const Json::Object &json);
};
