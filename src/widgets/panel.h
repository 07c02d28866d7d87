#pragma once

#include "widgets/painted_button.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

class QVBoxLayout;

// The look of a rounded panel: fill, 1-pixel border (none when invalid) and
// corner radius.
struct PanelLook
{
    QColor fill = Qt::white;
    QColor border = QColor(0xE2E8F0);
    qreal radius = 16;
};

// A rounded panel that holds a column of content inside its padding. Unlike
// CardContainer its corners and colours are the caller's.
class Panel : public QWidget
{
    Q_OBJECT

public:
    explicit Panel(PanelLook look = {}, const QMargins &padding = {}, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return column_; }
    const PanelLook &look() const { return look_; }

    static void paintPanel(QPainter &painter, const QRectF &box, const PanelLook &look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PanelLook look_;
    QVBoxLayout *column_;
};

// The same panel as one button: a click or Space anywhere on it clicks it. A
// keyboard focus ring is drawn inside the border; the pointer turns into a
// hand over it. Its labels keep their own colours. Give it an accessible
// name: its content is not read out.
class ClickPanel : public PaintedButton
{
    Q_OBJECT

public:
    explicit ClickPanel(PanelLook look = {}, const QMargins &padding = {}, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return column_; }
    const PanelLook &look() const { return look_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PanelLook look_;
    QVBoxLayout *column_;
};
