#pragma once

// The pieces of the registration form: its inputs, a captioned field with
// its error, and the upload button of the teacher's photo and CV.

#include "widgets/form_field.h"
#include "widgets/painted_button.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace RegisterViews {

QLineEdit *lineInput(std::optional<int> maxLength = std::nullopt);
// A multi-line input of the given number of lines; Tab leaves it.
QPlainTextEdit *textInput(int lines);

// The caption above an editor in an outlined box, and the service's error
// under it; the caption is also the editor's accessible name. Without a
// caption, or unboxed, the editor stands alone.
FormField *field(const QString &caption, QWidget *editor, bool boxed = true);

// A light bordered box with an icon and a one-line label; once a file is
// picked it shows the file's name instead.
class UploadButton : public PaintedButton
{
    Q_OBJECT

public:
    UploadButton(const QString &label, const QString &iconName, QWidget *parent = nullptr);

    void setFileName(const std::optional<QString> &fileName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QString iconName_;
};

} // namespace RegisterViews
