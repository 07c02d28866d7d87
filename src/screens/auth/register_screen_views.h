#pragma once

// The pieces of the registration form: a captioned field with its error,
// and the upload button of the teacher's photo and CV.

#include "screens/auth/auth_views.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace RegisterViews {

QLineEdit *lineInput(std::optional<int> maxLength = std::nullopt);
// A multi-line input of the given number of lines; Tab leaves it.
QPlainTextEdit *textInput(int lines);

// A caption above an editor in an outlined box, and the service's error
// under it. Without a caption the editor stands alone.
class Field : public QWidget
{
    Q_OBJECT

public:
    Field(const QString &caption, QWidget *editor, bool boxed = true, QWidget *parent = nullptr);

    QWidget *editor() const { return editor_; }
    // The caption is also the editor's accessible name.
    void setCaption(const QString &caption);
    void setError(const std::optional<QString> &error);
    // The error shown under the field, or an empty text.
    QString error() const;

private:
    QLabel *caption_ = nullptr;
    AuthViews::InputBox *box_ = nullptr;
    QWidget *editor_;
    QLabel *error_;
};

// A light bordered box with an icon and a one-line label; once a file is
// picked it shows the file's name instead.
class UploadButton : public AuthViews::PaintedButton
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
