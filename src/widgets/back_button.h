#pragma once

#include <QToolButton>

// The standard back control of a pushed page's title bar: shown while the
// page has a page below it, and asking the page's stack for the back action
// (which a page may refuse).
class BackButton : public QToolButton
{
    Q_OBJECT

public:
    explicit BackButton(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void follow();
    void updateShown();

    QMetaObject::Connection stackChanged_;
};
