#pragma once

#include <QWidget>

// The brand tile: a blue rounded square with a soft shadow and the white mark
// in its middle 55 %. The corner radius stays 11 at every size.
class KorvelBrandLogo : public QWidget
{
    Q_OBJECT

public:
    explicit KorvelBrandLogo(int size, QWidget *parent = nullptr);

    int edge() const { return size_; }

    QSize sizeHint() const override;

    static constexpr qreal cornerRadius = 11;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int size_;
};
