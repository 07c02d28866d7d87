#pragma once

// A form page used as a user would: its inputs found by their accessible name
// (the field's caption), its buttons by object name, clicked in the middle,
// and the requests the page sent to one route.

#include "fake_service.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <QWidget>

namespace FormPage {

template<typename T = QLineEdit>
T *input(const QWidget *page, const QString &caption)
{
    for (T *edit : page->findChildren<T *>()) {
        if (edit->accessibleName() == caption)
            return edit;
    }
    return nullptr;
}

QAbstractButton *button(const QWidget *page, const QString &objectName);

// Empties the input, focuses it and types the text key by key.
void retype(QLineEdit *edit, const QString &what, const QString &text);

} // namespace FormPage
