#pragma once

#include "models/public_pages.h"
#include "widgets/async_view.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QLineEdit;
class QVBoxLayout;

// The service's frequently asked questions, each opening to its answer, and
// a search input that filters the loaded list as the visitor types.
class PublicFaqsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicFaqsScreen(QWidget *parent = nullptr);

    AsyncView<QList<FaqEntry>> *asyncView() const { return view_; }

private:
    // The loaded list's place, which the query fills.
    QWidget *buildLoaded(const QList<FaqEntry> &entries);
    // Shows what the query lets through, once the list is loaded.
    void showEntries();
    QWidget *buildList(QList<qsizetype> shown);
    // The indices of the entries the query lets through, in the list's order.
    QList<qsizetype> shownEntries() const;

    QList<FaqEntry> questions_;
    QString query_;
    // The entries the visitor has opened, by index.
    QSet<qsizetype> opened_;

    QLineEdit *search_;
    AsyncView<QList<FaqEntry>> *view_ = nullptr;
    QPointer<QWidget> loaded_;
    QWidget *body_ = nullptr;
};
