/*
 * Extends the role names Qt's base model supplies with the key and kind roles.
 */
#include "widgets/card_list_model.h"

QHash<int, QByteArray> CardListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KeyRole, QByteArrayLiteral("key"));
    names.insert(KindRole, QByteArrayLiteral("kind"));
    return names;
}
