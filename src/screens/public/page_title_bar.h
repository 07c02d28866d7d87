#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The white title bar of a public page: the standard back control and the
// page's title.
class PageTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit PageTitleBar(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

private:
    QLabel *title_;
};
