#pragma once

#include <QAbstractListModel>
#include <QList>

#include <utility>

// The records of a card list, as a CardGrid reads them: how many, each one's
// key (its id, which finds it again after a reload) and the kind of card it
// takes. A grid re-lays its cards on a reset, makes room for rows inserted
// and re-binds the live cards of rows whose data changed.
class CardListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        KeyRole = Qt::UserRole + 1,
        KindRole,
    };

    using QAbstractListModel::QAbstractListModel;

    QHash<int, QByteArray> roleNames() const override;
};

// A card list's records held in a list, read by a key and a kind of its own,
// and named to a reader by the words its card gives itself once made, so a
// card not made yet reads as it will.
template <class Record>
class CardRecords : public CardListModel
{
public:
    using KeyOf = QString (*)(const Record &);
    // The kind of card a record takes (what a card keeps from one record to
    // another of its kind it need not build again).
    using KindOf = int (*)(const Record &);
    // What a record's card tells a reader of itself: its name, and what it
    // adds (before the grid's place). The card sets its own from the same.
    using TextOf = QString (*)(const Record &);

    explicit CardRecords(KeyOf key, KindOf kind = nullptr, QObject *parent = nullptr)
        : CardListModel(parent)
        , key_(key)
        , kind_(kind)
    {
    }

    void setTexts(TextOf name, TextOf description = nullptr)
    {
        name_ = name;
        description_ = description;
    }

    void setRecords(QList<Record> records)
    {
        beginResetModel();
        records_ = std::move(records);
        endResetModel();
    }
    void append(const QList<Record> &records) { insert(int(records_.size()), records); }
    void insert(int row, const QList<Record> &records)
    {
        if (records.isEmpty())
            return;
        beginInsertRows({}, row, row + int(records.size()) - 1);
        for (qsizetype i = 0; i < records.size(); ++i)
            records_.insert(row + i, records.at(i));
        endInsertRows();
    }
    void removeAt(int row)
    {
        beginRemoveRows({}, row, row);
        records_.removeAt(row);
        endRemoveRows();
    }
    void replace(int row, Record record)
    {
        records_[row] = std::move(record);
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at);
    }
    const QList<Record> &records() const { return records_; }
    const Record &at(int row) const { return records_.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(records_.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= records_.size())
            return {};
        const Record &record = records_.at(index.row());
        if (role == KeyRole)
            return key_ ? QVariant(key_(record)) : QVariant();
        if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole)
            return name_ ? QVariant(name_(record)) : QVariant();
        if (role == Qt::AccessibleDescriptionRole)
            return description_ ? QVariant(description_(record)) : QVariant();
        if (role == KindRole && kind_)
            return kind_(record);
        return {};
    }

private:
    KeyOf key_;
    KindOf kind_;
    TextOf name_ = nullptr;
    TextOf description_ = nullptr;
    QList<Record> records_;
};
