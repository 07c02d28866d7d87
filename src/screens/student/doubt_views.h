#pragma once

// The small views of the doubts centre: its colours, the composer, the status
// pill and the chips of the list and the conversation.

#include "screens/student/student_doubts_rules.h"

#include <QColor>
#include <QPlainTextEdit>

class QLabel;
class QWidget;

// The composer's field: one line that grows to three as the text does, or
// as its hint does while it is empty; a hint longer than three lines shows
// cut on one line, whole in its tooltip. Enter sends (Shift+Enter starts a
// new line).
class ComposerEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ComposerEdit(QWidget *parent = nullptr);

    void setHint(const QString &hint);
    QString hint() const { return hint_; }

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitLines();
    // The lines the whole hint takes at the field's width.
    int hintLines() const;

    QString hint_;
};

namespace DoubtViews {

inline const QColor brandBlue{0x1754F7};
inline const QColor ink{0x0F172A};
inline const QColor slate{0x64748B};
inline const QColor faint{0x94A3B8};
inline const QColor border{0xE2E8F0};
inline const QColor chatBackground{0xF8FAFC};
inline const QColor verifiedGreen{0x16A34A};

// The status as a tinted pill with its icon.
QWidget *statusPill(DoubtStatus status);
// A small rounded chip of one line.
QLabel *chip(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill);
// The line above a message: who wrote it, "•" and when.
QWidget *messageMeta(const QString &who, const QDateTime &sentAt, Qt::Alignment side);
// A thin line of the border colour, across or upright.
QWidget *divider(Qt::Orientation orientation);

} // namespace DoubtViews
