#pragma once

// The service's word on the fields of a refused form, read once from the
// refusal's "errors": each field's messages, in the order the service gave
// the fields.

#include "utils/json_tree.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class ApiException;

struct FieldErrors
{
    struct Field
    {
        QString key;
        // A list gives its items' text forms, any other value its own, null
        // nothing.
        QStringList messages;
    };

    QList<Field> fields;

    static FieldErrors fromJson(const Json::Object &errors);
    // Nothing without errors.
    static FieldErrors fromJson(const std::optional<Json::Object> &errors);
    static FieldErrors fromRefusal(const ApiException &refusal);

    // The field's first message, or nothing.
    std::optional<QString> first(QStringView key) const;
    // The first field's first message, or nothing.
    std::optional<QString> firstOfAll() const;
};
