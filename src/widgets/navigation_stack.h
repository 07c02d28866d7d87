#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "widgets/view_place.h"

#include <memory>
#include <optional>

class QStackedLayout;

namespace NavigationDetail {
struct Completion;
}

// The window's stack of pages. Only the top page is shown; a page pushed on
// top can be awaited for the value it is closed with. A page that is removed
// in any other way (replaced, or cleared with the whole stack) completes with
// nothing. Removed pages are deleted later, so a page may remove itself from
// one of its own slots. A page shown again takes the focus back where it was
// when a page was pushed above it: on the control that opened that page, or
// on the same control, or the same record's card, when it was built anew.
class NavigationStack : public QWidget
{
    Q_OBJECT

public:
    using Result = std::optional<QVariant>;

    explicit NavigationStack(QWidget *parent = nullptr);
    ~NavigationStack() override;

    // The stack that holds the widget (the widget itself when it is one), or nullptr.
    static NavigationStack *containing(const QWidget *widget);

    // A page that refuses the back action (maybePop() and the back control)
    // can still be closed by pop() or by replacing it.
    static void setBackAllowed(QWidget *page, bool allowed);
    static bool backAllowed(const QWidget *page);

    // Shows the page above the current one. The task is already running when
    // it is returned, so a caller that does not want the result may drop it.
    QCoro::Task<Result> push(QWidget *page);
    // Puts the page in place of the top page, whose route completes with the given result.
    QCoro::Task<Result> replaceTop(QWidget *page, Result result = std::nullopt);
    // Makes the page the only one; every earlier route completes with nothing.
    void replaceAll(QWidget *page);
    // Closes the top page with the result; the first page is never popped.
    void pop(Result result = std::nullopt);
    // The back action: pops unless the top page refuses it or is the only one.
    bool maybePop();
    // Closes every page above the first one.
    void popToFirst();

    int depth() const { return int(routes_.size()); }
    bool canPop() const { return routes_.size() > 1; }
    QWidget *top() const;
    QWidget *page(int index) const;
    // The page of this stack that holds the widget, or nullptr.
    QWidget *pageOf(const QWidget *widget) const;

Q_SIGNALS:
    // After every change of the pages.
    void changed();

private:
    struct Route
    {
        QPointer<QWidget> page;
        std::shared_ptr<NavigationDetail::Completion> completion;
        // Where the page stood when a page was pushed above it.
        ViewPlace covered;
        QPointer<QWidget> coveredFocus;
    };

    std::shared_ptr<NavigationDetail::Completion> add(QWidget *page);
    void remove(Route route, Result result);
    void showTop();
    void forget(QObject *page);
    static QCoro::Task<Result> wait(std::shared_ptr<NavigationDetail::Completion> completion);

    QStackedLayout *layout_;
    QList<Route> routes_;
};
