#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A tinted pill: the label in the colour on the colour at 10 % opacity.
class StatusBadge : public QWidget
{
    Q_OBJECT

public:
    StatusBadge(const QString &label, const QColor &color, QWidget *parent = nullptr);

    QString label() const { return label_; }
    QColor color() const { return color_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QColor color_;
};
