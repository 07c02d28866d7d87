#pragma once

// Small views shared by the payments, invoice and profile pages.

#include <QBoxLayout>
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class TapPanel;

namespace PaymentsViews {

// The system's fixed-width face at the pixel size and weight.
QFont mono(double pixelSize, int weight = QFont::Normal);

// A button with an optional icon before its label, in the colours given; it
// is named by its label for assistive technology.
struct ButtonLook
{
    QColor fill;
    QColor text;
    QColor border = QColor();
    qreal radius = 12;
    double fontSize = 12.5;
    QMargins padding = QMargins(16, 10, 16, 10);
};
TapPanel *actionButton(const QString &icon, const QString &label, const ButtonLook &look);

// Lays its widgets side by side from `from` pixels of its own width, else
// one under the other; each direction has its own spacing.
class FlipBox : public QWidget
{
public:
    FlipBox(int from, int rowSpacing, int columnSpacing, QWidget *parent = nullptr);

    QBoxLayout *box() const { return box_; }
    bool isRow() const { return box_->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply(int width);

    QBoxLayout *box_;
    int from_;
    int rowSpacing_;
    int columnSpacing_;
};

// "▦ Dashboard / <here>": the dashboard link when `dashboard` is given.
QWidget *breadcrumb(const QString &here, const QColor &hereColor, TapPanel **dashboard = nullptr);

} // namespace PaymentsViews
