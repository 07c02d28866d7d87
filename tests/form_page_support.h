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

inline QAbstractButton *button(const QWidget *page, const QString &objectName)
{
    return page->findChild<QAbstractButton *>(objectName);
}

// Fails the test, naming `what`, when there is no such button.
inline void click(QAbstractButton *target, const QString &what)
{
    QVERIFY2(target, qPrintable(what));
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
}

// Empties the input, focuses it and types the text key by key.
inline void retype(QLineEdit *edit, const QString &what, const QString &text)
{
    QVERIFY2(edit, qPrintable(what));
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

inline QList<RecordedRequest> sent(const FakeService &service, const QByteArray &method, const QString &path)
{
    QList<RecordedRequest> out;
    for (const RecordedRequest &request : service.requests()) {
        if (request.method == method && request.path == path)
            out << request;
    }
    return out;
}

} // namespace FormPage
