#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <memory>

class CardGrid;
class QAbstractItemModel;

// What a reader finds below a CardGrid's viewport, as below an item view's:
// the header, one node for every record of the model in order, then the
// footer. A record whose card is live is the card's own node; any other is
// a light node made when asked (its name and description from the model,
// its place, an action that makes its card current and focuses it), let go
// when the records change.
class CardGridAccessible : public QAccessibleWidget
{
public:
    explicit CardGridAccessible(QWidget *viewport);
    ~CardGridAccessible() override;

    // Answers for every grid's viewport from then on; the kit's grids call it.
    static void install();

    bool isValid() const override;
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    CardGrid *grid() const;

private:
    int headerCount() const;
    QWidget *footer() const;
    QAccessibleInterface *rowNode(int row) const;
    // Follows the grid's model, which setModel() may replace.
    void watch() const;
    // Lets the light nodes go and tells the reader the rows changed.
    void forgetRows(int change, int first, int last) const;

    QPointer<QObject> grid_;
    mutable QPointer<QAbstractItemModel> watched_;
    mutable std::unique_ptr<QObject> watcher_;
    mutable QHash<int, QAccessible::Id> rows_;
};
