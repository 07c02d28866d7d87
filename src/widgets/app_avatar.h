#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A filled circle with the text upper-cased in white at its centre.
class AppAvatar : public QWidget
{
    Q_OBJECT

public:
    AppAvatar(const QString &text, int size, const QColor &color, QWidget *parent = nullptr);

    // The text as shown.
    QString shownText() const { return text_; }
    int diameter() const { return size_; }
    QColor color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    int size_;
    QColor color_;
};
