#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <optional>

class QLineEdit;
class QVBoxLayout;

// The service's frequently asked questions, each opening to its answer, and
// a search input that filters the loaded list as the visitor types.
class PublicFaqsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicFaqsScreen(QWidget *parent = nullptr);

private:
    struct Entry
    {
        QString question;
        QString answer;
    };

    QCoro::Task<> fetchFaqs();
    // Shows the state below the search band.
    void build();
    QWidget *buildList();
    // The indices of the entries the query lets through, in the list's order.
    QList<qsizetype> shownEntries() const;

    bool loading_ = true;
    std::optional<QString> error_;
    QList<Entry> questions_;
    QString query_;
    // The entries the visitor has opened, by index.
    QSet<qsizetype> opened_;

    QLineEdit *search_;
    QVBoxLayout *page_;
    QWidget *body_ = nullptr;
};
