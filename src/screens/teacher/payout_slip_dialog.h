#pragma once

#include "models/teacher_records.h"
#include "widgets/async_view.h"

#include <QDialog>
#include <QPointer>

// The settlement receipt of one sale, fetched by the payment's id when the
// dialog opens and shown for as long as it stays open: a spinner while the
// request runs, an "Error" alert when it fails, else the slip. It lies over
// the whole window of the page that opened it; a click outside its box,
// Escape, the close cross and "Done" close it. Three values can be copied.
class PayoutSlipDialog : public QDialog
{
    Q_OBJECT

public:
    using Phase = AsyncViewBase::Phase;

    PayoutSlipDialog(QString paymentId, QWidget *page);

    Phase phase() const { return slip_->phase(); }
    // The box in the middle; clicks outside it close the dialog.
    QWidget *box() const { return box_; }

    static constexpr int maxWidth = 440;
    static constexpr int labelWidth = 105;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The box takes the width of what it shows.
    void showPhase(Phase phase);
    QWidget *buildLoading();
    QWidget *buildError(const QString &message);
    QWidget *buildSlip(const TeacherPayoutSlip &slip);
    QWidget *slipRow(const QString &label, const QString &value, bool allowCopy = false,
                     const QColor &color = QColor(0x0F172A), bool isBold = false);
    void copy(const QString &label, const QString &value);
    // Covers the page's window; the box stays centred inside it.
    void fitToWindow();
    void placeBox();

    QPointer<QWidget> host_;
    QWidget *box_ = nullptr;
    AsyncView<TeacherPayoutSlip> *slip_ = nullptr;
    int boxWidth_ = 0;
};
