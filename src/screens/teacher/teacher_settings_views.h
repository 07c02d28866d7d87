#pragma once

// The views the settings page is made of: the address places, the payout
// method tiles and the small pieces its cards and form sections share.

#include "widgets/painted_button.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class FormField;
class QFont;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace TeacherSettingsViews {

// The page's colours.
inline const QColor accent(0x1754F7);
inline const QColor dark(0x0F172A);
inline const QColor slate(0x475569);
inline const QColor grey(0x64748B);
inline const QColor green(0x16A34A);
inline const QColor red(0xDC2626);

// City and state sharing a row with a 120-pixel "PIN" field from 480 pixels
// of its own width; narrower the three in a column, the postal field then
// labelled "Postal PIN" with an "e.g. " hint. The one postal input serves both.
class AddressPlaces : public QWidget
{
    Q_OBJECT

public:
    AddressPlaces(FormField *city, FormField *state, FormField *pinCode, const QString &example, QWidget *parent = nullptr);

    bool isRow() const { return wide_.value_or(true); }
    static constexpr int rowFrom = 480;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool wide);

    FormField *city_;
    FormField *state_;
    FormField *pinCode_;
    QString example_;
    QGridLayout *grid_;
    std::optional<bool> wide_;
};

// One payout method to choose: a radio icon and the label, with an accent
// border and a tinted fill while chosen.
class MethodTile : public PaintedButton
{
    Q_OBJECT

public:
    MethodTile(const QString &label, const QString &method, QWidget *parent = nullptr);

    QString method() const { return method_; }
    void setChosen(bool chosen);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QString method_;
};

// How a form field of the page is shown.
struct FieldOptions
{
    bool enabled = true;
    QString helperText;
    bool isMono = false;
    bool isNumber = false;
};
// The field's box under its upper-cased label, with the helper text below:
// the FormField itself when there is no helper text.
QWidget *settingsField(const QString &label, QLineEdit *input, const QString &hint, const FieldOptions &options = {});
// Two widgets side by side, each taking half the width.
QWidget *pair(QWidget *left, QWidget *right, int spacing);
// The type of a section's upper-cased caption.
QFont sectionCaption();

// A pill of text in the colour on its pale tint, with a dot before it when asked.
QWidget *pill(const QString &text, const QColor &color, bool withDot = false);
// The white card of the page.
QWidget *whiteCard(QWidget *content, const QString &name, const QColor &border = QColor());
// A section title in Outfit.
QLabel *title(const QString &text, double size);

} // namespace TeacherSettingsViews
