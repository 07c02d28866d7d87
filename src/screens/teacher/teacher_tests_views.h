#pragma once

// Small views the teacher's test pages share: their buttons, the white card
// and the confirmation dialog.

#include <QColor>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace TeacherTestsViews {

inline const QColor blue{0x1754F7};
inline const QColor indigo{0x4F46E5};
inline const QColor rose{0xE11D48};
inline const QColor ink{0x0F172A};
inline const QColor slate{0x1E293B};
inline const QColor grey{0x64748B};
inline const QColor border{0xE2E8F0};

// A filled button with an optional leading icon in white.
QPushButton *filledButton(const QString &icon, const QString &label, QColor fill, int height = 40);
// A white button with a thin border in the colour.
QPushButton *outlinedButton(const QString &icon, const QString &label, QColor color, int height = 40);
// A borderless text button in the colour with an optional icon.
QPushButton *textButton(const QString &icon, const QString &label, QColor color);

// A modal question with "Cancel" (closes with false) and a filled rose-red
// confirming action (closes with true). Open it with open() and await
// dialogResult(); it deletes itself after closing.
class ConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    ConfirmDialog(const QString &title, const QString &text, const QString &confirm, QWidget *parent);

    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *confirmButton() const { return confirm_; }

private:
    QPushButton *cancel_;
    QPushButton *confirm_;
};

} // namespace TeacherTestsViews
