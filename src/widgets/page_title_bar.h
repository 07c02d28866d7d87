#pragma once

#include <QString>
#include <QWidget>

class ElidedLabel;
class QHBoxLayout;

// The white title bar of a public page: the standard back control and the
// page's title.
class PageTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit PageTitleBar(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    // Puts the widget in place of the title text (the home page's brand).
    void setTitleWidget(QWidget *widget);
    // Adds a control at the bar's end, after any added before.
    void addTrailing(QWidget *widget);

private:
    QHBoxLayout *row_;
    ElidedLabel *title_;
};
