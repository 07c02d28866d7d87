#pragma once

#include "services/student_api.h"
#include "widgets/async_view.h"

#include <QString>
#include <QWidget>

// The certificate of achievement the service issues for a passed test,
// loaded once when the page opens; the service decides whether there is one.
class StudentTestCertificateScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentTestCertificateScreen(const QString &testId, QWidget *parent = nullptr);

    AsyncView<TestCertificate> *asyncView() const { return view_; }

private:
    QWidget *buildContent(const TestCertificate &certificate);

    QString testId_;
    AsyncView<TestCertificate> *view_;
};
