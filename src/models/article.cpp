/*
 * Turns the replies for the article list and the article page into plain structs. The two outer
 * readers, ArticleList and ArticleDetail, pass nested objects to the record readers, and an
 * optional member stays empty when its object is not found. Picture addresses differ: list items
 * get theirs resolved here, while related articles and the body keep the received text.
 */
#include "models/article.h"

#include "models/lenient_fields.h"
#include "utils/formatters.h"
#include "utils/json_fields.h"

using Lenient::textFormOr;
using Lenient::textOr;

PublicArticleItem PublicArticleItem::fromJson(const Json::Object &article)
{
    PublicArticleItem item;
    item.slug = Lenient::optText(article, "slug");
    item.title = textOr(article, "title");
    item.category = textOr(article, "category", QStringLiteral("General"));
    item.publishedAt = textOr(article, "published_at");
    item.image = resolveImageUrl(textOr(article, "image"));
    item.author = textFormOr(article, "author_name", QStringLiteral("Editorial Team"));
    item.excerpt = textOr(article, "excerpt");
    return item;
}

ArticleList ArticleList::fromJson(const Json::Object &json)
{
    ArticleList list;
    // Without this object `featured` stays empty, which differs from an article whose fields are
    // all fallbacks.
    if (const Json::Object *featured = Lenient::objectAt(json, "featured_article"))
        list.featured = PublicArticleItem::fromJson(*featured);
    list.articles = Lenient::recordsAt<PublicArticleItem>(json, "articles");
    // The kind is checked before get_array(), so a missing key or another kind of value leaves the
    // topics empty.
    if (const Json::Value *categories = Json::field(json, "categories"); categories && categories->is_array()) {
        for (const Json::Value &category : categories->get_array()) {
            if (category.is_string())
                list.categories << Json::toQString(category.get_string());
        }
    }
    return list;
}

RelatedArticle RelatedArticle::fromJson(const Json::Object &json)
{
    // The image is passed on unresolved, unlike in PublicArticleItem, so whoever loads it has to
    // resolve it first.
    return {
        .title = textOr(json, "title"),
        .image = textOr(json, "image"),
        .publishedAt = textOr(json, "published_at"),
        .slug = Lenient::optText(json, "slug"),
    };
}

ArticleBody ArticleBody::fromJson(const Json::Object &json)
{
    // Category, views, title and author fall back to the struct's own initialisers. For `html`,
    // value_or() brings in the excerpt only when the optional is empty; a content text that is
    // present but blank would still win.
    static const ArticleBody defaults;
    return {
        .category = textOr(json, "category", defaults.category),
        .viewsCount = textFormOr(json, "views_count", defaults.viewsCount),
        .title = textOr(json, "title", defaults.title),
        .authorName = textOr(json, "author_name", defaults.authorName),
        .publishedAt = textOr(json, "published_at"),
        .image = textOr(json, "image"),
        .html = Lenient::optText(json, "content").value_or(textOr(json, "excerpt")),
    };
}

ArticleDetail ArticleDetail::fromJson(const Json::Object &json)
{
    ArticleDetail detail;
    if (const Json::Object *article = Lenient::objectAt(json, "article"))
        detail.article = ArticleBody::fromJson(*article);
    detail.related = Lenient::recordsAt<RelatedArticle>(json, "related_articles");
    return detail;
}
