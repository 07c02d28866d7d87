#pragma once

#include <QDialog>

class QPlainTextEdit;

// Asks for an optional feedback before a result is released to the student.
// "Approve & Release" accepts it; "Cancel" or dismissing rejects it.
class AttemptApprovalDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AttemptApprovalDialog(QWidget *parent = nullptr);

    // The text as typed.
    QString feedback() const;
    QPlainTextEdit *input() const { return input_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPlainTextEdit *input_;
};
