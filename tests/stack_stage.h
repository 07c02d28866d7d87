#pragma once

// A stack of pages for a page's widget test, read through its top page: a
// child by name, a label's text, the message bar's text.

#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>

struct StackStage
{
    NavigationStack stack;

    template<typename T = QAbstractButton>
    T *named(const QString &objectName) const
    {
        return stack.top()->findChild<T *>(objectName);
    }
    QString text(const QString &objectName) const;
    QString message() const;
};
