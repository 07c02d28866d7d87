#pragma once

// A portal's frame at one destination, the only page of a stack, for the
// destinations' widget tests. It signs in a controller of its own for its
// lifetime; the test scripts the page's replies, opens the frame and waits
// for the page as it needs.

#include "scoped_sign_in.h"
#include "ui_test_support.h"
#include "widgets/adaptive_shell.h"
#include "widgets/async_view.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QSize>
#include <QTest>

template<typename Shell, typename Screen>
struct FrameDestination
{
    TestSupport::ScopedSignIn auth;
    NavigationStack stack;
    QPointer<Shell> frame;

    FrameDestination() = default;
    FrameDestination(const FrameDestination &) = delete;
    FrameDestination &operator=(const FrameDestination &) = delete;

    // Opens the frame at the tab in a window of the size and waits until it shows.
    void open(int tab, QSize size)
    {
        frame = new Shell(tab);
        stack.push(frame);
        stack.resize(size);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }

    Screen *screen() const { return frame ? qobject_cast<Screen *>(frame->adaptiveShell()->page()) : nullptr; }
    // The page's reply has been shown.
    bool loaded() const { return screen() && screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded; }
    // The page's first load has ended, either way.
    bool settled() const { return screen() && screen()->asyncView()->phase() != AsyncViewBase::Phase::loading; }

    template<typename T = QWidget>
    T *find(const QString &objectName) const
    {
        return screen()->template findChild<T *>(objectName);
    }
    QString message() const { return MessageBar::containing(&stack)->text(); }
    // The page's labels with text that is not plain: service text must not be read as markup.
    QStringList richLabels() const
    {
        QStringList out;
        for (const QLabel *label : screen()->template findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && label->textFormat() != Qt::PlainText)
                out << label->text();
        }
        return out;
    }
    // The page's visible buttons without an accessible name, by object name.
    QStringList unnamedButtons() const
    {
        QStringList out;
        for (const QAbstractButton *button : screen()->template findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(screen()) && button->accessibleName().isEmpty())
                out << button->objectName();
        }
        return out;
    }
    static void click(QWidget *target) { TestSupport::click(target); }
};
