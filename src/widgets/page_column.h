#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The column of a page inside the window's page padding. The padding, and
// the title's size when a title and its base size are given, follow the
// window's width as it changes.
class PageColumn : public QWidget
{
    Q_OBJECT

public:
    explicit PageColumn(QLabel *title = nullptr, double titleBaseSize = 0, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return column_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *column_;
    QPointer<QLabel> title_;
    double titleBaseSize_;
};
