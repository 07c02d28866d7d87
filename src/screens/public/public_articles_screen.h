#pragma once

#include "models/article.h"
#include "widgets/async_view.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class FilterChips;
class SearchField;

// The articles list's rows: the featured card and its heading first when
// there is a featured article, then one row per article.
class PublicArticleListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class Kind { featured, heading, article };

    using QAbstractListModel::QAbstractListModel;

    void setArticles(std::optional<PublicArticleItem> featured, QList<PublicArticleItem> articles);
    bool hasFeatured() const { return featured_.has_value(); }
    Kind kindAt(int row) const;
    // The article of a featured or article row.
    const PublicArticleItem &articleAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::optional<PublicArticleItem> featured_;
    QList<PublicArticleItem> articles_;
};

// The platform's articles, guides and news: a search field, the categories
// as filter chips, a featured article and the recent ones.
class PublicArticlesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicArticlesScreen(QWidget *parent = nullptr);

    const QString &selectedCategory() const { return category_; }
    AsyncView<ArticleList> *asyncView() const { return view_; }

private:
    // The articles for the search and topic as they are now.
    AsyncView<ArticleList>::Load currentLoad() const;
    void load();
    // The chips for the topics known so far, the selected one checked.
    void updateChips();
    QWidget *buildList(const ArticleList &list);
    void selectChip(int index);
    void open(const QModelIndex &index);
    QWidget *buildPanel();

    QStringList categories_;
    QString category_ = QStringLiteral("all");

    SearchField *search_ = nullptr;
    FilterChips *chips_ = nullptr;
    AsyncView<ArticleList> *view_ = nullptr;
};
