#pragma once

#include "utils/json.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QListView;
class QStackedWidget;

class FilterChips;
class SearchField;

// An article as the list shows it, read once from its reply object.
struct PublicArticleItem
{
    // Needed to open the article; nothing when the reply gives no text.
    std::optional<QString> slug;
    QString title;
    QString category;
    // As received, never reformatted.
    QString publishedAt;
    QString image;
    QString author;
    QString excerpt;

    static PublicArticleItem fromJson(const Json::Object &article);
};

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

private:
    QCoro::Task<> fetchArticles();
    // Shows the state: the spinner, the failure, the empty text or the list.
    void build();
    void selectChip(int index);
    void open(const QModelIndex &index);
    QWidget *buildPanel();

    bool loading_ = true;
    std::optional<QString> error_;
    QStringList categories_;
    QString category_ = QStringLiteral("all");
    // Only the newest load may change the page.
    quint64 generation_ = 0;

    SearchField *search_ = nullptr;
    FilterChips *chips_ = nullptr;
    QStackedWidget *body_ = nullptr;
    QWidget *spinner_ = nullptr;
    QWidget *failure_ = nullptr;
    QWidget *empty_ = nullptr;
    QListView *list_ = nullptr;
    PublicArticleListModel *model_ = nullptr;
};
