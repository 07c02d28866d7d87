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

// A card list's records held in a list, read by a key and a kind of its own.
template <class Record>
class CardRecords : public CardListModel
{
public:
    using KeyOf = QString (*)(const Record &);
    // The kind of card a record takes (what a card keeps from one record to
    // another of its kind it need not build again).
    using KindOf = int (*)(const Record &);

    explicit CardRecords(KeyOf key, KindOf kind = nullptr, QObject *parent = nullptr)
        : CardListModel(parent)
        , key_(key)
        , kind_(kind)
    {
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
        if (role == KeyRole || role == Qt::DisplayRole)
            return key_ ? QVariant(key_(record)) : QVariant();
        if (role == KindRole && kind_)
            return kind_(record);
        return {};
    }

private:
    KeyOf key_;
    KindOf kind_;
    QList<Record> records_;
};
